#pragma once
// The parts of a window that the reader draws itself (its panes), shown to the
// desktop's accessibility layer (AT-SPI through Qt): each an accessible
// document child of the window's widget, with the text the reader gave it
// (PlatSetAccessibleText) behind QAccessibleTextInterface; the caret stands at
// the first unit on the screen, and the units on the screen are those whose
// character rectangles lie in the part (PlatSetAccessibleView).
//
//   InstallAccessiblePanes();                    // once, when Qt starts
//   AccessiblePartChanged(window, part);         // the front end's hook

#include "platform/platform.h"

class QWidget;

void InstallAccessiblePanes();
// Gives the widget of a top-level window record its accessible parts.
void MarkAccessibleTop(QWidget* widget, PlatWindow window);
void AccessiblePartChanged(PlatWindow window, int part);

#pragma once
// The Qt widgets that mirror window records: a top-level window shows its client
// surface and holds one widget per child control; a person's input on them is
// posted to the reader as messages.
//
//   MirrorCreated(window);    // from the front end's hooks
//   MirrorChanged(window);
//   MirrorDestroyed(window);
//   RefreshAll();             // before waiting: repaint surfaces, resync controls

#include "platform/platform.h"

class QWidget;

void MirrorCreated(PlatWindow window);
void MirrorChanged(PlatWindow window);
void MirrorDestroyed(PlatWindow window);
void RefreshAll();
// The widget of a top-level window, or none.
QWidget* TopWidget(PlatWindow window);
// Called once after the first frame of a visible main window was painted.
void SetFirstFrameCallback(void (*callback)());
// Closes every open popup menu, so that the reader's own loop runs again.
void ClosePopups();

#pragma once
// The "Choose Section" dialog: the book's index, headed by the bookmark group,
// as a list the dialog draws itself, scrolled by its own vertical scroll bar and
// the arrow and page keys; a tap on a lesson chooses it, a tap on a group opens
// or closes it.
//
//   uint16_t chosen = RunIndexDialog(Reader.windows.instance, Reader.windows.main,
//                                    Reader.stored.lesson, Reader.stored.readingFont, reading);
//   // the chosen lesson; the current one after OK; 0 after Cancel
//   ChooseSection(window);   // the Index command: the dialog, then ShowLesson

#include <cstdint>

#include "platform/drawing.h"
#include "platform/windows.h"
#include "state/reader_types.h"
#include "text/reading.h"

struct IndexList;

// The dialog that is open (only one can be); cleared by every RunIndexDialog.
struct IndexDialogStateRecord {
  uint16_t Result;       // what RunIndexDialog returns; starts as the current lesson
  uint16_t StartLesson;
  PlatWindow Dialog;
  PlatSurface Surface;   // the dialog's, from set-up to destruction
  PlatRect Rect;         // the client rectangle less the scroll bar's width
  IndexList* List;       // owned
  const FontSpec* Font;  // the reading font given to RunIndexDialog
  Reading Letters;       // how the titles are shown, given with it
};
extern IndexDialogStateRecord IndexDialogState;

constexpr int IndexDialogId = 118;

uint16_t RunIndexDialog(PlatModule instance, PlatWindow owner, uint16_t lesson,
                        const FontSpec& font, Reading reading);
PlatResult IndexDialogProc(PlatWindow dialog, unsigned message, PlatWParam wParam,
                           PlatLParam lParam);

// Loads the index, puts the bookmark group at its head, lays it out for Rect and
// opens the way to the start lesson.
void SetUpIndexList();

// The dialog's vertical scroll bar: range 0 to MaxTopRow, position TopRow.
void UpdateIndexScrollBar();

// The Index command: runs the dialog and shows a chosen lesson other than the
// current one.
void ChooseSection(PlatWindow window);

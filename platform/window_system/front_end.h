#pragma once
// A front end shows the in-memory window system on a real screen. It installs
// these hooks once at start-up; with none installed the window system runs
// headless (tests, screenshots). Every hook may be left empty.
//
//   static const PlatFrontEnd kQt = {.windowCreated = ..., .waitForInput = ...};
//   PlatSetFrontEnd(&kQt);
//
// The front end turns its toolkit's input into posted messages (PlatPostMessage)
// and reads the window records (platform/window_system/window_system.h) to mirror them.

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// How many messages window procedures have handled so far. Windows only change
// while a message is handled, so a front end that sees the same count as at its
// last refresh has nothing new to show.
uint64_t PlatMessagesHandled();

struct MessageBoxRec;  // platform/window_system/window_system.h

struct PlatFrontEnd {
  // A window record was made (after PlatWmCreate), changed (text, rectangle,
  // visibility, scroll bar, list, check, menu marks, bar contents), or is being
  // destroyed (before it is forgotten).
  void (*windowCreated)(PlatWindow window);
  void (*windowChanged)(PlatWindow window);
  void (*windowDestroyed)(PlatWindow window);
  // A window is about to be destroyed, its children still standing.
  void (*windowDestroying)(PlatWindow window);
  // The queue is empty: process the toolkit's events until one is posted. Return
  // false when nothing can come any more (the toolkit is closing).
  bool (*waitForInput)();
  // A modal dialog starts or ends its nested loop.
  void (*dialogStarted)(PlatWindow dialog);
  void (*dialogEnded)(PlatWindow dialog);
  // A top-level window is to be brought forward.
  void (*bringForward)(PlatWindow window);
  // Shell requests that the screen can show.
  void (*fullScreen)(PlatWindow window, bool on);
  // A message box opens (it is answered through AnswerMessageBox, while the
  // reader's loop runs nested) or ends, answered either way.
  void (*messageBoxShown)(MessageBoxRec* box);
  void (*messageBoxEnded)(MessageBoxRec* box);
  // Lets that many milliseconds pass while the screen goes on showing and
  // taking input (a scripted pause).
  void (*pause)(int milliseconds);
  // URLs and the clipboard. Empty hooks keep the in-memory ones.
  bool (*openUrl)(const char16_t* url);
  // Reads the system clipboard in (ClipboardData) the first time the reader
  // reads the open clipboard, saying whether its owner answered, and writes it
  // out when the reader closes it after a change.
  PlatClipboardOwner (*clipboardRead)();
  void (*clipboardChanged)();
  // The text offered as the primary selection changed (empty: none).
  void (*primarySelectionChanged)(const char16_t* text);
  // Finds a top-level window of another process (another copy of the reader)
  // when none of this process matches; gives a stand-in record or none.
  PlatWindow (*findWindow)(const char16_t* className, const char16_t* title);
  // What a screen reader is told of a part of the window changed (its text,
  // what is shown of it, or whether it is active), or the part went.
  void (*accessibleChanged)(PlatWindow window, int part);
  // A message for a screen reader to speak at once (the record's announcement).
  void (*announced)(PlatWindow window);
  // Whether the desktop asks programs for dark colours.
  bool (*prefersDark)();
};

// A stand-in for a window of another process: messages sent to it go to `proc`,
// which forwards them. `inFront` says whether that window is the foreground one.
PlatWindow PlatMakeRemoteWindow(const char16_t* title, bool inFront, PlatWindowProc proc);

// A turn of the mouse wheel over a top-level window at client (x, y): delta in
// eighths of a degree (120 a notch, positive away from the user), summed until
// it makes whole lines; each line is one arrow step of the scroll bar beside y.
void PlatDeliverWheel(PlatWindow window, int32_t x, int32_t y, int32_t delta, int32_t linesPerNotch);

// The modifier keys (PlatMk bits) held with the input the front end posts
// next; each posted message keeps them for PlatKeysHeld.
void PlatSetKeysHeld(uint16_t keys);

// Installs a front end (none: headless).
void PlatSetFrontEnd(const PlatFrontEnd* frontEnd);
const PlatFrontEnd* PlatCurrentFrontEnd();

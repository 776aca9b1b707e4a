#pragma once
// A front end shows the in-memory window system on a real screen. It installs
// these hooks once at start-up; with none installed the window system runs
// headless (tests, screenshots). Every hook may be left empty.
//
//   static const PlatFrontEnd kQt = {.windowCreated = ..., .waitForInput = ...};
//   PlatSetFrontEnd(&kQt);
//
// The front end turns its toolkit's input into posted messages (PlatPostMessage)
// and reads the window records (platform/headless/window_system.h) to mirror them.

#include <cstddef>

#include "platform/platform.h"

struct PlatFrontEnd {
  // A window record was made (after PlatWmCreate), changed (text, rectangle,
  // visibility, scroll bar, list, check, menu marks, bar contents), or is being
  // destroyed (before it is forgotten).
  void (*windowCreated)(PlatWindow window);
  void (*windowChanged)(PlatWindow window);
  void (*windowDestroyed)(PlatWindow window);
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
  // Message boxes, URLs and the clipboard. Empty hooks keep the in-memory ones.
  int (*messageBox)(PlatWindow owner, const char16_t* text, const char16_t* caption,
                    unsigned style);
  bool (*openUrl)(const char16_t* url);
  // Reads the system clipboard in before the reader opens it, and writes it out
  // when the reader closes it after a change.
  void (*clipboardOpened)();
  void (*clipboardChanged)();
};

// Installs a front end (none: headless).
void PlatSetFrontEnd(const PlatFrontEnd* frontEnd);
const PlatFrontEnd* PlatCurrentFrontEnd();

#pragma once
// For tests and benchmarks of the Qt front end on Qt's offscreen platform: run
// the reader's messages and Qt's repaint without waiting for a person, and read
// back what Qt holds on the screen for a window.
//
//   QtTestStartOffscreen(runtimeFolder);     // once per process (or QtTestStartOnX)
//   PlatWindow main = ReaderStart(nullptr, nullptr, PlatSwShowNormal);
//   PlatTestKey(PlatVkNext);
//   QtTestSettle();                          // handled, refreshed, painted
//   QImage shown = QtTestScreenImage(main);  // Qt's backing store, as shown
//   QtTestDrawsIntoStore(main);              // the surface draws into that store
//   QtFrontEndStop();

#include <QImage>
#include <string>

#include "platform/platform.h"

// Starts the Qt front end on the offscreen platform, its single-instance socket
// in `runtimeFolder`; false when Qt cannot start.
bool QtTestStartOffscreen(const std::string& runtimeFolder);
// The same on the X display that DISPLAY names, for what only X does (another
// program's clipboard).
bool QtTestStartOnX(const std::string& runtimeFolder);
// Handles every queued message, then refreshes the widgets and lets Qt paint
// them once; returns without waiting for more input.
void QtTestSettle();
// What Qt's backing store holds for a top-level window: the pixels a person
// sees, as last painted (not painted again for the call). Null without one.
QImage QtTestScreenImage(PlatWindow window);
// Whether the window's surface draws straight into Qt's backing store (the
// store is lent to it) rather than into pixels of its own.
bool QtTestDrawsIntoStore(PlatWindow window);

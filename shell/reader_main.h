#pragma once
// The reader's entry: clears the state, reads the shared options, makes sure one
// copy runs, creates the main window, runs the message loop until the quit
// message and returns its exit code (0). The front end (app/main.cpp) chooses and
// starts a platform backend, then calls it once:
//
//   int code = ReaderMain(module, u"/today", PlatSwShowNormal);
//
// The same in its three steps, for a caller that acts between start-up and the
// loop (a test, or a script of inputs):
//
//   if (ReaderStart(module, nullptr, PlatSwShowNormal)) {
//     ... post or send messages to Reader.windows.main ...
//     code = ReaderLoop();          // until the quit message
//   }
//   ReaderEnd();                    // gives the task bar back
//
// `commandLine` may be none; the only option it knows is "/today".

#include "platform/handles.h"

// Command-line text of the option recorded in Reader.run.todayFlag.
#define READER_TODAY_OPTION u"/today"

int ReaderMain(PlatModule module, const char16_t* commandLine, int showCommand);

// Start-up up to the message loop: the main window, or none when this copy ends
// at once (another copy runs, or the window could not be made).
PlatWindow ReaderStart(PlatModule module, const char16_t* commandLine, int showCommand);
// The message loop; returns the quit message's exit code. When no message can
// come any more while the main window stands, destroys it first, which saves
// the state as any normal exit does.
int ReaderLoop();
// Shows the task bar again when the reader hid it.
void ReaderEnd();

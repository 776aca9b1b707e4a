#pragma once
// The reader's entry: clears the state, reads the shared options, makes sure one
// copy runs, creates the main window, runs the message loop until the quit
// message and returns its exit code (0). The front end (app/main.cpp) chooses and
// starts a platform backend, then calls it once:
//
//   int code = ReaderMain(module, u"/today", PlatShowNormal);
//
// `commandLine` may be none; the only option it knows is "/today".

#include "platform/platform.h"

// Command-line text of the option recorded in AppState.TodayFlag.
#define READER_TODAY_OPTION u"/today"

int ReaderMain(PlatModule module, const char16_t* commandLine, int showCommand);

#pragma once
// Opens the display for the Qt front end. Qt ends the process with an abort when
// its platform (X11, Wayland, ...) cannot connect; here that becomes one line on
// standard error and exit code 1, so a bad DISPLAY reads as a user's mistake,
// not as a crash.
//
//   std::unique_ptr<QApplication> app = OpenDisplay(&argc, argv);   // returns only on success

#include <memory>

class QApplication;

std::unique_ptr<QApplication> OpenDisplay(int* argc, char** argv);
// The line printed when the display named by the environment cannot be opened.
const char* DisplayFailureLine();

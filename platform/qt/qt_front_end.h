#pragma once
// The Qt front end: shows the in-memory window system in real Qt widgets and
// turns Qt's input into the reader's messages. The reader's loop waits by
// processing Qt events.
//
//   if (QtFrontEndStart(&argc, argv)) { code = ReaderMain(...); QtFrontEndStop(); }

// Opens the display and installs the front end. A display that cannot be
// opened ends the process with one line on standard error and exit code 1.
bool QtFrontEndStart(int* argc, char** argv);
void QtFrontEndStop();
// Called once, when the main window's first frame has been painted on the screen.
void QtFrontEndOnFirstFrame(void (*callback)());
// Writes the main window as shown (PNG) when it is about to be destroyed.
void QtFrontEndScreenshotAtClose(const char* path);
// False when that screenshot was asked for and could not be written.
bool QtFrontEndScreenshotWritten();

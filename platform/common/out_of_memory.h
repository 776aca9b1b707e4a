#pragma once
// The end of a run that an error nothing catches would otherwise end in a raw
// abort: memory running out in a thread of the reader or of a library (glyph
// loading, a thread that cannot be made) ends with one line on standard error,
// "tamrivel: There is not enough memory, aborting", and exit code 1, leaving
// the settings file as it was. Any other such error says what it was.
//
//   EndRunOnUncaughtErrors();   // first thing in main

void EndRunOnUncaughtErrors();

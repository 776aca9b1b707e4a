#pragma once
// The whole state at the two ends of the run: LoadSettings once at start, before
// the main window exists; SaveStateAndQuit once at the end, after which the run
// ends. The stored values themselves are the rows of settings/stored_settings.h.
//
//   LoadSettings();
//   ... the run ...
//   SaveStateAndQuit();   // posts the quit message

// Writes "Program Path", then reads the per-book values into AppState and
// PaneState, the bookmark list, and loads the index icons.
void LoadSettings();
// Writes the per-book values (only once LoadSettings has finished), destroys the
// panes and posts the quit message with exit code 0. Runs once: a later call does
// nothing.
void SaveStateAndQuit();

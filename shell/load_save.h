#pragma once
// The two bulk operations of the settings: LoadSettings once at start, before the
// main window exists; SaveStateAndQuit once at the end, after which the run ends.
//
//   LoadSettings();
//   ... the run ...
//   SaveStateAndQuit();   // posts the quit message

// Writes "Program Path", then reads the per-book values into AppState and
// PaneState, the index icons and the bookmark list.
void LoadSettings();
// Writes the per-book values (only once LoadSettings has finished), destroys the
// panes and posts the quit message with exit code 0. Runs once: a later call does
// nothing.
void SaveStateAndQuit();

#pragma once
// The whole state at the two ends of the run: LoadSettings once at start, before
// the main window exists; SaveStateAndQuit once at the end, after which the run
// ends. The stored values themselves are the rows of settings/stored_settings.h.
//
//   LoadSettings();
//   ... the run ...
//   SaveStateAndQuit();   // posts the quit message

// Writes "Program Path", then reads the per-book values (the bookmark list
// among them) into Reader.stored, and loads the index icons.
void LoadSettings();
// Writes the per-book values (only once LoadSettings has finished) in one batch,
// so they reach the store all together or not at all, destroys the panes and
// posts the quit message with exit code 0. Runs once: a later call does nothing.
// Returns false when the values could not be saved; PlatRegLastFailure() then
// names the file and the reason (also said on standard error), and the file
// keeps what it held.
bool SaveStateAndQuit();
// Lets go of what the run holds: the index icons, both panes and the bookmark
// list, skipping what is gone already. SaveStateAndQuit ends with it; the end of
// the run calls it again for what was made after an early stop (memory that ran
// out while starting ends the run before the window is built).
void ReleaseRunState();

#pragma once
// The address space the real window needs, under a limit on it (ulimit -v).
// Every thread that allocates would reserve a heap of 64 MB of its own, and
// the libraries below the window do not all survive an allocation that
// fails: fontconfig faults or deadlocks in its configuration parser (and may
// write a font cache that lists none of the fonts it could not open), and
// Qt's painting waits for ever on a thread it could not start. So under a
// limit the threads share one heap, and a start without room ends before any
// of them runs, with the reader's memory line.
//
//   FitHeapsToAddressLimit();                 // first thing in main
//   if (!RoomToStart(StartKind::Window)) ... "There is not enough memory, aborting"

// Under a limit on the address space, one heap for all threads; without one,
// nothing changes.
void FitHeapsToAddressLimit();

// The window on a display (Qt, fontconfig and their threads), or a run
// without one (fontconfig and the reader's own drawing).
enum class StartKind { Window, Headless };

// Whether the address space (and memory commitment, where the system counts
// it) has room for such a start.
[[nodiscard]] bool RoomToStart(StartKind kind);

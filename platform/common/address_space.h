#pragma once
// The address space the real window needs, under a limit on it (ulimit -v).
// Every thread that allocates would reserve a heap of 64 MB of its own, and
// the libraries below the window do not all survive an allocation that
// fails: fontconfig faults or deadlocks in its configuration parser (and may
// write a font cache that lists none of the fonts it could not open), and
// Qt's painting waits for ever on a thread it could not start. So under a
// limit the threads share one heap, and a start without room for the window
// ends before any of them runs, with the reader's memory line.
//
//   FitHeapsToAddressLimit();                 // first thing in main
//   if (!RoomForWindowStart()) ... "There is not enough memory, aborting"

// Under a limit on the address space, one heap for all threads; without one,
// nothing changes.
void FitHeapsToAddressLimit();

// Whether the address space (and memory commitment, where the system counts
// it) has room for the window's start: Qt, fontconfig and their threads.
[[nodiscard]] bool RoomForWindowStart();

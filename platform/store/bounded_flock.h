#pragma once
// An exclusive flock taken with a bound on the wait. The wait is in the
// kernel's queue of waiters, not a loop of tries: another process that writes
// again and again, releasing the lock for a moment between writes, cannot keep
// the waiter out as it would a poll.
//
//   switch (TakeFlock(fd, 250)) { case FlockResult::Taken: ...; }

enum class FlockResult { Taken, Held, Failed };

// Held: another process still held it after waitMs (0: no wait).
[[nodiscard]] FlockResult TakeFlock(int fd, int waitMs);

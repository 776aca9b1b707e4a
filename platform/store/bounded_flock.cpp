#include "platform/store/bounded_flock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Between the waiting thread and the caller, who may have stopped waiting.
struct Wait {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false, taken = false, abandoned = false;
};

}  // namespace

FlockResult TakeFlock(int fd, int waitMs) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FlockResult::Taken;
  if (errno != EWOULDBLOCK && errno != EINTR) return FlockResult::Failed;
  if (waitMs <= 0) return FlockResult::Held;
  // The blocking wait runs on a descriptor of the same open file: the lock it
  // takes is the caller's, and closing it leaves the lock to the caller's fd.
  int waiter = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (waiter < 0) return FlockResult::Held;
  auto wait = std::make_shared<Wait>();
  try {
    std::thread([waiter, wait] {
      int result;
      do result = flock(waiter, LOCK_EX);
      while (result != 0 && errno == EINTR);
      std::lock_guard<std::mutex> hold(wait->mutex);
      wait->done = true;
      wait->taken = result == 0;
      // Taken after the caller gave up (and closed its descriptor): let go.
      if (wait->abandoned && wait->taken) flock(waiter, LOCK_UN);
      close(waiter);
      wait->ended.notify_all();
    }).detach();
  } catch (...) {  // no thread can be made: no wait
    close(waiter);
    return FlockResult::Held;
  }
  std::unique_lock<std::mutex> hold(wait->mutex);
  wait->ended.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return wait->done; });
  if (wait->done) return wait->taken ? FlockResult::Taken : FlockResult::Failed;
  wait->abandoned = true;
  return FlockResult::Held;
}

// Whether a start has room for the window under a limit on the address space
// (ulimit -v), asked in a child process that sets the limit on itself.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/address_space.h"

namespace {

// The process's address space in bytes, as /proc tells it.
size_t AddressSpaceNow() {
  FILE* status = std::fopen("/proc/self/status", "r");
  size_t kb = 0;
  char line[256];
  while (status && std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmSize:", 7) == 0) kb = std::strtoul(line + 7, nullptr, 10);
  }
  if (status) std::fclose(status);
  return kb << 10;
}

enum class Limit { None, Room };
// Whether a child limited to what it has now plus `roomMb` finds room for the
// start (no limit at all for Limit::None).
bool RoomFoundInChild(Limit limit, size_t roomMb, StartKind kind) {
  pid_t child = fork();
  if (child == 0) {
    if (limit == Limit::Room) {
      struct rlimit cap = {};
      cap.rlim_cur = cap.rlim_max = AddressSpaceNow() + (roomMb << 20);
      if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(3);
    }
    FitHeapsToAddressLimit();
    _exit(RoomToStart(kind) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "status " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(AddressSpace, AStartHasRoomOnlyWhenTheLimitLeavesEnough) {
  struct Case {
    const char* sentence;
    Limit limit;
    size_t roomMb;
    StartKind kind;
    bool room;
  } cases[] = {
      {"no limit: room for the window", Limit::None, 0, StartKind::Window, true},
      {"100 MB left: too little for Qt, fontconfig and their threads", Limit::Room, 100, StartKind::Window, false},
      {"400 MB left: room for the window", Limit::Room, 400, StartKind::Window, true},
      {"100 MB left: room for a run without a window", Limit::Room, 100, StartKind::Headless, true},
      {"20 MB left: too little even without a window", Limit::Room, 20, StartKind::Headless, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RoomFoundInChild(c.limit, c.roomMb, c.kind), c.room) << c.sentence;
}

}  // namespace

// Errors nothing catches, in the main thread or another: memory running out
// ends with the reader's one line and exit code 1, never a raw abort; any other
// such error says the run ended on one.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "platform/common/out_of_memory.h"

namespace {

struct Ended {
  int code = -1;  // -1: not by exit (a signal)
  std::string said;
};

// Runs `fail` in a child process with the handler installed.
Ended RunChild(void (*fail)()) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 2);
    close(out[0]);
    EndRunOnUncaughtErrors();
    // Nothing of the test's own catches it, as nothing in the reader's loop does.
    [fail]() noexcept { fail(); }();
    _exit(0);
  }
  close(out[1]);
  Ended ended;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) ended.said.append(buffer, size_t(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
  return ended;
}

TEST(UncaughtErrors, MemoryRunningOutAnywhereEndsWithTheReadersLine) {
  const std::string line = "tamrivel: There is not enough memory, aborting\n";
  struct Case {
    const char* sentence;
    void (*fail)();
    const char* said;
  } cases[] = {
      {"std::bad_alloc on the main thread", [] { throw std::bad_alloc(); }, line.c_str()},
      {"std::bad_alloc in another thread (glyph loading)",
       [] { std::thread([] { throw std::bad_alloc(); }).join(); }, line.c_str()},
      {"a thread that cannot be made",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
       line.c_str()},
      {"another error nothing catches", [] { throw std::logic_error("x"); },
       "tamrivel: an unexpected error ended the run\n"},
  };
  for (const Case& c : cases) {
    Ended ended = RunChild(c.fail);
    EXPECT_EQ(ended.code, 1) << c.sentence;
    EXPECT_EQ(ended.said, c.said) << c.sentence;
  }
}

}  // namespace

// The real window started under a limit on the address space (ulimit -v), in
// the optimised build (the address sanitizer cannot run under such a limit):
// too little room ends at once with the reader's memory line, before Qt and
// fontconfig can fault, deadlock or write a font cache; a limit that leaves
// room for the window, though far below what one heap per thread would
// reserve, runs as usual.

#include <sys/resource.h>

#include "tests/qt/private_xvfb.h"

namespace {

class AddressLimitWindow : public PrivateXvfb {
 protected:
  // The optimised reader under the limit, with --do steps; its output in log().
  pid_t StartLimited(size_t megabytes) {
    pid_t pid = fork();
    if (pid == 0) {
      struct rlimit cap = {};
      cap.rlim_cur = cap.rlim_max = rlim_t(megabytes) << 20;
      setrlimit(RLIMIT_AS, &cap);
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      setenv("XDG_CACHE_HOME", (root_ + "/cache").c_str(), 1);
      setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
      FILE* out = std::fopen(log().c_str(), "w");
      if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
      }
      execl(kOptimisedReader.c_str(), kOptimisedReader.c_str(), "--config", config_.c_str(), "--size", "800x700",
            "--do", "key:34,wait:100", static_cast<char*>(nullptr));
      _exit(127);
    }
    children_.push_back(pid);
    return pid;
  }
  inline static const std::string kOptimisedReader = std::string(READER_SOURCE_DIR) + "/build/release/app/tamrivel";
};

TEST_F(AddressLimitWindow, TooLittleRoomEndsAtOnceWithTheMemoryLineAndEnoughRoomRuns) {
  if (access(kOptimisedReader.c_str(), X_OK) != 0) GTEST_SKIP() << "no optimised build at " << kOptimisedReader;
  const std::string settings = "REGEDIT4\n";
  struct Case {
    const char* sentence;
    size_t megabytes;
    int code;
    bool memoryLine;
  } cases[] = {
      {"150 MB: Qt's threads or fontconfig would have faulted or hung; the memory line", 150, 1, true},
      {"300 MB: far below the 680 MB that a heap per thread reserves (Qt's painting then waited for ever on "
       "threads it could not start); the window runs and saves", 300, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    { std::ofstream(this->settings()) << settings; }
    double took = 0;
    const int status = WaitForExit(StartLimited(c.megabytes), 20, &took);
    ASSERT_NE(status, -1) << "did not end within 20 s:\n" << TextOf(log());
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << TextOf(log());
    EXPECT_EQ(WEXITSTATUS(status), c.code) << TextOf(log());
    const bool said = TextOf(log()).find("tamrivel: There is not enough memory, aborting\n") != std::string::npos;
    EXPECT_EQ(said, c.memoryLine) << TextOf(log());
    if (c.memoryLine) {
      EXPECT_LT(took, 2.0);
      EXPECT_EQ(TextOf(this->settings()), settings) << "the settings file is as it was";
    } else {
      EXPECT_NE(TextOf(this->settings()), settings) << "the run saved its state";
    }
  }
}

}  // namespace

// The X clipboard owner probe against a private Xvfb: nobody holding the
// clipboard, xclip holding it, and xclip stopped, as a program that hangs.
// Skipped when Xvfb or xclip is missing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/qt/clipboard_owner_probe.h"

namespace {

bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process running `argv`; its output goes to `out` when given.
pid_t Start(const char* const* argv, int out = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (out >= 0) dup2(out, 1);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGCONT);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

class ClipboardOwnerProbe : public testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xclip")) GTEST_SKIP() << "Xvfb or xclip is missing";
    int display[2];
    ASSERT_EQ(pipe(display), 0);
    const std::string fd = std::to_string(display[1]);
    // -noreset: the server would otherwise reset each time its last client
    // leaves (every probe), and refuse the next one meanwhile.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "64x64x24",
                          "-nolisten", "tcp", "-noreset", nullptr};
    server_ = Start(argv);
    close(display[1]);
    // The number comes as a line once the server listens.
    std::string number;
    char c = 0;
    while (read(display[0], &c, 1) == 1 && c != '\n') number += c;
    close(display[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ASSERT_NE(ProbeClipboardOwner(1000), ClipboardOwner::Unknown) << "no connection to :" << number;
  }
  void TearDown() override {
    Stop(owner_);
    Stop(server_);
  }
  // xclip takes the clipboard and serves it from the foreground; true once it
  // holds it.
  bool TakeClipboardWithXclip() {
    int input[2];
    if (pipe(input) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(input[0], 0);
      close(input[1]);
      execlp("xclip", "xclip", "-selection", "clipboard", "-i", "-quiet", nullptr);
      _exit(127);
    }
    close(input[0]);
    const bool written = write(input[1], "text", 4) == 4;
    close(input[1]);
    owner_ = pid;
    for (int tries = 0; written && tries < 600; ++tries) {
      if (ProbeClipboardOwner(1000) != ClipboardOwner::None) return true;
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // xclip gave up
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    owner_ = -1;
    return false;
  }
  pid_t server_ = -1, owner_ = -1;
};

TEST_F(ClipboardOwnerProbe, TellsNobodyAnAnsweringOwnerAndASilentOne) {
  EXPECT_EQ(ProbeClipboardOwner(1000), ClipboardOwner::None);
  ASSERT_TRUE(TakeClipboardWithXclip()) << "xclip did not take the clipboard";
  EXPECT_EQ(ProbeClipboardOwner(1000), ClipboardOwner::Answers);
  kill(owner_, SIGSTOP);
  EXPECT_EQ(ProbeClipboardOwner(1000), ClipboardOwner::Silent);
  // Asked again at once, the same silent owner is not waited on; still silent.
  EXPECT_EQ(ProbeClipboardOwner(1000), ClipboardOwner::Silent);
}

TEST(ClipboardOwnerProbeWithoutDisplay, IsUnknown) {
  setenv("DISPLAY", ":9999", 1);
  EXPECT_EQ(ProbeClipboardOwner(1000), ClipboardOwner::Unknown);
}

}  // namespace

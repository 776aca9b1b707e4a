// The real window started with no D-Bus session bus named and none of the
// user's: the D-Bus library is never let start one. A stand-in dbus-launch
// first on PATH notes that it ran and then hangs, as the real one now and then
// held the start for 20-25 s; the window must appear at once and the stand-in
// never run.

#include "tests/qt/private_xvfb.h"

namespace {

class SessionBusWindow : public PrivateXvfb {
 protected:
  // The reader with no session bus named, a stand-in dbus-launch first on PATH.
  pid_t StartWithoutBus() {
    const std::string bin = root_ + "/bin";
    mkdir(bin.c_str(), 0700);
    std::ofstream(bin + "/dbus-launch") << "#!/bin/sh\ntouch '" << ran() << "'\nexec sleep 60\n";
    chmod((bin + "/dbus-launch").c_str(), 0700);
    pid_t pid = fork();
    if (pid == 0) {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);  // no bus socket there
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      FILE* out = std::fopen(log().c_str(), "w");
      if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
      }
      execl(kReaderProgram.c_str(), kReaderProgram.c_str(), "--config", config_.c_str(), "--startup-time",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    children_.push_back(pid);
    return pid;
  }
  std::string ran() const { return root_ + "/dbus-launch-ran"; }
};

TEST_F(SessionBusWindow, WithNoBusNamedNoneIsStartedAndTheWindowIsNotHeld) {
  double took = 0;
  const int status = WaitForExit(StartWithoutBus(), 15, &took);
  ASSERT_NE(status, -1) << "the start was held:\n" << TextOf(log());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << TextOf(log());
  EXPECT_NE(TextOf(log()).find("startup-time:"), std::string::npos) << TextOf(log());
  EXPECT_NE(access(ran().c_str(), F_OK), 0) << "dbus-launch was run";
}

}  // namespace

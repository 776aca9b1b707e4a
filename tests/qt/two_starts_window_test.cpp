// Two starts of the real window in a row, the second while the first is still
// loading its settings: one of them hands over to the other and ends, whatever
// the moment, so two copies never run.

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/qt/private_xvfb.h"

namespace {

class TwoStarts : public PrivateXvfb {};

TEST_F(TwoStarts, ASecondStartDuringTheFirstsStartUpNeverLeavesTwoCopies) {
  std::ofstream(settings()) << "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"
                               "\"FontName\"=\"DejaVu Sans\"\n";
  for (int gapMs : {0, 20, 60, 150}) {
    SCOPED_TRACE("the second start " + std::to_string(gapMs) + " ms after the first");
    pid_t first = StartReader({"--size=240x294"});
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    pid_t second = StartReader({"--size=240x294"});
    // Either may win the socket; the other hands over and ends with 0 (a start
    // can stand 25 s in the desktop bus first, see accessible_panes.cpp).
    pid_t ended = -1, left = -1;
    int status = -1;
    for (int tries = 0; tries < 12000 && ended < 0; ++tries) {
      for (pid_t pid : {first, second}) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          ended = pid;
          left = pid == first ? second : first;
          break;
        }
      }
      if (ended < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(ended, 0) << "both copies still run after 60 s\n" << TextOf(log());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TextOf(log());
    EXPECT_EQ(WaitForExit(left, 1), -1) << "both copies ended\n" << TextOf(log());
    kill(left, SIGTERM);
    EXPECT_NE(WaitForExit(left, 10), -1);
  }
}

}  // namespace

#pragma once
// An X server of the test's own (Xvfb), with DISPLAY set to it for the test
// process and the programs it starts, and helpers to run the reader's real
// window there as a child process. Skipped when Xvfb or xdotool is missing.
//
//   class Mine : public PrivateXvfb {};
//   TEST_F(Mine, Something) {
//     pid_t reader = StartReader({"--size=240x294"});
//     ASSERT_TRUE(WaitForWindows(1));
//     ...
//   }

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

inline bool HaveTool(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string TextOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The output of a shell command.
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

class PrivateXvfb : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
    char pattern[] = "/tmp/tamrivel-x-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    config_ = root_ + "/config";
    runtime_ = root_ + "/runtime";
    mkdir(config_.c_str(), 0700);
    mkdir(runtime_.c_str(), 0700);
    int display[2];
    ASSERT_EQ(pipe(display), 0);
    server_ = fork();
    if (server_ == 0) {
      close(display[0]);
      const std::string fd = std::to_string(display[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(display[1]);
    std::string number;
    char c = 0;
    while (read(display[0], &c, 1) == 1 && c != '\n') number += c;
    close(display[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  void TearDown() override {
    for (pid_t child : children_) {
      if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
      }
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    if (!root_.empty()) std::system(("rm -rf '" + root_ + "'").c_str());
  }

  // The reader's real window, with its own settings and runtime folders; its
  // output goes to log().
  pid_t StartReader(const std::vector<std::string>& options) {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      // No session bus is named here: without this Qt's accessibility bridge has
      // the D-Bus library start one, which now and then holds the start-up for
      // 20 s (and under the address sanitizer can hang for ever).
      setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
      std::vector<std::string> args = {kReaderProgram, "--config", config_};
      args.insert(args.end(), options.begin(), options.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      FILE* out = std::fopen(log().c_str(), "a");
      if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    children_.push_back(pid);
    return pid;
  }

  // The reader's shown top-level windows (main window, boxes, dialogs).
  std::vector<std::string> ReaderWindows() {
    std::istringstream lines(Output("xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' 2>/dev/null"));
    std::vector<std::string> ids;
    for (std::string id; std::getline(lines, id);)
      if (!id.empty()) ids.push_back(id);
    return ids;
  }
  // The main window's X id, "" when it is not shown: of the windows with its
  // title (a box has it too), the one made first.
  std::string MainWindow() {
    std::istringstream lines(Output("xdotool search --name '^Tamrivel \\(Oskendal\\)$' 2>/dev/null | sort -n"));
    std::string first;
    std::getline(lines, first);
    return first;
  }
  // Waits (60 s at most) until `count` of the reader's windows are shown.
  bool WaitForWindows(size_t count) {
    for (int tries = 0; tries < 1200; ++tries) {
      if (ReaderWindows().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The child's exit status once it ends within `seconds`, else -1.
  static int WaitForExit(pid_t pid, double seconds, double* took = nullptr) {
    auto start = std::chrono::steady_clock::now();
    while (true) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        if (took) *took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return status;
      }
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::string log() const { return root_ + "/reader.log"; }
  std::string settings() const { return config_ + "/registry.reg"; }

  inline static const std::string kReaderProgram = std::string(READER_BINARY_DIR) + "/app/tamrivel";
  std::string root_, config_, runtime_;
  pid_t server_ = -1;
  std::vector<pid_t> children_;
};

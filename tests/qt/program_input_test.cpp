// The program against hostile surroundings: a screenshot path that is a FIFO,
// and a flood of idle connections to the instance socket of a real window
// followed by SIGTERM. The reader neither hangs nor loses its end-of-run save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// READER_BINARY_DIR and READER_SOURCE_DIR are macros the build has to define; without them this
// does not compile.
const std::string kReader = std::string(READER_BINARY_DIR) + "/app/tamrivel";
const std::string kWithXvfb = std::string(READER_SOURCE_DIR) + "/tests/qt/with_xvfb.sh";

// A file that cannot be opened reads as an empty string, so a caller's search for text in it finds
// nothing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits up to `seconds` for the child to end; its wait status, or -1.
int WaitFor(pid_t child, int seconds) {
  // Twenty polls a second, 50 ms apart: 60 seconds makes 1200 tries. WNOHANG lets waitpid return
  // at once while the child still runs, so the limit holds.
  for (int tries = seconds * 20; tries > 0; --tries) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    usleep(50000);
  }
  return -1;
}

class ProgramInput : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/tamrivel-input-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    config_ = root_ + "/config";
    runtime_ = root_ + "/runtime";
    mkdir(config_.c_str(), 0700);
    mkdir(runtime_.c_str(), 0700);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
  std::string root_, config_, runtime_;
};

TEST_F(ProgramInput, AScreenshotPathThatIsAFifoIsRefusedAtOnce) {
  const std::string fifo = root_ + "/shot.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Nothing reads the FIFO, so a plain blocking open for writing would wait for ever; `timeout`
  // turns such a hang into exit code 124.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" + kReader + "' --headless --config '" +
                              config_ + "' --screenshot '" + fifo + "' 2>'" + root_ + "/err'";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "124 would mean it waited on the FIFO";
  EXPECT_NE(ReadFile(root_ + "/err").find("not a regular file"), std::string::npos);
}

TEST_F(ProgramInput, AThousandIdleConnectionsThenSigtermStillSaveAndEnd) {
  if (!Have("Xvfb")) GTEST_SKIP() << "Xvfb is missing";
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  // The soft limit goes up to the hard one before the fork, so the reader inherits it too. 1200
  // leaves room for the 1100 sockets and the descriptors already open.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur < 1200) GTEST_SKIP() << "cannot open enough descriptors";

  const std::string pidFile = root_ + "/pid";
  pid_t child = fork();
  if (child == 0) {
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // The shell writes its own pid and then becomes the reader through exec, which keeps the pid.
    // `child` is the process started for with_xvfb.sh.
    const std::string script = "echo $$ > '" + pidFile + "'; exec '" + kReader + "' --config '" + config_ +
                               "' >'" + root_ + "/reader.log' 2>&1";
    execl(kWithXvfb.c_str(), kWithXvfb.c_str(), "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit keeps the forked copy from running the test program's
    // exit handlers.
    _exit(127);
  }
  const std::string socketPath = runtime_ + "/tamrivel.socket";
  struct stat st;
  for (int tries = 1200; tries > 0 && stat(socketPath.c_str(), &st) != 0; --tries) usleep(50000);
  ASSERT_EQ(stat(socketPath.c_str(), &st), 0) << ReadFile(root_ + "/reader.log");
  pid_t reader = std::atoi(ReadFile(pidFile).c_str());
  // A missing or empty pid file gives 0, and kill with pid 0 would signal the test's own process
  // group.
  ASSERT_GT(reader, 0);

  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  std::vector<int> idle;
  for (int attempt = 0; idle.size() < 1100 && attempt < 100000; ++attempt) {
    // Non-blocking, so that connect fails at once on a full queue and the loop can retry, up to
    // its attempt limit.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      idle.push_back(fd);
      continue;
    }
    close(fd);
    usleep(1000);  // the queue is full until the reader takes the waiting ones
  }
  EXPECT_EQ(idle.size(), 1100u);

  // The connections stay open until the wait is over, so the reader has to end with all of them
  // still idle.
  ASSERT_EQ(kill(reader, SIGTERM), 0);
  int status = WaitFor(child, 60);
  // Comes before the assertion below, which leaves the test and would let a hung reader run on.
  if (status == -1) kill(reader, SIGKILL);
  for (int fd : idle) close(fd);
  ASSERT_NE(status, -1) << "the reader did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(root_ + "/reader.log");
  // Flags is written at the end of the run only.
  EXPECT_NE(ReadFile(config_ + "/registry.reg").find("\"Flags\"="), std::string::npos)
      << ReadFile(root_ + "/reader.log");
  EXPECT_NE(stat(socketPath.c_str(), &st), 0) << "the socket is removed at the end";
}

}  // namespace

// The running reader's end of the instance socket: it answers a second start,
// takes over a socket left by a killed run and nothing else, and stays usable
// under a flood of idle connections, overlong lines and a lack of descriptors.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/instance/instance_server.h"

namespace {

// A connection, or -1 when refused or the server's queue is full (never waits).
int Connect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// True when the server closed its end of fd (within a second).
bool ClosedByServer(int fd) {
  pollfd p = {fd, POLLIN, 0};
  if (poll(&p, 1, 1000) <= 0) return false;
  char byte;
  return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

class InstanceServerTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tamrivel-sock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/tamrivel.socket";
    server_.ready = [this] { return ready_.load(); };
    server_.answer = [this](const InstanceRequest& request) {
      ++requests_;
      return request.kind == InstanceRequestKind::Forward ? FormatInstanceReply(InstanceReply::Ok) : "";
    };
  }
  void TearDown() override {
    StopServing();
    InstanceServerClose(&server_);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // Runs the server on a thread of its own, as the reader's loop would, on
  // the clock: idle peers dropped, held requests served once ready.
  void StartServing() {
    serving_ = true;
    thread_ = std::thread([this] {
      const auto start = std::chrono::steady_clock::now();
      while (serving_) {
        int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        InstanceServerDropIdle(&server_, now);
        InstanceServerServeHeld(&server_);
        std::vector<int> fds = InstanceServerFds(server_);
        std::vector<pollfd> polls;
        for (int fd : fds) polls.push_back({fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 20) <= 0) continue;
        for (const pollfd& p : polls) {
          if (!p.revents) continue;
          if (p.fd == server_.listenFd) InstanceServerAccept(&server_, now);
          else InstanceServerRead(&server_, p.fd, now);
        }
      }
    });
  }
  void StopServing() {
    serving_ = false;
    if (thread_.joinable()) thread_.join();
  }

  std::string folder_, path_;
  InstanceServer server_;
  std::atomic<int> requests_{0};
  std::atomic<bool> ready_{true};
  std::atomic<bool> serving_{false};
  std::thread thread_;
};

TEST_F(InstanceServerTest, ASecondStartGetsItsAnswerAndAFirstCopyIsNotReplaced) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  StartServing();
  std::string reply;
  ASSERT_EQ(InstanceAsk(path_, "FORWARD\n", &reply, 2000), InstanceAskResult::Answered);
  EXPECT_EQ(reply, "OK");
  // A line that is no request is answered with nothing: the asker gives up in time.
  EXPECT_EQ(InstanceAsk(path_, "HELLO\n", &reply, 300), InstanceAskResult::Silent);

  InstanceServer second;
  EXPECT_EQ(InstanceServerListen(&second, path_), InstanceListenResult::OtherRuns);
  EXPECT_EQ(InstanceAsk(path_, "FORWARD\n", &reply, 2000), InstanceAskResult::Answered) << "the first copy's socket was taken";
}

TEST_F(InstanceServerTest, ASocketLeftByAKilledRunIsTakenOverButNothingElseIsRemoved) {
  // A socket nobody listens on any more.
  int dead = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path_.c_str());
  ASSERT_EQ(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(dead);
  EXPECT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  InstanceServerClose(&server_);
  struct stat st;
  EXPECT_NE(lstat(path_.c_str(), &st), 0) << "the server's own socket is removed at the end";

  // A file of the user's at that path is not the reader's to remove.
  std::ofstream(path_) << "mine";
  InstanceServer other;
  EXPECT_EQ(InstanceServerListen(&other, path_), InstanceListenResult::Failed);
  std::ifstream kept(path_);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "mine");
}

TEST_F(InstanceServerTest, AFloodOfIdleConnectionsIsCappedAndDroppedWhenIdle) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur < 1200) GTEST_SKIP() << "cannot open enough descriptors";

  std::vector<int> clients;
  for (int n = 0; n < 1100; ++n) {
    int fd = Connect(path_);
    if (fd < 0) {
      // The queue is full: take what waits, as the loop would when woken.
      InstanceServerAccept(&server_, 0);
      fd = Connect(path_);
    }
    ASSERT_GE(fd, 0) << "connection " << n;
    clients.push_back(fd);
  }
  InstanceServerAccept(&server_, 0);
  EXPECT_EQ(server_.peers.size(), InstanceMaxPeers);
  // The newest are kept and those that waited longest made room, so nothing
  // piles up in the queue and the latest connection is heard.
  EXPECT_TRUE(ClosedByServer(clients.front()));

  // Idle peers go once their time is up, and a second start is served again.
  InstanceServerDropIdle(&server_, InstanceIdleMs - 1);
  EXPECT_EQ(server_.peers.size(), InstanceMaxPeers);
  InstanceServerDropIdle(&server_, InstanceIdleMs + 1);
  EXPECT_TRUE(server_.peers.empty());
  for (int fd : clients) close(fd);
  StartServing();
  std::string reply;
  EXPECT_EQ(InstanceAsk(path_, "FORWARD\n", &reply, 2000), InstanceAskResult::Answered);
}

TEST_F(InstanceServerTest, AnOverlongLineDropsThePeerWithoutAnAnswer) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  int fd = Connect(path_);
  InstanceServerAccept(&server_, 0);
  ASSERT_EQ(server_.peers.size(), 1u);
  std::string endless(InstanceLongestLine + 10, 'F');
  ASSERT_EQ(send(fd, endless.data(), endless.size(), 0), ssize_t(endless.size()));
  // The server takes what is there a read at a time, as each wake-up would.
  for (int read = 0; read < 10 && !server_.peers.empty(); ++read)
    InstanceServerRead(&server_, server_.peers[0].fd, 0);
  EXPECT_TRUE(server_.peers.empty());
  EXPECT_TRUE(ClosedByServer(fd));
  EXPECT_EQ(requests_, 0);
  close(fd);
}

TEST_F(InstanceServerTest, KeepsListeningWhenNoDescriptorIsLeft) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  int waiting = Connect(path_);
  ASSERT_GE(waiting, 0);
  // Use up every descriptor the process may have. Nothing of the fixture is
  // touched meanwhile: the sanitizers' checks of it may need a descriptor too.
  InstanceServer* server = &server_;
  const int listenFd = server_.listenFd;
  rlimit saved;
  getrlimit(RLIMIT_NOFILE, &saved);
  std::vector<int> used;
  used.reserve(256);
  rlimit tight = saved;
  tight.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  while (true) {
    int fd = dup(0);
    if (fd < 0) break;
    used.push_back(fd);
  }
  InstanceServerAccept(server, 0);
  // The waiting connection was taken off the queue and closed with the spare
  // descriptor, so the listening socket does not stay readable for ever.
  pollfd p = {listenFd, POLLIN, 0};
  const int readable = poll(&p, 1, 0);
  for (int fd : used) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(readable, 0);
  EXPECT_TRUE(ClosedByServer(waiting));
  close(waiting);
  struct stat st;
  EXPECT_EQ(lstat(path_.c_str(), &st), 0) << "the socket stays";
  StartServing();
  std::string reply;
  EXPECT_EQ(InstanceAsk(path_, "FORWARD\n", &reply, 2000), InstanceAskResult::Answered);
}

// The time a second start took to be answered, in seconds; -1 when it was not.
double SecondStart(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  std::string reply;
  if (InstanceAsk(path, "FORWARD\n", &reply, 2000) != InstanceAskResult::Answered || reply != "OK") return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(InstanceServerTest, EightSlowPeersSendingAByteASecondNeverKeepASecondStartOut) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  StartServing();
  // Each sends a line break every half second, never a request, for 4.5 s.
  std::vector<int> slow;
  for (size_t n = 0; n < InstanceMaxPeers; ++n) slow.push_back(Connect(path_));
  std::atomic<bool> closedByServer[InstanceMaxPeers];
  std::vector<std::thread> senders;
  for (size_t n = 0; n < slow.size(); ++n) {
    closedByServer[n] = false;
    senders.emplace_back([&, n] {
      for (int beat = 0; beat < 9; ++beat) {
        if (send(slow[n], "\n", 1, MSG_NOSIGNAL) != 1) {
          closedByServer[n] = true;
          return;
        }
        usleep(500000);
      }
    });
  }
  usleep(300000);
  double early = SecondStart(path_);
  EXPECT_GE(early, 0) << "with every place taken by a slow peer";
  EXPECT_LT(early, 1.0);
  usleep(3200000);
  double late = SecondStart(path_);
  EXPECT_GE(late, 0);
  EXPECT_LT(late, 1.0);
  for (std::thread& t : senders) t.join();
  for (size_t n = 0; n < slow.size(); ++n) {
    EXPECT_TRUE(closedByServer[n]) << "slow peer " << n << " was still held after 3 s without a request";
    close(slow[n]);
  }
}

TEST_F(InstanceServerTest, RequestsBeforeTheReaderIsReadyAreHeldAndAnsweredOnceItIs) {
  ASSERT_EQ(InstanceServerListen(&server_, path_), InstanceListenResult::Listening);
  ready_ = false;
  StartServing();
  std::thread becomeReady([this] {
    usleep(300000);
    ready_ = true;
  });
  double took = SecondStart(path_);
  becomeReady.join();
  EXPECT_GE(took, 0.25) << "answered before the reader was ready";
  EXPECT_LT(took, 1.0);
  EXPECT_EQ(requests_, 1);
}

// A second start asks only what the server itself would take over: a socket
// of this user's, not a link to one nor another user's.
TEST_F(InstanceServerTest, ASecondStartAsksNoLinkAndNoOtherUsersSocket) {
  const std::string real = folder_ + "/real.socket";
  ASSERT_EQ(InstanceServerListen(&server_, real), InstanceListenResult::Listening);
  StartServing();
  struct Case {
    const char* sentence;
    bool (*plant)(const std::string& real, const std::string& path);
  } cases[] = {
      {"a link to a live socket", [](const std::string& r, const std::string& p) { return symlink(r.c_str(), p.c_str()) == 0; }},
      {"another user's socket at the path",
       [](const std::string& r, const std::string& p) {
         return geteuid() == 0 && link(r.c_str(), p.c_str()) == 0 && lchown(p.c_str(), 65534, 65534) == 0;
       }},
  };
  for (const Case& c : cases) {
    unlink(path_.c_str());
    if (!c.plant(real, path_)) {
      std::printf("skipped: %s (needs root)\n", c.sentence);
      continue;
    }
    std::string reply;
    EXPECT_EQ(InstanceAsk(path_, "FORWARD\n", &reply, 500), InstanceAskResult::NoCopy) << c.sentence;
    EXPECT_EQ(requests_, 0) << c.sentence;
    unlink(path_.c_str());
  }
}

}  // namespace

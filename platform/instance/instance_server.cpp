#include "platform/instance/instance_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool AddressOf(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

int64_t MonotonicMs() {
  // Setting the system time does not move this clock, so the deadline in InstanceAsk holds. 12 s
  // and 345678901 ns give 12345.
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

enum class Probe { Answers, Stale, Absent, Other };

// What is at the path: a live server, a socket nobody listens on, nothing, or
// something that is not ours to remove.
Probe ProbePath(const std::string& path, const sockaddr_un& address) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Probe::Absent : Probe::Other;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return Probe::Other;
  int fd = NewSocket();
  if (fd < 0) return Probe::Other;
  int result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // Saved before close, which may overwrite errno.
  int error = errno;
  close(fd);
  if (result == 0) return Probe::Answers;
  // A full queue (EAGAIN) means a live server that is busy: never removed.
  if (error == ECONNREFUSED) return Probe::Stale;
  // The socket may have gone since lstat. Any other error counts as a live server, so a doubtful
  // socket is not unlinked.
  return error == ENOENT ? Probe::Absent : Probe::Answers;
}

void ClosePeerAt(InstanceServer* server, size_t index) {
  int fd = server->peers[index].fd;
  // The watcher is told while the number is still this peer's; after close the system may give it
  // to a new descriptor.
  if (server->closing) server->closing(fd);
  close(fd);
  // Later peers move down one place, so indexes and references into peers taken before this no
  // longer hold.
  server->peers.erase(server->peers.begin() + ptrdiff_t(index));
}

size_t PeerIndex(const InstanceServer& server, int fd) {
  for (size_t at = 0; at < server.peers.size(); ++at)
    if (server.peers[at].fd == fd) return at;
  return server.peers.size();
}

// Accepts one connection while no descriptor is left, and closes it.
void ShedWithSpare(InstanceServer* server) {
  if (server->spareFd < 0) return;
  // Frees one descriptor for accept4 to use; the connection it takes off the queue is closed and
  // the reserve opened again. If that open fails, spareFd is -1 and later calls do nothing.
  close(server->spareFd);
  int fd = accept4(server->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) close(fd);
  server->spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// The peer that has waited longest for its answer, preferring one whose request
// is not held: a second start that waits for the window keeps its place.
size_t LongestWaiting(const InstanceServer& server) {
  size_t chosen = 0;
  for (size_t at = 1; at < server.peers.size(); ++at) {
    const InstancePeer& peer = server.peers[at];
    const InstancePeer& best = server.peers[chosen];
    bool heldFirst = !peer.held.empty() && best.held.empty();
    bool heldSecond = peer.held.empty() && !best.held.empty();
    if (heldSecond || (!heldFirst && peer.waitingSinceMs < best.waitingSinceMs)) chosen = at;
  }
  return chosen;
}

bool Ready(const InstanceServer& server) { return !server.ready || server.ready(); }

bool SendAll(int fd, const std::string& bytes) {
  // A reply is one short line; a peer whose buffer cannot take it is dropped.
  ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return sent == ssize_t(bytes.size());
}

}  // namespace

InstanceListenResult InstanceServerListen(InstanceServer* server, const std::string& path) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return InstanceListenResult::Failed;
  switch (ProbePath(path, address)) {
    case Probe::Answers: return InstanceListenResult::OtherRuns;
    case Probe::Other: return InstanceListenResult::Failed;
    case Probe::Stale:
      if (unlink(path.c_str()) != 0 && errno != ENOENT) return InstanceListenResult::Failed;
      break;
    case Probe::Absent: break;
  }
  int fd = NewSocket();
  if (fd < 0) return InstanceListenResult::Failed;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    // Another copy bound it first.
    return error == EADDRINUSE ? InstanceListenResult::OtherRuns : InstanceListenResult::Failed;
  }
  struct stat st;
  // The folder already keeps others out; the socket itself is the user's alone too.
  if (chmod(path.c_str(), 0600) != 0 || lstat(path.c_str(), &st) != 0 || listen(fd, 16) != 0) {
    close(fd);
    unlink(path.c_str());
    return InstanceListenResult::Failed;
  }
  // Filled in only on success; every failed return leaves server as it was.
  server->listenFd = fd;
  server->spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  server->path = path;
  server->inode = st.st_ino;
  return InstanceListenResult::Listening;
}

void InstanceServerAccept(InstanceServer* server, int64_t nowMs) {
  if (server->listenFd < 0) return;
  while (true) {
    int fd = accept4(server->listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE) ShedWithSpare(server);
      return;
    }
    if (server->peers.size() >= InstanceMaxPeers) ClosePeerAt(server, LongestWaiting(*server));
    InstancePeer peer;
    peer.fd = fd;
    peer.waitingSinceMs = nowMs;
    server->peers.push_back(std::move(peer));
    // A second start sends its request as soon as it connects: served now, it
    // is gone before a flood behind it can push it out.
    InstanceServerRead(server, fd, nowMs);
  }
}

namespace {

// Answers one whole request of the peer at index; false when the peer is to go.
bool Serve(InstanceServer* server, size_t index, const InstanceRequest& request) {
  int fd = server->peers[index].fd;
  std::string reply = server->answer ? server->answer(request) : std::string();
  // answer() only posts to the reader and never touches the peer list.
  if (!reply.empty() && !SendAll(fd, reply)) return false;
  return true;
}

}  // namespace

void InstanceServerRead(InstanceServer* server, int fd, int64_t nowMs) {
  size_t index = PeerIndex(*server, fd);
  if (index == server->peers.size()) return;
  char bytes[512];
  ssize_t got = recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (got <= 0) {
    ClosePeerAt(server, index);
    return;
  }
  bool keep = true;
  bool whole = TakeInstanceBytes(&server->peers[index].buffer, bytes, size_t(got), [&](std::string_view line) {
    InstanceRequest request;
    if (!keep || !ParseInstanceRequest(line, &request)) return;
    InstancePeer& peer = server->peers[index];
    peer.waitingSinceMs = nowMs;  // only a whole request counts
    if (!Ready(*server) || !peer.held.empty()) {
      peer.held.push_back(std::move(request));
      return;
    }
    keep = Serve(server, index, request);
  });
  if (!keep || !whole) ClosePeerAt(server, index);
}

void InstanceServerServeHeld(InstanceServer* server) {
  if (!Ready(*server)) return;
  for (size_t at = server->peers.size(); at-- > 0;) {
    std::vector<InstanceRequest> held;
    held.swap(server->peers[at].held);
    bool keep = true;
    for (const InstanceRequest& request : held) keep = keep && Serve(server, at, request);
    if (!keep) ClosePeerAt(server, at);
  }
}

bool InstanceServerHolds(const InstanceServer& server) {
  for (const InstancePeer& peer : server.peers)
    if (!peer.held.empty()) return true;
  return false;
}

void InstanceServerDropIdle(InstanceServer* server, int64_t nowMs) {
  for (size_t at = server->peers.size(); at-- > 0;) {
    if (nowMs - server->peers[at].waitingSinceMs > InstanceIdleMs) ClosePeerAt(server, at);
  }
}

void InstanceServerClose(InstanceServer* server) {
  while (!server->peers.empty()) ClosePeerAt(server, server->peers.size() - 1);
  if (server->listenFd >= 0) {
    if (server->closing) server->closing(server->listenFd);
    close(server->listenFd);
    struct stat st;
    // Another copy may have put its own socket at the path since; a different inode shows this,
    // and it is left.
    if (lstat(server->path.c_str(), &st) == 0 && st.st_ino == server->inode) unlink(server->path.c_str());
  }
  if (server->spareFd >= 0) close(server->spareFd);
  server->listenFd = server->spareFd = -1;
  server->path.clear();
}

std::vector<int> InstanceServerFds(const InstanceServer& server) {
  // A snapshot: ask again after a call that may have accepted or closed peers.
  std::vector<int> fds;
  if (server.listenFd >= 0) fds.push_back(server.listenFd);
  for (const InstancePeer& peer : server.peers) fds.push_back(peer.fd);
  return fds;
}

InstanceAskResult InstanceAsk(const std::string& path, const std::string& requestLine,
                              std::string* replyLine, int timeoutMs) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return InstanceAskResult::NoCopy;
  // What the server would refuse to take over is not asked either.
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
    return InstanceAskResult::NoCopy;
  const int64_t deadline = MonotonicMs() + timeoutMs;
  auto left = [&] { return deadline - MonotonicMs(); };
  int fd = -1;
  // A full queue (EAGAIN) is a live copy that is busy: asked again until the deadline.
  while (true) {
    fd = NewSocket();
    if (fd < 0) return InstanceAskResult::NoCopy;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    int error = errno;
    close(fd);
    if (error != EAGAIN && error != EINTR) return InstanceAskResult::NoCopy;
    if (left() <= 0) return InstanceAskResult::Silent;
    usleep(useconds_t(std::min<int64_t>(left(), 10) * 1000));
  }
  // The process behind the socket is this user's too.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
    close(fd);
    return InstanceAskResult::NoCopy;
  }
  auto waitFor = [&](short events) {
    while (true) {
      if (left() <= 0) return false;
      pollfd p = {fd, events, 0};
      int ready = poll(&p, 1, int(left()));
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
  };
  bool ok = true;
  size_t sent = 0;
  while (ok && sent < requestLine.size()) {
    ssize_t done = send(fd, requestLine.data() + sent, requestLine.size() - sent, MSG_NOSIGNAL);
    if (done > 0) sent += size_t(done);
    else if (done < 0 && (errno == EAGAIN || errno == EINTR)) ok = waitFor(POLLOUT);
    else ok = false;
  }
  std::string reply;
  while (ok && reply.find('\n') == std::string::npos) {
    if (!waitFor(POLLIN)) {
      ok = false;
      break;
    }
    char bytes[256];
    ssize_t got = recv(fd, bytes, sizeof bytes, 0);
    if (got > 0) reply.append(bytes, size_t(got));
    else if (!(got < 0 && (errno == EAGAIN || errno == EINTR))) ok = false;
    if (reply.size() > InstanceLongestLine) ok = false;
  }
  close(fd);
  if (!ok) return InstanceAskResult::Silent;
  *replyLine = reply.substr(0, reply.find('\n'));
  return InstanceAskResult::Answered;
}

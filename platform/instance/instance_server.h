#pragma once
// The running reader's end of the instance socket, on the system's local
// sockets: a few peers at a time, each dropped when idle for a few seconds or
// when it sends a line longer than any request. The caller watches the file
// descriptors (InstanceServerFds) and calls in when one is readable.
//
//   InstanceServer server;
//   if (InstanceServerListen(&server, path) == InstanceListenResult::Listening) {
//     server.answer = [](const InstanceRequest& r) { return FormatInstanceReply(...); };
//     ... when server.listenFd is readable: InstanceServerAccept(&server, nowMs);
//     ... when a peer's fd is readable:     InstanceServerRead(&server, fd, nowMs);
//     ... every second or so:               InstanceServerDropIdle(&server, nowMs);
//     InstanceServerClose(&server);
//   }

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/instance/instance_request.h"

// Peers served at once; a second start needs one, so a few are plenty. Further
// connections are accepted and closed at once, so they never fill the queue.
constexpr size_t InstanceMaxPeers = 8;
// A peer that sends nothing for this long is dropped.
constexpr int64_t InstanceIdleMs = 3000;

struct InstancePeer {
  int fd = -1;
  InstanceLineBuffer buffer;
  int64_t lastActiveMs = 0;
};

struct InstanceServer {
  int listenFd = -1;
  // Held in reserve so that a connection can still be accepted and closed when
  // the process has no file descriptor left; otherwise it would stay queued and
  // the listening socket would stay readable for ever.
  int spareFd = -1;
  std::string path;
  ino_t inode = 0;  // of the socket this server made
  std::vector<InstancePeer> peers;
  // The reply line for a request ("" for none).
  std::function<std::string(const InstanceRequest&)> answer;
  // Told of each descriptor just before it is closed.
  std::function<void(int fd)> closing;
};

enum class InstanceListenResult { Listening, OtherRuns, Failed };

// Listens on path. A socket there that someone answers belongs to a running copy
// (OtherRuns); one that refuses connections was left by a killed copy and is
// replaced. Anything else at the path is left alone (Failed).
InstanceListenResult InstanceServerListen(InstanceServer* server, const std::string& path);
void InstanceServerAccept(InstanceServer* server, int64_t nowMs);
void InstanceServerRead(InstanceServer* server, int fd, int64_t nowMs);
void InstanceServerDropIdle(InstanceServer* server, int64_t nowMs);
// Closes everything, and removes the socket when it is still this server's own.
void InstanceServerClose(InstanceServer* server);
// The listening socket first, then each peer.
std::vector<int> InstanceServerFds(const InstanceServer& server);

// A second start's question: sends one request line and waits at most
// timeoutMs in all for the answer line. False when no copy answers in time.
bool InstanceAsk(const std::string& path, const std::string& requestLine, std::string* replyLine,
                 int timeoutMs);

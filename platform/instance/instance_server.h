#pragma once
// The running reader's end of the instance socket, on the system's local
// sockets: a few peers at a time, each dropped when it has not sent a whole
// request within a few seconds (whatever it sends meanwhile) or sends a line
// longer than any request; when every place is taken, the peer that has waited
// longest makes room for a new one. Until the reader is ready to answer (its
// window exists), requests are held and answered once it is. The caller
// watches the file descriptors (InstanceServerFds) and calls in when one is
// readable.
//
//   InstanceServer server;
//   if (InstanceServerListen(&server, path) == InstanceListenResult::Listening) {
//     server.answer = [](const InstanceRequest& r) { return FormatInstanceReply(...); };
//     ... when server.listenFd is readable: InstanceServerAccept(&server, nowMs);
//     ... when a peer's fd is readable:     InstanceServerRead(&server, fd, nowMs);
//     ... every second or so:               InstanceServerDropIdle(&server, nowMs);
//     ... once server.ready() turns true:   InstanceServerServeHeld(&server);
//     InstanceServerClose(&server);
//   }

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/instance/instance_request.h"

// Peers served at once; a second start needs one, so a few are plenty. A
// further connection takes the place of the peer that has waited longest, so
// connections never pile up in the queue and a new one is always heard.
constexpr size_t InstanceMaxPeers = 8;
// A peer that has not sent a whole request for this long is dropped.
constexpr int64_t InstanceIdleMs = 3000;

struct InstancePeer {
  int fd = -1;
  InstanceLineBuffer buffer;
  int64_t waitingSinceMs = 0;      // connected, or its last request answered
  std::vector<InstanceRequest> held;  // whole requests waiting for ready()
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
  // Whether requests can be answered now; none: always.
  std::function<bool()> ready;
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
// Answers the requests held while the server was not ready.
void InstanceServerServeHeld(InstanceServer* server);
// Whether some request waits for ready().
bool InstanceServerHolds(const InstanceServer& server);
// Closes everything, and removes the socket when it is still this server's own.
void InstanceServerClose(InstanceServer* server);
// The listening socket first, then each peer.
std::vector<int> InstanceServerFds(const InstanceServer& server);

enum class InstanceAskResult {
  Answered,  // *replyLine holds the answer
  NoCopy,    // nothing of this user's listens at the path
  Silent,    // a copy listens but did not answer in time
};

// A second start's question: sends one request line and waits at most
// timeoutMs in all for the answer line, retrying while the running copy's
// queue is full. Only a socket of this user's, served by a process of this
// user's, is asked: the same checks the server makes of the path.
[[nodiscard]] InstanceAskResult InstanceAsk(const std::string& path, const std::string& requestLine,
                                            std::string* replyLine, int timeoutMs);

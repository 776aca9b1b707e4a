#pragma once
// The lines a second start and the running reader exchange over the instance
// socket: parsed and written here, apart from any socket or toolkit code, so
// that whatever arrives can be checked on its own.
//
//   InstanceRequest request;
//   if (ParseInstanceRequest(line, &request)) ... request.kind
//   std::string sent = FormatInstanceRequest(request);   // ends in '\n'
//
// Requests, one line each, '\n' ended:
//   FIND <class>\t<title>     -> "FOUND 1" (in front) / "FOUND 0" / "NONE"
//   MESSAGE <number> <wParam> (273 a command, 1023 close; decimal) -> "OK"
//   FORWARD                   -> brings the window forward, "OK"
// Anything else is not a request and is answered with nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// No request is longer; a longer line is not one of ours.
constexpr size_t InstanceLongestLine = 1024;
constexpr uint32_t InstanceCommandMessage = 273;
constexpr uint32_t InstanceCloseMessage = 1023;

enum class InstanceRequestKind { Find, Message, Forward };

struct InstanceRequest {
  InstanceRequestKind kind = InstanceRequestKind::Forward;
  std::string windowClass, title;  // Find, UTF-8
  uint32_t message = 0;            // Message
  uint32_t wParam = 0;             // Message
};

// One line without its '\n'. False for anything that is not a request.
bool ParseInstanceRequest(std::string_view line, InstanceRequest* out);
// The request's line with its '\n'.
std::string FormatInstanceRequest(const InstanceRequest& request);

enum class InstanceReply { FoundInFront, FoundBehind, NotFound, Ok };
bool ParseInstanceReply(std::string_view line, InstanceReply* out);
// The reply's line with its '\n'.
std::string FormatInstanceReply(InstanceReply reply);

// Splits what a peer sends into lines.
struct InstanceLineBuffer {
  std::string pending;  // bytes after the last '\n'
};
// Hands each complete line (without '\n') to onLine. Returns false as soon as a
// line grows longer than InstanceLongestLine: the peer is to be dropped.
bool TakeInstanceBytes(InstanceLineBuffer* buffer, const char* bytes, size_t count,
                       const std::function<void(std::string_view)>& onLine);

/*
 * Turns request and reply lines into values and back, and cuts a byte stream into the lines the
 * parsers take. TakeInstanceBytes hands on lines without their '\n', as ParseInstanceRequest
 * expects them, while the Format functions add the '\n' that ends a line on the wire. The parsers
 * write to their output only when the whole line is valid. The only state kept is the unfinished
 * line in the caller's InstanceLineBuffer.
 */
#include "platform/instance/instance_request.h"

namespace {

// A decimal number of at most 10 digits that fits 32 bits, and nothing else.
bool ParseDecimal(std::string_view text, uint32_t* out) {
  // Ten digits cannot overflow the 64-bit sum, so the range is tested once at the end: 4294967295
  // passes, 4294967296 does not.
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > UINT32_MAX) return false;
  *out = uint32_t(value);
  return true;
}

// Window classes and titles hold no control characters (the tab separates them).
bool PlainName(std::string_view text) {
  // The cast lets UTF-8 bytes from 0x80 up pass; as signed chars they would be negative and so
  // below 0x20.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool ParseFind(std::string_view rest, InstanceRequest* out) {
  // The first tab divides the two; a second one falls into the title, where PlainName refuses it.
  // Either name may be empty.
  size_t tab = rest.find('\t');
  if (tab == std::string_view::npos) return false;
  std::string_view windowClass = rest.substr(0, tab), title = rest.substr(tab + 1);
  if (!PlainName(windowClass) || !PlainName(title)) return false;
  out->kind = InstanceRequestKind::Find;
  out->windowClass = windowClass;
  out->title = title;
  return true;
}

bool ParseMessage(std::string_view rest, InstanceRequest* out) {
  size_t space = rest.find(' ');
  if (space == std::string_view::npos) return false;
  uint32_t message = 0, wParam = 0;
  if (!ParseDecimal(rest.substr(0, space), &message) || !ParseDecimal(rest.substr(space + 1), &wParam))
    return false;
  if (message != InstanceCommandMessage && message != InstanceCloseMessage) return false;
  out->kind = InstanceRequestKind::Message;
  out->message = message;
  out->wParam = wParam;
  return true;
}

}  // namespace

bool ParseInstanceRequest(std::string_view line, InstanceRequest* out) {
  if (line.size() > InstanceLongestLine) return false;
  // Starts as Forward, so a FORWARD line needs nothing filled in.
  InstanceRequest request;
  bool ok = false;
  if (line.substr(0, 5) == "FIND ") ok = ParseFind(line.substr(5), &request);
  else if (line.substr(0, 8) == "MESSAGE ") ok = ParseMessage(line.substr(8), &request);
  else if (line == "FORWARD") ok = true;
  if (ok) *out = std::move(request);
  return ok;
}

std::string FormatInstanceRequest(const InstanceRequest& request) {
  switch (request.kind) {
    case InstanceRequestKind::Find:
      return "FIND " + request.windowClass + "\t" + request.title + "\n";
    case InstanceRequestKind::Message:
      return "MESSAGE " + std::to_string(request.message) + " " + std::to_string(request.wParam) + "\n";
    case InstanceRequestKind::Forward:
      break;
  }
  return "FORWARD\n";
}

bool ParseInstanceReply(std::string_view line, InstanceReply* out) {
  if (line == "FOUND 1") *out = InstanceReply::FoundInFront;
  else if (line == "FOUND 0") *out = InstanceReply::FoundBehind;
  else if (line == "NONE") *out = InstanceReply::NotFound;
  else if (line == "OK") *out = InstanceReply::Ok;
  else return false;
  return true;
}

std::string FormatInstanceReply(InstanceReply reply) {
  switch (reply) {
    case InstanceReply::FoundInFront: return "FOUND 1\n";
    case InstanceReply::FoundBehind: return "FOUND 0\n";
    case InstanceReply::NotFound: return "NONE\n";
    case InstanceReply::Ok: break;
  }
  return "OK\n";
}

bool TakeInstanceBytes(InstanceLineBuffer* buffer, const char* bytes, size_t count,
                       const std::function<void(std::string_view)>& onLine) {
  std::string& pending = buffer->pending;
  for (size_t at = 0; at < count; ++at) {
    if (bytes[at] != '\n') {
      // A line may hold 1024 bytes; one more that is not '\n' fails. Lines completed before it
      // have already been handed on.
      if (pending.size() >= InstanceLongestLine) return false;
      pending += bytes[at];
      continue;
    }
    std::string line;
    // Empties pending before the call. Given "FORW" and then "ARD\nFI", the second call hands on
    // "FORWARD" and leaves "FI". The view is valid only during onLine.
    line.swap(pending);
    onLine(line);
  }
  return true;
}

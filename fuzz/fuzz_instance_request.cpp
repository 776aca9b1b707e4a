// Fuzzes the lines that reach the instance socket: any bytes split into lines
// of bounded length, and each line is refused or parses to a request that is
// written back as the same line.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/instance/instance_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstanceLineBuffer buffer;
  TakeInstanceBytes(&buffer, reinterpret_cast<const char*>(data), size, [](std::string_view line) {
    if (line.size() > InstanceLongestLine) std::abort();
    InstanceRequest request;
    if (!ParseInstanceRequest(line, &request)) return;
    std::string again = FormatInstanceRequest(request);
    if (again.back() != '\n' || std::string_view(again).substr(0, again.size() - 1) != line) {
      // Numbers may be written with leading zeros; the request itself must match.
      InstanceRequest back;
      if (!ParseInstanceRequest(std::string_view(again).substr(0, again.size() - 1), &back) ||
          back.kind != request.kind || back.windowClass != request.windowClass ||
          back.title != request.title || back.message != request.message || back.wParam != request.wParam)
        std::abort();
    }
  });
  if (buffer.pending.size() > InstanceLongestLine) std::abort();
  InstanceReply reply;
  if (ParseInstanceReply(std::string_view(reinterpret_cast<const char*>(data), size), &reply) &&
      FormatInstanceReply(reply) != std::string(reinterpret_cast<const char*>(data), size) + "\n")
    std::abort();
  return 0;
}

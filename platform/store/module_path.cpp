// The module's full path, from the running executable's link in /proc; the reader
// stores it as "Program Path" for other programs of the maker.

#include <unistd.h>

#include <string>

#include "platform/platform.h"
#include "platform/store/reg_format.h"

int PlatModuleFileName(PlatModule, char16_t* path, int capacity) {
  if (!path || capacity <= 0) return 0;
  path[0] = 0;
  char bytes[4096];
  ssize_t length = readlink("/proc/self/exe", bytes, sizeof bytes);
  if (length <= 0 || size_t(length) >= sizeof bytes) return 0;
  std::u16string units;
  if (!Utf8ToUtf16(std::string(bytes, size_t(length)), &units)) return 0;
  if (units.size() + 1 > size_t(capacity)) return 0;
  units.copy(path, units.size());
  path[units.size()] = 0;
  return int(units.size());
}

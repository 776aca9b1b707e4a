#include "platform/qt/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The address D-Bus takes for "no bus": connecting fails at once.
constexpr char NoBus[] = "disabled:";

// The bus a systemd user session keeps for the user, which the D-Bus library
// finds without a name.
bool UserBusExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info = {};
  const std::string path = std::string(runtime) + "/bus";
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

}  // namespace

SessionBusForStart NameSessionBusForStart() {
  SessionBusForStart bus;
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if ((named && *named) || UserBusExists()) return bus;
  bus.changed = true;
  bus.wasSet = named != nullptr;
  if (named) bus.before = named;
  setenv("DBUS_SESSION_BUS_ADDRESS", NoBus, 1);
  return bus;
}

void RestoreSessionBusName(const SessionBusForStart& bus) {
  if (!bus.changed) return;
  if (bus.wasSet) setenv("DBUS_SESSION_BUS_ADDRESS", bus.before.c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

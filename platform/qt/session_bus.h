#pragma once
// The D-Bus session bus that Qt's accessibility bridge (how a screen reader
// reaches the window) connects to while the front end starts. With no bus
// named (DBUS_SESSION_BUS_ADDRESS unset or empty) and none at
// $XDG_RUNTIME_DIR/bus, the D-Bus library would try to start one itself:
// it forks dbus-launch from the starting reader, whose other threads already
// run, and the start waited for that now and then for 20-25 s. There is then
// no session a screen reader could be listening on, so the bridge is given
// none and the start is never held. The environment is put back once Qt has
// connected, so that the programs the reader starts (the browser) look for
// their bus as they would.
//
//   SessionBusForStart bus = NameSessionBusForStart();   // before Qt starts
//   ...                                                   // the bridge connects
//   RestoreSessionBusName(bus);

#include <string>

struct SessionBusForStart {
  bool changed = false;   // the variable was set for the start
  bool wasSet = false;    // and what it held before
  std::string before;
};

// The session bus Qt is to connect to: the one named or the user's, else none.
[[nodiscard]] SessionBusForStart NameSessionBusForStart();
void RestoreSessionBusName(const SessionBusForStart& bus);

#!/usr/bin/env bash
# Runs the reader's real window under an X server of its own (with_xvfb.sh),
# on a private D-Bus session with the AT-SPI bus and registry, and reads it
# with a small AT-SPI client (atspi_client.py) as a screen reader would.
# Argument: the reader. Exit 77 (skipped) with a message when AT-SPI cannot
# start here.
set -u
reader=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
skip() { echo "SKIPPED: $*"; exit 77; }
[ -x "$launcher" ] || skip "at-spi-bus-launcher is missing (at-spi2-core)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (dbus)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (python3-pyatspi)"

# The rest runs on a D-Bus session of its own, in a scratch folder.
if [ -z "${ATSPI_FOLDER:-}" ]; then
  ATSPI_FOLDER=$(mktemp -d /tmp/tamrivel-atspi-XXXXXX)
  export ATSPI_FOLDER
  dbus-run-session -- "$0" "$@"
  status=$?
  rm -rf "$ATSPI_FOLDER"
  exit "$status"
fi
folder=$ATSPI_FOLDER
mkdir -p "$folder/runtime" && chmod 700 "$folder/runtime"
export XDG_RUNTIME_DIR=$folder/runtime
# The AT-SPI bus, as a desktop starts it, with screen reading on.
# Its settings stay in memory: nothing of this run reaches the user's dconf.
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >"$folder/launcher.log" 2>&1 &
launcher_pid=$!
# Asked whether the bus has its owner yet, not for the bus itself, which
# would start a second launcher through D-Bus activation.
owned() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
for _ in $(seq 200); do
  owned && break
  kill -0 "$launcher_pid" 2>/dev/null || break
  sleep 0.05
done
owned || { kill "$launcher_pid" 2>/dev/null; skip "the AT-SPI bus did not start: $(cat "$folder/launcher.log")"; }
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
  skip "the AT-SPI bus refused screen reading"

. "$here/reader_window.sh"
store_reading_font "$folder"
ASAN_OPTIONS=detect_leaks=0 "$reader" --config "$folder" --size 480x640 >"$folder/reader.log" 2>&1 &
reader_pid=$!
window=$(main_window 600)
status=1
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null
  timeout 60 /usr/bin/python3 "$here/atspi_client.py" "$window"
  status=$?
  xdotool key --window "$window" ctrl+q
else
  echo "no window appeared"
fi
for _ in $(seq 100); do kill -0 "$reader_pid" 2>/dev/null || break; sleep 0.05; done
kill "$reader_pid" 2>/dev/null
kill "$launcher_pid" 2>/dev/null
[ "$status" -eq 0 ] || cat "$folder/reader.log"
exit "$status"

#!/usr/bin/env bash
# Reads the reader with Orca as a person would, on a screen and buses of its
# own, and prints what Orca said: its debug log's "SPEECH OUTPUT" lines and
# what Say All read. Speech goes through speech-dispatcher and espeak-ng into
# libao's null output, so nothing is heard and nothing needs a sound card.
# A check by hand, not a test: it needs orca, openbox, speech-dispatcher and
# espeak-ng (apt-get install orca openbox speech-dispatcher-espeak-ng), which
# `make test` does not install.
#
#   scripts/orca-speech-log.sh build/release/app/tamrivel [folder]
#
# The folder (a new one under /tmp by default) keeps Orca's whole log.
set -u
reader=$(realpath "$1")
folder=${2:-$(mktemp -d /tmp/tamrivel-orca-XXXXXX)}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ORCA_LOG_INNER:-}" ]; then
  ORCA_LOG_INNER=1 exec "$here/../tests/qt/with_xvfb.sh" dbus-run-session -- "$0" "$reader" "$folder"
fi
. "$here/../tests/qt/reader_window.sh"
mkdir -p "$folder/runtime" "$folder/orca" "$folder/config" "$folder/home/.config/speech-dispatcher"
chmod 700 "$folder/runtime"
export XDG_RUNTIME_DIR=$folder/runtime HOME=$folder/home GSETTINGS_BACKEND=memory
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "he"
CONF
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/launcher.log" 2>&1 &
pids=($!)
sleep 1
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
# A window manager, so that windows are activated and Orca follows the focus.
openbox >"$folder/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5
orca --replace --disable braille --disable main-window --disable splash-window --user-prefs "$folder/orca" \
  --debug-file "$folder/orca.log" >"$folder/orca.out" 2>&1 &
pids+=($!)
sleep 4
store_reading_font "$folder/config"
"$reader" --config "$folder/config" --size 480x640 >"$folder/reader.log" 2>&1 &
pids+=($!)
window=$(main_window 200)
[ -n "$window" ] || { echo "no window appeared"; kill "${pids[@]}"; exit 1; }
xdotool windowactivate --sync "$window"
sleep 3
step() { echo "== $1" >>"$folder/steps"; shift; xdotool "$@"; sleep 2; }
step "Say All (KP+), stopped by Ctrl after 5 s" key KP_Add
sleep 3
step "stop" key Control_L
step "flat review: the current line (KP8)" key KP_Up
step "flat review: the next line (KP9)" key KP_Page_Up
step "Page Down" key Next
step "F6" key F6
step "Copy" key ctrl+c
step "Search" key alt+F3
step "typing shalom" type --delay 300 'שלום'
step "Enter" key Return
step "the index" key ctrl+d
step "Home" key Home
step "Left: close" key Left
step "Right: open" key Right
step "Escape" key Escape
step "Search again" key alt+F3
step "typing four final tsadis" type --delay 300 'ץץץץ'
step "Enter: Not Found!" key Return
step "Enter" key Return
step "Escape" key Escape
xdotool key ctrl+q
sleep 1
kill "${pids[@]}" 2>/dev/null
grep -a -E "SPEECH OUTPUT|DEFAULT SAY ALL" "$folder/orca.log" | cut -c1-160
echo "Orca's log: $folder/orca.log"

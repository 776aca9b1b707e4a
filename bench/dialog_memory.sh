#!/usr/bin/env bash
# The reader's memory (RssAnon) in its Qt window while each dialog is opened
# and closed again and again: About (F1, Escape), Choose Font (Ctrl+F, Escape)
# and Choose Section (Ctrl+D, Escape). Each dialog is opened 10 times first, so
# that what Qt makes once is made, then 100 times more; the growth over those
# 100 is what a closed dialog leaves behind.
#
#   bench/dialog_memory.sh          # under a private Xvfb when there is no DISPLAY
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release

if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/qt/with_xvfb.sh" "$0" "$@"
fi
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF >/dev/null
cmake --build "$build" --target tamrivel >/dev/null

work=$(mktemp -d /tmp/tamrivel-dialog-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]' '"FontName"="David CLM"' \
  >"$work/registry.reg"
XDG_RUNTIME_DIR=$work "$build/app/tamrivel" --config "$work" >"$work/log" 2>&1 &
pid=$!
. "$root/bench/window_probe.sh"
window=$(window_of "$pid" '^Tamrivel')
xdotool windowfocus "$window"
sleep 0.5
# Opens the dialog with `key` and closes it with Escape, `times` times.
cycle() {
  local key=$1 times=$2
  for _ in $(seq "$times"); do
    xdotool key "$key"
    sleep 0.15
    xdotool key Escape
    sleep 0.1
  done
  sleep 0.5
}

for key in ${DIALOG_KEYS:-F1 ctrl+f ctrl+d}; do
  cycle "$key" 10
  before=$(rss_anon "$pid")
  cycle "$key" 100
  after=$(rss_anon "$pid")
  echo "$key: RssAnon $before kB after 10 openings, $after kB after 100 more ($((after - before)) kB)"
done
xdotool windowfocus "$window" key ctrl+q
wait "$pid" || true

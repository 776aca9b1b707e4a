#!/usr/bin/env bash
# The reader's own memory (RssAnon) in its Qt window, at the default size and at
# 1920 x 1080, after paging through the first lesson; beside it, in the same
# run, the minimal Qt window of bench/startup/minimal_window.cpp (kept open) as
# the floor that Qt alone takes.
#
#   bench/memory.sh          # under a private Xvfb when there is no DISPLAY
#   MEMORY_NIGHT=1 bench/memory.sh   # the reader in night colours
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release

if [ -z "${DISPLAY:-}" ]; then
  XVFB_SCREEN=2048x1280x24 exec "$root/tests/qt/with_xvfb.sh" "$0" "$@"
fi
# The release build, with the benchmarks' programs (the minimal window) turned on.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_BENCH=ON >/dev/null
cmake --build "$build" --target tamrivel minimal_window >/dev/null

work=$(mktemp -d /tmp/tamrivel-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT

. "$root/bench/window_probe.sh"

# The reader at a size: open, page down through the first lesson, measure, quit.
reader_at() {
  local folder pid window
  folder=$(mktemp -d "$work/run-XXXXXX")
  # A font already chosen, so that no first-run font dialog takes the keys.
  {
    printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]' '"FontName"="David CLM"'
    [ -z "${MEMORY_NIGHT:-}" ] || echo '"NightColours"=dword:00000001'
  } >"$folder/registry.reg"
  XDG_RUNTIME_DIR=$folder "$build/app/tamrivel" --config "$folder" --size "$1" >"$folder/log" 2>&1 &
  pid=$!
  window=$(window_of "$pid" '^Tamrivel')
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  for _ in $(seq 40); do xdotool key Next; done
  sleep 1
  echo "reader $1: RssAnon $(rss_anon "$pid") kB"
  xdotool key ctrl+q
  wait "$pid" || { echo "the reader failed:" >&2; cat "$folder/log" >&2; }
}

# The minimal window, left open after its first frame.
minimal() {
  local pid
  "$build/bench/minimal_window" --stay >/dev/null 2>&1 &
  pid=$!
  window_of "$pid" '^minimal$' >/dev/null
  sleep 0.5
  echo "minimal window 240x294: RssAnon $(rss_anon "$pid") kB"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

minimal
reader_at 240x294
reader_at 1920x1080

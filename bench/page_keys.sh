#!/usr/bin/env bash
# CPU of the reader per Page Down / Page Up: in its real Qt window (under
# Xvfb, X11 with shared memory) and headless, the same keys at the same client
# size, interleaved round by round so that a drift of the shared machine falls
# on both. Each key scrolls: they alternate from the top of the first lesson.
# Two ways: keys back to back, and keys 20 ms apart (caches cold between keys).
# Both runs follow the text (the lower pane goes to the note of the place, as
# on the desktop by default; headless it is off by default), so both do the
# same work for a key.
#
# Window: the CPU time of all the reader's threads (/proc/PID/task/*/schedstat)
# from before the first key to after the last has been painted. Headless: the
# process's CPU (bash's `time`) with the keys less a run without them.
#
#   bench/page_keys.sh [KEYS] [ROUNDS]   # default 300 keys, 3 rounds
#   PAGE_SIZE=1920x1000 (default), PAGE_NIGHT=1 for night colours, PAGE_GAPS="20" one way only
#   PAGE_NIGHT=both: day and night colours in turn, round by round, and the
#   night figures against the day's of the same run
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
keys=${1:-300}
rounds=${2:-3}
size=${PAGE_SIZE:-1920x1000}

. "$root/bench/window_probe.sh"
on_display "$0" "$@"
[ -n "${BUILD:-}" ] || cmake --build "$build" --target tamrivel >/dev/null

work=$(mktemp -d /tmp/tamrivel-page-keys-XXXXXX)
trap 'rm -rf "$work"' EXIT
reader=$build/app/tamrivel

# The palette of the runs: 1 for night colours (set by night_runs below).
night=${PAGE_NIGHT:+1}

settings() {
  reader_folder "$work" '"FollowText"=dword:00000001' ${night:+'"NightColours"=dword:00000001'}
}

# Microseconds of CPU per key in the window, keys `$1` ms apart.
window_run() {
  local folder pid before after
  folder=$(settings)
  XDG_RUNTIME_DIR=$folder "$reader" --config "$folder" --size "$size" >"$folder/log" 2>&1 &
  pid=$!
  focus_window "$(window_of "$pid" '^Tamrivel')"
  sleep 1
  before=$(cpu_ns "$pid")
  page_down_up "$keys" "$1"
  after=$(cpu_ns "$pid")
  quit_reader "$pid" "$folder"
  # What the half second of waiting costs an idle window is left in: a few µs.
  echo $(((after - before) / 1000 / keys))
}

# Milliseconds of CPU of a headless run with the inputs given.
headless_cpu() {
  local folder TIMEFORMAT='%3U %3S' t
  folder=$(settings)
  t=$( { time "$reader" --headless --config "$folder" --size "$size" ${1:+--do "$1"} >/dev/null 2>&1; } 2>&1)
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d\n", (a[1] + a[2]) * 1000 }'
}

headless_run() {
  local list="" i none some
  for ((i = 0; i < keys; i += 2)); do
    if [ "$1" -gt 0 ]; then list+="key:34,wait:$1,key:33,wait:$1,"; else list+="key:34,key:33,"; fi
  done
  none=$(headless_cpu "")
  some=$(headless_cpu "${list%,}")
  echo $(((some - none) * 1000 / keys))
}

if [ "${PAGE_NIGHT:-}" = both ]; then
  for gap in ${PAGE_GAPS:-0 20}; do
    for file in day night dayh nighth; do : >"$work/$file"; done
    for ((r = 0; r < rounds; ++r)); do
      night="" window_run "$gap" >>"$work/day"
      night=1 window_run "$gap" >>"$work/night"
      night="" headless_run "$gap" >>"$work/dayh"
      night=1 headless_run "$gap" >>"$work/nighth"
    done
    d=$(median <"$work/day") n=$(median <"$work/night") dh=$(median <"$work/dayh") nh=$(median <"$work/nighth")
    echo "keys ${gap} ms apart at $size: window day $d us, night $n us a key: night $(ratio "$n" "$d")x day;" \
      "headless day $dh us, night $nh us: $(ratio "$nh" "$dh")x" \
      "(window day: $(tr '\n' ' ' <"$work/day"); night: $(tr '\n' ' ' <"$work/night"))"
  done
  exit 0
fi

for gap in ${PAGE_GAPS:-0 20}; do
  : >"$work/window" >"$work/headless"
  for ((r = 0; r < rounds; ++r)); do
    window_run "$gap" >>"$work/window"
    headless_run "$gap" >>"$work/headless"
  done
  w=$(median <"$work/window")
  h=$(median <"$work/headless")
  echo "keys ${gap} ms apart at $size${PAGE_NIGHT:+ (night)}: window $w us a key, headless $h us a key," \
    "ratio $(ratio "$w" "$h" 1)" \
    "(window runs: $(tr '\n' ' ' <"$work/window"); headless: $(tr '\n' ' ' <"$work/headless"))"
done

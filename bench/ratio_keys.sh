#!/usr/bin/env bash
# Page Down / Page Up in the reader's real Qt window (under Xvfb, X11 with
# shared memory) at a device pixel ratio of 2 against 1, on the same device
# pixels: 960 x 500 at ratio 2 (QT_SCALE_FACTOR=2) and 1920 x 1000 at ratio 1.
# For each: the CPU time of all the reader's threads per key
# (/proc/PID/task/*/schedstat), keys 20 ms apart and back to back, 300
# alternating keys from the top of the first lesson, and the reader's RssAnon
# after them, with whether the window draws straight into Qt's store (the
# surface then holds no pixels of its own: RssAnon stays within a few MiB of
# ratio 1's instead of growing by a device-sized surface, 7.3 MiB). Rounds
# alternate the ratios; medians are printed with every run.
#
#   bench/ratio_keys.sh [KEYS] [ROUNDS]   # default 300 keys, 3 rounds
#   BUILD=dir: the reader of another build (dir/app/tamrivel)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
keys=${1:-300}
rounds=${2:-3}

. "$root/bench/window_probe.sh"
on_display "$0" "$@"
[ -n "${BUILD:-}" ] || cmake --build "$build" --target tamrivel >/dev/null

work=$(mktemp -d /tmp/tamrivel-ratio-keys-XXXXXX)
trap 'rm -rf "$work"' EXIT
reader=$build/app/tamrivel

# "<us a key> <RssAnon kB>" of a window at ratio $1, size $2, keys $3 ms apart.
ratio_run() {
  local folder pid before after rss
  folder=$(reader_folder "$work" '"FollowText"=dword:00000001')
  QT_SCALE_FACTOR=$1 XDG_RUNTIME_DIR=$folder "$reader" --config "$folder" --size "$2" >"$folder/log" 2>&1 &
  pid=$!
  focus_window "$(window_of "$pid" '^Tamrivel')"
  sleep 1
  before=$(cpu_ns "$pid")
  page_down_up "$keys" "$3"
  after=$(cpu_ns "$pid")
  rss=$(rss_anon "$pid")
  quit_reader "$pid" "$folder"
  echo "$(((after - before) / 1000 / keys)) $rss"
}

for gap in ${RATIO_GAPS:-20 0}; do
  : >"$work/one"
  : >"$work/two"
  for ((r = 0; r < rounds; ++r)); do
    ratio_run 1 1920x1000 "$gap" >>"$work/one"
    ratio_run 2 960x500 "$gap" >>"$work/two"
  done
  o=$(cut -d' ' -f1 "$work/one" | median)
  t=$(cut -d' ' -f1 "$work/two" | median)
  om=$(cut -d' ' -f2 "$work/one" | median)
  tm=$(cut -d' ' -f2 "$work/two" | median)
  echo "keys $gap ms apart, 1920x1000 device pixels: ratio 2 $t us a key, ratio 1 $o us a key," \
    "ratio $(ratio "$t" "$o");" \
    "RssAnon ratio 2 $tm kB, ratio 1 $om kB" \
    "(ratio 2 runs: $(cut -d' ' -f1 "$work/two" | tr '\n' ' '); ratio 1: $(cut -d' ' -f1 "$work/one" | tr '\n' ' '))"
done

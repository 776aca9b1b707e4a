#!/usr/bin/env bash
# The reader's own memory (RssAnon) in its Qt window before and after many live
# resizes: open at a size, page a little, measure; resize the window N times
# (200 unless given) through sizes from small to large, back to the first size,
# measure again. What a size needed should be given back with it, so the two
# figures should be close.
#
#   bench/resize_memory.sh [resizes]   # under a private Xvfb when there is no DISPLAY
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
resizes=${1:-200}

. "$root/bench/window_probe.sh"
on_display "$0" "$@"
[ -n "${BUILD:-}" ] || cmake --build "$build" --target tamrivel >/dev/null

work=$(mktemp -d /tmp/tamrivel-resize-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT

folder=$(reader_folder "$work")
XDG_RUNTIME_DIR=$folder "$build/app/tamrivel" --config "$folder" --size 1280x800 >"$folder/log" 2>&1 &
pid=$!
window=$(window_of "$pid" '^Tamrivel')
focus_window "$window"
sleep 0.5
for _ in $(seq 10); do xdotool key Next; done
# One resize and back first, so that what the first resize sets up once (and
# keeps for good) is counted before, not as growth.
xdotool windowsize "$window" 1000 700; sleep 0.3
xdotool windowsize "$window" 1280 800; sleep 1
before=$(rss_anon "$pid")
resize_through "$window" "$resizes"
sleep 1.5
after=$(rss_anon "$pid")
echo "RssAnon at 1280x800 before $resizes resizes: $before kB; after: $after kB; grown by $((after - before)) kB"
quit_reader "$pid" "$folder"

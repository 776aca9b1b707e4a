#!/usr/bin/env bash
# The first open of the reader's Choose Font (Ctrl+F) in its real Qt window
# against Qt's own font dialog opened the same way from the minimal Qt window
# (bench/startup/minimal_window.cpp --font-dialog), each in a fresh process,
# run in turn so that a drift of the shared machine falls on both. For each:
# the wall time from the key to the dialog's window being mapped (polled with
# xdotool, a few ms of granularity), and the CPU the process spent from the
# key until the dialog had settled (half a second after it showed).
#
#   bench/font_dialog_window.sh [RUNS]   # default 5; under a private Xvfb when there is no DISPLAY
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
runs=${1:-5}

. "$root/bench/window_probe.sh"
on_display "$0" "$@"
if [ -z "${BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_BENCH=ON >/dev/null
  cmake --build "$build" --target tamrivel minimal_window >/dev/null
fi

work=$(mktemp -d /tmp/tamrivel-font-dialog-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Polled every 2 ms: the wall time to the dialog is measured by it.
window_soon() { window_of "$1" "$2" "${3:-400}" 0.002; }

# Opens the dialog titled `$2` in the running process `$1`; prints "wall-ms cpu-ms".
open_dialog() {
  local pid=$1 title=$2 window start end before after
  window=$(xdotool search --pid "$pid" --onlyvisible --name "$3" | head -1)
  focus_window "$window"
  sleep 1
  before=$(cpu_ns "$pid")
  start=$(date +%s%N)
  xdotool key ctrl+f
  window_soon "$pid" "$title" 4000 >/dev/null
  end=$(date +%s%N)
  sleep 0.5
  after=$(cpu_ns "$pid")
  awk -v w=$((end - start)) -v c=$((after - before)) 'BEGIN { printf "%.1f %.1f\n", w / 1e6, c / 1e6 }'
}

reader_run() {
  local folder pid
  folder=$(reader_folder "$work")
  XDG_RUNTIME_DIR=$folder "$build/app/tamrivel" --config "$folder" --size 480x640 >"$folder/log" 2>&1 &
  pid=$!
  window_soon "$pid" '^Tamrivel' >/dev/null
  open_dialog "$pid" '^Choose Font' '^Tamrivel'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

qt_run() {
  local pid
  "$build/bench/minimal_window" --font-dialog --size 480x640 >/dev/null 2>&1 &
  pid=$!
  window_soon "$pid" '^minimal$' >/dev/null
  open_dialog "$pid" '^Select Font' '^minimal$'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "font families: $(fc-list : family | sort -u | wc -l)"
: >"$work/reader" >"$work/qt"
for ((r = 0; r < runs; ++r)); do
  qt_run >>"$work/qt"
  reader_run >>"$work/reader"
done
for what in wall cpu; do
  col=$([ $what = wall ] && echo 1 || echo 2)
  rw=$(awk -v c=$col '{ print $c }' "$work/reader" | median)
  qw=$(awk -v c=$col '{ print $c }' "$work/qt" | median)
  echo "first open, $what ms (median of $runs): Choose Font $rw, Qt's font dialog $qw," \
    "ratio $(ratio "$rw" "$qw")"
done
echo "runs (wall cpu): Choose Font: $(tr '\n' ';' <"$work/reader") Qt: $(tr '\n' ';' <"$work/qt")"

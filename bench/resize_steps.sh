#!/usr/bin/env bash
# CPU per live-resize step: the reader's Qt window against a minimal Qt 6
# window (bench/startup/minimal_window.cpp, which fills its window and paints
# one line of Hebrew at every size), under Xvfb (X11 with shared memory). Each
# round starts both in turn at 1280 x 800 and resizes each window through the
# same sizes, from 700 x 500 to 1999 x 1199, 20 ms apart (each step painted),
# then back; the CPU time of all the process's threads
# (/proc/PID/task/*/schedstat) over the steps, less nothing (an idle window
# costs a few microseconds in the half second after), divided by the steps.
# Rounds alternate the two programs so that a drift of the shared machine
# falls on both; the medians and their ratio are printed with every run.
#
#   bench/resize_steps.sh [STEPS] [ROUNDS]   # default 200 steps, 3 rounds
#   BUILD=dir: the programs of another build (dir/app/tamrivel, dir/bench/minimal_window)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
steps=${1:-200}
rounds=${2:-3}

. "$root/bench/window_probe.sh"
on_display "$0" "$@"
if [ -z "${BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_BENCH=ON >/dev/null
  cmake --build "$build" --target tamrivel minimal_window >/dev/null
fi

work=$(mktemp -d /tmp/tamrivel-resize-steps-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Microseconds of CPU per resize step of the program started by "$@",
# whose window's name matches $1.
steps_run() {
  local name=$1 folder pid window before after
  shift
  folder=$(reader_folder "$work")
  XDG_RUNTIME_DIR=$folder "$@" --config "$folder" --size 1280x800 >"$folder/log" 2>&1 &
  pid=$!
  window=$(window_of "$pid" "$name")
  sleep 1
  before=$(cpu_ns "$pid")
  resize_through "$window" "$steps"
  sleep 0.5
  after=$(cpu_ns "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((after - before) / 1000 / (steps + 1)))
}

: >"$work/reader"
: >"$work/minimal"
for ((r = 0; r < rounds; ++r)); do
  steps_run '^minimal$' "$build/bench/minimal_window" --stay >>"$work/minimal"
  steps_run '^Tamrivel' "$build/app/tamrivel" >>"$work/reader"
done
m=$(median <"$work/minimal")
t=$(median <"$work/reader")
echo "CPU per live-resize step ($steps steps): reader $t us, minimal window $m us," \
  "ratio $(ratio "$t" "$m")" \
  "(reader runs: $(tr '\n' ' ' <"$work/reader"); minimal: $(tr '\n' ' ' <"$work/minimal"))"

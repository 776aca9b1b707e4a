#!/usr/bin/env bash
# Start-up to the first painted page: the reader's Qt window against a minimal
# Qt 6 window that paints one line of Hebrew (bench/startup/minimal_window.cpp),
# both built here in release, run in turn (minimal, reader, minimal, ...) so a
# drift of the shared machine falls on both, seven runs each after one warm-up.
# Prints each run's whole-process wall time and the time to the first frame
# that each program reports, then the medians and their ratios.
#
# Both windows have the same client size, the reader's first size on a desktop.
# The reader starts as it does on every start but the very first: with a reading
# font stored, so its first frame is the page and not the first-run font dialog.
#
#   bench/startup.sh [RUNS]                # under a private Xvfb when there is no DISPLAY
#   STARTUP_CPUS=4-7 bench/startup.sh 15   # both pinned to the same cores (taskset)
#   STARTUP_SIZE=240x294 bench/startup.sh  # another client size for both
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
runs=${1:-7}
size=${STARTUP_SIZE:-480x640}
pin=()
[ -z "${STARTUP_CPUS:-}" ] || pin=(taskset -c "$STARTUP_CPUS")

if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/qt/with_xvfb.sh" "$0" "$@"
fi

# The release build, with the benchmarks' programs (the minimal window) turned on.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_BENCH=ON >/dev/null
cmake --build "$build" --target tamrivel minimal_window >/dev/null

work=$(mktemp -d /tmp/tamrivel-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT

# One run: "<wall ms> <first-frame ms>". A fresh settings folder and socket
# folder each time, so every run of the reader is a first copy.
run_once() {
  local folder
  folder=$(mktemp -d "$work/run-XXXXXX")
  local start end frame
  start=$(date +%s%N)
  frame=$(XDG_RUNTIME_DIR=$folder "$@" 2>/dev/null | sed -n 's/^startup-time: \([0-9.]*\) ms$/\1/p')
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) ${frame:-0}"
}

mkdir "$work/config"
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]' \
  '"FontName"="David CLM"' >"$work/config/registry.reg"
reader=("${pin[@]}" "$build/app/tamrivel" --startup-time --config "$work/config" --size "$size")
minimal=("${pin[@]}" "$build/bench/minimal_window" --size "$size")

run_once "${minimal[@]}" >/dev/null
run_once "${reader[@]}" >/dev/null
: >"$work/minimal"
: >"$work/reader"
for ((i = 0; i < runs; i++)); do
  run_once "${minimal[@]}" >>"$work/minimal"
  run_once "${reader[@]}" >>"$work/reader"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }

echo "client size $size${STARTUP_CPUS:+, pinned to CPUs $STARTUP_CPUS}"
printf '%-8s %10s %18s\n' "" "wall (ms)" "first frame (ms)"
for name in minimal reader; do
  awk -v name="$name" '{ printf "%-8s %10.1f %18.1f\n", name, $1 / 1000, $2 }' "$work/$name"
done
mw=$(column_median "$work/minimal" 1)
rw=$(column_median "$work/reader" 1)
mf=$(column_median "$work/minimal" 2)
rf=$(column_median "$work/reader" 2)
awk -v mw="$mw" -v rw="$rw" -v mf="$mf" -v rf="$rf" 'BEGIN {
  printf "medians: minimal %.1f ms wall, %.1f ms to the frame; reader %.1f ms wall, %.1f ms to the frame\n",
    mw / 1000, mf, rw / 1000, rf
  printf "reader / minimal: %.2f wall, %.2f to the first frame\n", rw / mw, rf / mf
}'

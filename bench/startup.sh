#!/usr/bin/env bash
# Start-up to the first painted page: the reader's Qt window against a minimal
# Qt 6 window that paints one line of Hebrew (bench/startup/minimal_window.cpp),
# both built here in release, run in turn (minimal, reader, minimal, ...) so a
# drift of the shared machine falls on both, seven runs each after one warm-up.
# Prints each run's whole-process wall time, the time to the first frame
# that each program reports, and the time to the first painted frame measured
# from outside (bench/startup/first_paint_probe.cpp: from its fork of the
# program, the loader included, until the X server holds ink in the program's
# window; a run of its own, in turn with the others), then the medians and
# their ratios.
#
# Both windows have the same client size, the reader's first size on a desktop.
# The reader starts as it does on every start but the very first: with a reading
# font stored, so its first frame is the page and not the first-run font dialog.
#
#   bench/startup.sh [RUNS]                # under a private Xvfb when there is no DISPLAY
#   STARTUP_CPUS=4-7 bench/startup.sh 15   # both pinned to the same cores (taskset)
#   STARTUP_SIZE=240x294 bench/startup.sh  # another client size for both
#   BUILD=dir bench/startup.sh             # the programs of another build as they are
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
runs=${1:-7}
size=${STARTUP_SIZE:-480x640}
pin=()
[ -z "${STARTUP_CPUS:-}" ] || pin=(taskset -c "$STARTUP_CPUS")

if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/qt/with_xvfb.sh" "$0" "$@"
fi

# The release build, with the benchmarks' programs (the minimal window) turned on.
if [ -z "${BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_BENCH=ON >/dev/null
  cmake --build "$build" --target tamrivel minimal_window first_paint_probe >/dev/null
fi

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

# One run through the probe: "<ms to the first painted frame on the X server>".
probe_once() {
  local folder
  folder=$(mktemp -d "$work/run-XXXXXX")
  XDG_RUNTIME_DIR=$folder "$build/bench/first_paint_probe" "$@" 2>/dev/null |
    sed -n 's/^first-painted: \([0-9.]*\) ms$/\1/p'
}

mkdir "$work/config"
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]' \
  '"FontName"="David CLM"' >"$work/config/registry.reg"
reader=("${pin[@]}" "$build/app/tamrivel" --startup-time --config "$work/config" --size "$size")
minimal=("${pin[@]}" "$build/bench/minimal_window" --size "$size")
# Through the probe both stay open until it has seen their frame.
probed_reader=("${pin[@]}" "$build/app/tamrivel" --config "$work/config" --size "$size")
probed_minimal=("${pin[@]}" "$build/bench/minimal_window" --stay --size "$size")

run_once "${minimal[@]}" >/dev/null
run_once "${reader[@]}" >/dev/null
: >"$work/minimal"
: >"$work/reader"
: >"$work/minimal-x"
: >"$work/reader-x"
for ((i = 0; i < runs; i++)); do
  run_once "${minimal[@]}" >>"$work/minimal"
  run_once "${reader[@]}" >>"$work/reader"
  probe_once "${probed_minimal[@]}" >>"$work/minimal-x"
  probe_once "${probed_reader[@]}" >>"$work/reader-x"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }

echo "client size $size${STARTUP_CPUS:+, pinned to CPUs $STARTUP_CPUS}"
printf '%-8s %10s %18s %22s\n' "" "wall (ms)" "first frame (ms)" "painted, on X (ms)"
for name in minimal reader; do
  paste -d' ' "$work/$name" "$work/$name-x" |
    awk -v name="$name" '{ printf "%-8s %10.1f %18.1f %22.1f\n", name, $1 / 1000, $2, $3 }'
done
mw=$(column_median "$work/minimal" 1)
rw=$(column_median "$work/reader" 1)
mf=$(column_median "$work/minimal" 2)
rf=$(column_median "$work/reader" 2)
mx=$(median <"$work/minimal-x")
rx=$(median <"$work/reader-x")
awk -v mw="$mw" -v rw="$rw" -v mf="$mf" -v rf="$rf" -v mx="$mx" -v rx="$rx" 'BEGIN {
  printf "medians: minimal %.1f ms wall, %.1f ms to the frame, %.1f ms painted on X; reader %.1f ms wall, %.1f ms to the frame, %.1f ms painted on X\n",
    mw / 1000, mf, mx, rw / 1000, rf, rx
  printf "reader / minimal: %.2f wall, %.2f to the first frame, %.2f to the first painted frame on X\n",
    rw / mw, rf / mf, rx / mx
}'

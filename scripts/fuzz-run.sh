#!/usr/bin/env bash
# Runs each fuzz target in build/fuzz for the given seconds, one after another,
# from a working copy of its seed corpus (fuzz/corpus/<name>, new inputs stay in
# build/fuzz/corpus/<name>), and prints its executions and any crash.
# Usage: scripts/fuzz-run.sh SECONDS [target ...]; RUNS=N also stops a target
# after N executions; FUZZ_DIR=DIR runs the targets built in DIR (build/fuzz).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds}
shift
build=${FUZZ_DIR:-build/fuzz}
dir=$build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$dir"/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
# Targets that write files (the settings file) run far faster on a tmpfs.
[ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$build/corpus/$name
  artifacts=$build/crashes/$name/
  mkdir -p "$work" "$artifacts"
  [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null
  limit=()
  [ -n "${RUNS:-}" ] && limit=(-runs="$RUNS")
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  log=$build/$name.log
  "$dir/$target" "$work" "${dict[@]}" "${limit[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1
  code=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $code -eq 0 ]; then
    echo "$target: ${runs:-?} executions, no crash"
  else
    failed=1
    echo "$target: CRASH after ${runs:-?} executions (exit $code); see $log and $artifacts"
    grep -m1 -A3 'ERROR:\|==ERROR\|deadly signal' "$log" || true
  fi
done
exit $failed

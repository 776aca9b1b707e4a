#!/usr/bin/env bash
# Runs inside xvfb-run: starts the reader's real window, drives it as a person
# would with xdotool, and ends it with Ctrl+Q. Arguments: the reader, its
# settings folder, the screenshot path, then the inputs (xdotool words, or
# "click:X:Y" for a click in the window, "second" to start a second copy, whose
# exit code goes to $config/second.rc, "term" to end the reader with SIGTERM
# instead of Ctrl+Q). Exit 0 when the reader ended itself.
set -u
reader=$1 config=$2 shot=$3
shift 3
"$reader" --config "$config" --screenshot "$shot" >"$config/reader.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Tamrivel \(Oskendal\)$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window appeared" >&2
  kill "$pid" 2>/dev/null
  exit 3
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
terminate=""
for input in "$@"; do
  case "$input" in
    click:*)
      IFS=: read -r _ x y <<<"$input"
      xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
    second)
      timeout 20 "$reader" --config "$config" >>"$config/reader.log" 2>&1
      echo $? >"$config/second.rc" ;;
    term) terminate=1 ;;
    *) xdotool key "$input" ;;
  esac
  sleep 0.3
done
if [ -n "${terminate:-}" ]; then kill -TERM "$pid"; else xdotool key ctrl+q; fi
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the reader did not end" >&2
  kill -9 "$pid"
  exit 4
fi
wait "$pid"

#!/usr/bin/env bash
# The reader in a real Qt window under Xvfb, driven as a person would drive it:
# Right (next chapter), a click on the tool bar's "Next Article" button, Page Down
# twice, then Ctrl+Q. The settings file must then hold the lesson and the top line
# those inputs made: lesson 5, at the top line the same inputs give the headless
# reader, and the screenshot of the window must exist.
#
#   tests/xvfb/reader_window_test.sh build/test/app/tamrivel /tmp/out
set -euo pipefail

reader=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export ASAN_OPTIONS=detect_leaks=0

if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$reader" "$out"
fi

config="$work/config"
# Where the "Next Article" button lies in the window (see the comment below).
NEXT_BUTTON_X=${NEXT_BUTTON_X:-0}
NEXT_BUTTON_Y=${NEXT_BUTTON_Y:-12}
shot="$out/reader-window.png"
rm -f "$shot"
"$reader" --config "$config" --screenshot "$shot" >"$out/reader.log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  kill "$pid" 2>/dev/null || true
  cat "$out/reader.log" >&2 || true
  exit 1
}

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Tamrivel \(Oskendal\)$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the reader ended before its window showed"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

# No window manager runs: the keyboard goes to the window under the pointer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.5
xdotool key Right
sleep 0.3
# The command bar at the top: two menu buttons (56 wide), then the six tool
# buttons (22 wide) in order; the third is "Next Article".
xdotool mousemove --sync $((X + NEXT_BUTTON_X)) $((Y + NEXT_BUTTON_Y)) click 1
sleep 0.3
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key Next
sleep 0.3
xdotool key Next
sleep 0.3
# Close the window as its user would: Ctrl+Q, the key the Exit item shows.
xdotool key ctrl+q

for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the reader did not end"
wait "$pid" || fail "the reader's exit code was $?"

registry="$config/Brindlewood/registry.reg"
[ -f "$registry" ] || fail "no settings file at $registry"
cp "$registry" "$out/registry.reg"
number() {
  local hex
  hex=$(tr -d '\r' <"$registry" | sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\)$/\1/p" | head -n 1)
  [ -n "$hex" ] || fail "no value $1 in the settings file"
  echo $((16#$hex))
}
lesson=$(number Lesson)
position=$(number LastPosition)

# The same inputs on the headless platform, in a window of the same size.
registry="$work/headless/Brindlewood/registry.reg"
"$reader" --headless --config "$work/headless" --size "${WIDTH}x${HEIGHT}" \
  --do key:39,cmd:109,key:34,key:34 >>"$out/reader.log" 2>&1 || fail "the headless run failed"
expected=$(number LastPosition)

echo "lesson $lesson, top line $position (headless: $expected)"
[ "$lesson" = 5 ] || fail "lesson $lesson, expected 5"
[ "$position" = "$expected" ] || fail "top line $position, expected $expected"
[ -s "$shot" ] || fail "no screenshot at $shot"
echo "PASS (screenshot $shot)"

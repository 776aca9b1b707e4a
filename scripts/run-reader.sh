#!/usr/bin/env bash
# Starts the reader built in $1: its window on a display; without one, a
# headless run that writes the start screen as PNG and prints where it is.
set -euo pipefail
build=$1
shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/tamrivel" "$@"
fi
shot="$(cd "$build" && pwd)/screenshot.png"
"$build/app/tamrivel" --headless --screenshot "$shot" "$@"
echo "No display: the reader ran headless and wrote $shot"

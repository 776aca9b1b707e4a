#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb (screen XVFB_SCREEN, else
# 1280x1024x24), then stops the server.
# The server chooses a free display number itself (-displayfd) and holds it
# from the start, so runs side by side never race for the same number.
# -noreset: the server does not reset when its last client leaves, so a client
# that connects at that moment is not refused.
set -u
folder=$(mktemp -d /tmp/tamrivel-xvfb-XXXXXX)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/log" &
server=$!
tries=600
until [ -s "$folder/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ $((tries -= 1)) -le 0 ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$folder"
    exit 125
  fi
  sleep 0.05
done
# Without a session bus named, Qt's accessibility bridge makes the D-Bus library
# start one, forking from the threaded reader: under the address sanitizer the
# child can hang for ever, and the connection's buffers are reported leaked.
# A test that wants a bus starts its own and names it.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
DISPLAY=":$(head -1 "$folder/display")" "$@"
status=$?
# A failed run shows what the server said, in case the server was the cause.
if [ "$status" -ne 0 ] && [ -s "$folder/log" ]; then
  echo "Xvfb log:" >&2
  cat "$folder/log" >&2
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$folder"
exit "$status"

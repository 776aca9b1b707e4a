#!/usr/bin/env bash
# Runs under an X server of its own (with_xvfb.sh): starts the reader's real
# window, drives it as a person would with xdotool, and ends it with Ctrl+Q.
# Arguments: the reader, its settings folder, the screenshot path, then the inputs:
#   xdotool key words (Right, Next, ctrl+q, ...)
#   click:X:Y     a click at X,Y in the window
#   drag:X0:Y0:X1:Y1  the button pressed at X0,Y0, moved in six steps to
#                 X1,Y1 and let go there
#   primary:FILE  the X primary selection's text to FILE
#   menu:X:Y      a click on the bar button at X,Y that opens a menu, waiting
#                 until the menu is shown
#   pick:X:Y      a click at X,Y of the screen (an item of the open menu),
#                 waiting until the menu is gone
#   menukey:KEY   an xdotool key (F10, alt) that opens a menu, waiting until it is shown
#   typekeys:TEXT TEXT typed in one go, fast enough for a list's type-ahead to
#                 take it as one search
#   wheel:X:Y:B   the pointer to X,Y in the window, then mouse button B (4: the
#                 wheel away from the user, 5: towards)
#   ctrlwheel:X:Y:B  the same with Ctrl held
#   size:W:H      resizes the window to W x H
#   move:X:Y      moves the window to X,Y of the screen
#   layout:NAME   the X server's keyboard layout becomes NAME (setxkbmap: il, us)
#   second        start a second copy; its exit code goes to $config/second.rc
#   front         give the keyboard to the window in front (a dialog)
#   mainfocus     give the keyboard back to the main window
#   term          end the reader with SIGTERM instead of Ctrl+Q
#   pause, resume stop the reader (SIGSTOP) and let it go on (SIGCONT): the
#                 inputs between reach it all at once, as on a busy machine
#   kill9         end the reader with SIGKILL: nothing is saved at the end
#   paste:FILE    another program (xclip) takes the clipboard with FILE as its text
#   clip:TYPE:FILE  the clipboard's data of TYPE (text/plain, text/rtf, ...) to FILE
#   dialogclick:X:Y  a click at X,Y of the reader's window in front of the main
#                 window (the open dialog)
#   capture:FILE  what the X screen shows over the window in front (a dialog or
#                 a message box), as an xwd dump to FILE (read by $SCREEN_GRAB)
#   capturemain:FILE  what the X server holds in the main window, as an xwd dump
#   stacking      the titles of the reader's shown windows, the one in front
#                 first, to $config/stacking.log (the X server's order: with no
#                 window manager nobody reparents them)
#   shown:N       waits until N of the reader's windows besides the main window
#                 (dialogs, message boxes, menus) are shown; the count goes to
#                 $config/shown.log
# READER_OPTIONS in the environment: more options for the reader (word split).
# SCREEN_GRAB: the program that reads the screen for capture: (screen_grab).
# DRIVE_AT_ONCE=1: the inputs go in the moment the window is shown, and keys
# follow one another without waiting for the reader, as a person who types
# straight after starting it.
# DRIVE_UNFOCUSED=1: the driver does not give the keyboard to the window first;
# it goes where the reader itself puts it (without a window manager, X gives
# it to the window under the pointer, or to none).
# DRIVE_WINDOW_MANAGER: a window manager (openbox) that frames the windows,
# started before the reader and ended after it.
# Every wait polls with a generous limit, so a loaded machine only runs slower.
# Exit 0 when the reader ended itself.
set -u
reader=$1 config=$2 shot=$3
shift 3
manager=""
if [ -n "${DRIVE_WINDOW_MANAGER:-}" ]; then
  "$DRIVE_WINDOW_MANAGER" >"$config/window-manager.log" 2>&1 &
  manager=$!
  # It has taken the screen once the root names its check window.
  for _ in $(seq 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
# shellcheck disable=SC2086
"$reader" --config "$config" --screenshot "$shot" ${READER_OPTIONS:-} >"$config/reader.log" 2>&1 &
pid=$!

# Polls "$@" every 50 ms until it succeeds; fails after $limit seconds.
limit=60
poll() {
  local tries=$((limit * 20))
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.05
  done
}

main_window() { xdotool search --name '^Tamrivel \(Oskendal\)$' 2>/dev/null | head -1; }
has_window() { window=$(main_window); [ -n "$window" ]; }
# Menus and tool tips are the reader's other shown top-level windows.
popups() {
  xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' 2>/dev/null | grep -vc "^$window\$"
}
popup_shown() { [ "$(popups)" -gt 0 ]; }
no_popup() { [ "$(popups)" -eq 0 ]; }
clipboard_holds() { cmp -s "$1" <(timeout 5 xclip -selection clipboard -o 2>/dev/null); }

# The reader has taken every input so far: the X server has handed the events
# over (a round trip of our own), and the reader's main thread then sleeps
# without using the processor for a while.
idle_samples=0 last_ticks=""
sampled_idle() {
  local stat state ticks
  stat=$(cut -d' ' -f3,14,15 "/proc/$pid/stat" 2>/dev/null) || return 0
  state=${stat%% *}
  ticks=${stat#* }
  if [ "$state" = S ] && [ "$ticks" = "$last_ticks" ]; then
    idle_samples=$((idle_samples + 1))
  else
    idle_samples=0
  fi
  last_ticks=$ticks
  [ "$idle_samples" -ge 6 ]
}
settle() {
  xdotool getmouselocation >/dev/null 2>&1
  idle_samples=0 last_ticks=""
  poll sampled_idle
}

window=""
if ! poll has_window; then
  echo "no window appeared" >&2
  kill "$pid" 2>/dev/null
  exit 3
fi
if [ -z "${DRIVE_UNFOCUSED:-}" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
fi
[ -n "${DRIVE_AT_ONCE:-}" ] || settle
terminate="" paused=""
for input in "$@"; do
  case "$input" in
    click:*)
      IFS=: read -r _ x y <<<"$input"
      xdotool mousemove --window "$window" "$x" "$y" click 1 ;;
    drag:*)
      IFS=: read -r _ x0 y0 x1 y1 <<<"$input"
      xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
      for i in 1 2 3 4 5 6; do
        sleep 0.05
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / 6)) $((y0 + (y1 - y0) * i / 6))
      done
      sleep 0.05
      xdotool mouseup 1 ;;
    primary:*)
      timeout 10 xclip -selection primary -o >"${input#primary:}" 2>/dev/null ||
        echo "no primary selection" >&2
      ;;
    menu:*)
      IFS=: read -r _ x y <<<"$input"
      # On the button first, so that no tool tip stands for the menu.
      xdotool mousemove --window "$window" "$x" "$y"
      poll no_popup || { echo "a popup stays open" >&2; }
      xdotool click 1
      poll popup_shown || { echo "no menu opened" >&2; }
      ;;
    typekeys:*)
      xdotool type --delay 40 "${input#typekeys:}"
      ;;
    menukey:*)
      xdotool key "${input#menukey:}"
      poll popup_shown || { echo "no menu opened" >&2; }
      ;;
    wheel:*)
      IFS=: read -r _ x y b <<<"$input"
      xdotool mousemove --window "$window" "$x" "$y" click "$b" ;;
    ctrlwheel:*)
      IFS=: read -r _ x y b <<<"$input"
      xdotool mousemove --window "$window" "$x" "$y" keydown ctrl click "$b" keyup ctrl ;;
    layout:*) setxkbmap "${input#layout:}" ;;
    move:*)
      IFS=: read -r _ x y <<<"$input"
      xdotool windowmove --sync "$window" "$x" "$y" 2>/dev/null || xdotool windowmove "$window" "$x" "$y" ;;
    size:*)
      IFS=: read -r _ w h <<<"$input"
      xdotool windowsize --sync "$window" "$w" "$h" 2>/dev/null || xdotool windowsize "$window" "$w" "$h" ;;
    pick:*)
      IFS=: read -r _ x y <<<"$input"
      xdotool mousemove "$x" "$y" click 1
      poll no_popup || { echo "the menu stays open" >&2; }
      ;;
    second)
      timeout 60 "$reader" --config "$config" >>"$config/reader.log" 2>&1
      echo $? >"$config/second.rc" ;;
    term) terminate=1 ;;
    pause) kill -STOP "$pid"; paused=1 ;;
    resume) kill -CONT "$pid"; paused="" ;;
    kill9) terminate=9 ;;
    dialogclick:*)
      IFS=: read -r _ x y <<<"$input"
      front=$(xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' 2>/dev/null |
        grep -v "^$window\$" | tail -1)
      xdotool mousemove --window "$front" "$x" "$y" click 1 ;;
    front)
      # The keyboard to the window in front of the main window (a dialog).
      front=$(xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' 2>/dev/null |
        grep -v "^$window\$" | tail -1)
      [ -n "$front" ] && { xdotool windowfocus --sync "$front" 2>/dev/null || xdotool windowfocus "$front"; } ;;
    capture:*)
      front=$(xdotool search --maxdepth 1 --onlyvisible --classname '^tamrivel$' 2>/dev/null |
        grep -v "^$window\$" | tail -1)
      [ -n "$front" ] && "${SCREEN_GRAB:?the screen_grab program}" "$front" "${input#capture:}" ;;
    capturemain:*) xwd -id "$window" -silent >"${input#capturemain:}" ;;
    mainfocus)
      xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" ;;
    shown:*)
      wanted=${input#shown:}
      shown_now() { [ "$(popups)" -eq "$wanted" ]; }
      poll shown_now || echo "not $wanted windows shown" >&2
      popups >>"$config/shown.log"
      ;;
    stacking)
      : >"$config/stacking.log"
      for id in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*("tamrivel" "tamrivel").*/\1/p'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' &&
          xdotool getwindowname "$id" >>"$config/stacking.log"
      done ;;
    paste:*)
      file=${input#paste:}
      xclip -selection clipboard -i "$file" </dev/null >/dev/null 2>&1
      # xclip serves the clipboard from a process of its own once it holds it.
      poll clipboard_holds "$file" ||
        echo "xclip did not take the clipboard" >&2
      ;;
    clip:*)
      IFS=: read -r _ type file <<<"$input"
      timeout 10 xclip -selection clipboard -o -t "$type" >"$file" 2>/dev/null ||
        echo "no $type on the clipboard" >&2
      ;;
    *) xdotool key "$input" ;;
  esac
  [ -z "$paused" ] || continue
  case "$input" in
    term | kill9) ;;
    *:*) settle ;;
    *) [ -n "${DRIVE_AT_ONCE:-}" ] || settle ;;
  esac
done
case "${terminate:-}" in
  1) kill -TERM "$pid" ;;
  9) kill -KILL "$pid" ;;
  *) xdotool key ctrl+q ;;
esac
ended() { ! kill -0 "$pid" 2>/dev/null; }
if ! poll ended; then
  echo "the reader did not end" >&2
  kill -9 "$pid"
  exit 4
fi
wait "$pid"
status=$?
[ -z "$manager" ] || kill "$manager" 2>/dev/null
# A run ended by SIGKILL did not end itself, as it was asked.
[ "${terminate:-}" = 9 ] && [ "$status" -eq 137 ] && exit 0
exit "$status"

# Shell functions the window benchmark scripts share (sourced, not run): the
# start under a private Xvfb, a settings folder for a run, what they measure
# of a process and how they sum the runs up.
#
#   root=$(cd "$(dirname "$0")/.." && pwd)
#   . "$root/bench/window_probe.sh"
#   on_display "$0" "$@"                      # again under Xvfb when there is no DISPLAY
#   folder=$(reader_folder "$work" '"FollowText"=dword:00000001')
#   XDG_RUNTIME_DIR=$folder "$reader" --config "$folder" >"$folder/log" 2>&1 &
#   pid=$!
#   window=$(window_of "$pid" '^Tamrivel')   # its visible window's id, or ""
#   focus_window "$window"
#   page_down_up 300 20                       # 300 keys 20 ms apart, the last painted
#   resize_through "$window" 200              # 200 sizes, then 1280 x 800 again
#   cpu_ns "$pid"                             # CPU of all its threads, ns
#   rss_anon "$pid"                           # its RssAnon in kB
#   quit_reader "$pid" "$folder"              # Ctrl+Q, its log shown if it failed
#   median <runs; ratio "$a" "$b" 1           # a / b with one decimal (two unless given)

# The calling script run again under a private Xvfb large enough for
# 1920 x 1080 windows, when there is no display; `$@` is the script and its
# arguments.
on_display() {
  [ -n "${DISPLAY:-}" ] || XVFB_SCREEN=2048x1280x24 exec "$root/tests/qt/with_xvfb.sh" "$@"
}

# A new folder under $1 with the reader's settings: a font already chosen, so
# that no first-run font dialog takes the keys, and the lines given after it.
reader_folder() {
  local folder
  folder=$(mktemp -d "$1/run-XXXXXX")
  shift
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]' '"FontName"="David CLM"' "$@" \
    >"$folder/registry.reg"
  echo "$folder"
}

rss_anon() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status"; }

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }

# Polls $3 times (400 unless given) every $4 s (0.05 unless given), 20 s at most by default.
window_of() {
  local tries=${3:-400} pause=${4:-0.05} id=""
  while [ -z "$id" ] && [ $((tries -= 1)) -gt 0 ]; do
    id=$(xdotool search --pid "$1" --onlyvisible --name "$2" 2>/dev/null | head -1)
    [ -n "$id" ] || sleep "$pause"
  done
  echo "$id"
}

# The keyboard to that window (without a window manager --sync can wait in vain).
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# Quits the reader $1 with Ctrl+Q and waits for it; its log ($2/log) goes to
# stderr when it failed.
quit_reader() {
  xdotool key ctrl+q
  wait "$1" || { echo "the reader failed:" >&2; cat "$2/log" >&2; }
}

# $1 Page Down / Page Up in turn, $2 ms apart, to the window with the keyboard;
# back half a second after the last, so that it has been painted.
page_down_up() {
  local list=() i
  for ((i = 0; i < $1; i += 2)); do list+=(Next Prior); done
  xdotool key --delay "$2" "${list[@]}"
  sleep 0.5
}

# $2 live resizes of window $1 through sizes from 700 x 500 to 1999 x 1199,
# 20 ms apart (each painted), then back to 1280 x 800.
resize_through() {
  local i
  for ((i = 1; i <= $2; i++)); do
    xdotool windowsize "$1" $((700 + (i * 37) % 1300)) $((500 + (i * 23) % 700))
    sleep 0.02
  done
  xdotool windowsize "$1" 1280 800
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# $1 / $2 with $3 decimals (2 unless given), 0 when $2 is not above 0.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { printf "%.*f", d, (b > 0) ? a / b : 0 }'; }

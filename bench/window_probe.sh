# Shell functions the memory scripts share (sourced, not run).
#
#   . "$root/bench/window_probe.sh"
#   window=$(window_of "$pid" '^Tamrivel')   # its visible window's id, or ""
#   rss_anon "$pid"                           # its RssAnon in kB

rss_anon() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status"; }

# Polls for 20 s at most.
window_of() {
  local tries=400 id=""
  while [ -z "$id" ] && [ $((tries -= 1)) -gt 0 ]; do
    id=$(xdotool search --pid "$1" --onlyvisible --name "$2" 2>/dev/null | head -1)
    [ -n "$id" ] || sleep 0.05
  done
  echo "$id"
}

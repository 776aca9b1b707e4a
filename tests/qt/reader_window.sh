# Shell functions for the scripts that run the reader's real window and read
# it as a screen reader would (sourced, not run).
#
#   . "$here/reader_window.sh"
#   store_reading_font "$config"       # a font chosen, so that no first-run dialog shows
#   "$reader" --config "$config" &
#   window=$(main_window 600)          # polled every 50 ms; "" when it did not appear

# registry.reg in the settings folder $1, with the reading font stored.
store_reading_font() {
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Brindlewood\\Tamrivel (Oskendal)]\n"FontName"="DejaVu Sans"\n' \
    >"$1/registry.reg"
}

# The X id of the window titled as the reader's main window, asked $1 times.
main_window() {
  local window=""
  for _ in $(seq "$1"); do
    window=$(xdotool search --name '^Tamrivel \(Oskendal\)$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  echo "$window"
}

#!/usr/bin/env bash
# Checks what the reader installs, as a package's user meets it. One check a run:
#   check_package.sh CHECK BUILD_DIR VERSION
# CHECK: install (cmake --install with a prefix and with DESTDIR), desktop
# (desktop-file-validate), metainfo (appstreamcli), manpage (man -l), deb
# (cpack -G DEB). Exit 77 (skipped) with a message when a tool is missing.
set -u
check=$1 build=$2 version=$3
id=org.brindlewood.tamrivel
work=$(mktemp -d /tmp/tamrivel-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; exit 77; }; }

# Width and height of a PNG file, as "WxH".
png_size() {
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

install_to() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
}

# Every file the program installs, under a root.
check_tree() {
  local root=$1
  [ -x "$root/bin/tamrivel" ] || fail "no bin/tamrivel"
  [ -f "$root/share/applications/$id.desktop" ] || fail "no desktop entry"
  for size in 16 32 48 64 128 256; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
  [ -f "$root/share/man/man1/tamrivel.1" ] || fail "no man page"
  [ -f "$root/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
  grep -q 'MIT License' "$root/share/doc/tamrivel/copyright" || fail "no licence"
  # The installed program runs from where it is.
  [ "$("$root/bin/tamrivel" --version)" = "tamrivel $version" ] || fail "--version of the installed program"
  mkdir -p "$work/config"
  "$root/bin/tamrivel" --headless --config "$work/config" --screenshot "$work/shot.png" || fail "the installed program"
  [ "$(png_size "$work/shot.png")" = "240x294" ] || fail "the installed program's screenshot"
}

case "$check" in
  install)
    install_to "$work/prefix"
    check_tree "$work/prefix"
    DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null || fail "install with DESTDIR"
    check_tree "$work/dest/usr"
    ;;
  desktop)
    need desktop-file-validate
    install_to "$work/prefix"
    entry="$work/prefix/share/applications/$id.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate"
    grep -qx 'GenericName=Hebrew book reader' "$entry" || fail "GenericName"
    grep -qx 'Categories=Education;Literature;' "$entry" || fail "Categories"
    grep -qx "Icon=$id" "$entry" || fail "Icon"
    # The window's class on X11 is the application name the program sets.
    grep -qx 'StartupWMClass=tamrivel' "$entry" || fail "StartupWMClass"
    ;;
  metainfo)
    need appstreamcli
    install_to "$work/prefix"
    info="$work/prefix/share/metainfo/$id.metainfo.xml"
    appstreamcli validate --no-net "$info" || fail "appstreamcli validate"
    grep -q "<release version=\"$version\"" "$info" || fail "the release is not $version"
    ;;
  manpage)
    need man
    install_to "$work/prefix"
    MANWIDTH=80 man --warnings -l "$work/prefix/share/man/man1/tamrivel.1" >"$work/man.txt" 2>"$work/man.err" ||
      fail "man -l"
    [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man page warnings"; }
    for word in --size --screenshot --config registry.reg tamrivel.socket XDG_RUNTIME_DIR DISPLAY; do
      grep -q -- "$word" "$work/man.txt" || fail "the man page says nothing of $word"
    done
    ;;
  deb)
    need cpack
    need dpkg-deb
    need dpkg-shlibdeps
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$work"/tamrivel_"$version"_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || { cat "$work/cpack.log"; fail "no tamrivel_${version}_*.deb"; }
    [ "$(dpkg-deb -f "$deb" Package)" = tamrivel ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency on Qt"
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
    check_tree "$work/root/usr"
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok: $check"

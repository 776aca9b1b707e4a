#!/usr/bin/env bash
# Checks what the reader installs, as a package's user meets it. One check a run:
#   check_package.sh CHECK SOURCE_DIR BUILD_DIR PACKAGE_BUILD_DIR VERSION
# CHECK: install (cmake --install with a prefix and with DESTDIR), desktop
# (desktop-file-validate), metainfo (appstreamcli), manpage (man -l, against
# --help), deb (cpack -G DEB from the release build in PACKAGE_BUILD_DIR, then
# lintian), package-build (a build without tests needs no test library).
# Exit 77 (skipped) with a message when a tool is missing.
set -u
check=$1 source=$2 build=$3 package_build=$4 version=$5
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
  gzip -t "$root/share/man/man1/tamrivel.1.gz" || fail "no compressed man page"
  gzip -t "$root/share/doc/tamrivel/changelog.gz" || fail "no compressed changelog"
  [ -f "$root/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
  grep -q '^License: Expat' "$root/share/doc/tamrivel/copyright" || fail "no licence"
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
    # SingleMainWindow came with version 1.5 of the desktop entry format, after
    # the validator of Debian 12 (0.26); that validator's one complaint about it
    # is let through, every other error and warning fails.
    desktop-file-validate "$entry" >"$work/validate.txt" 2>&1
    grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' \
      "$work/validate.txt" >"$work/complaints.txt"
    [ -s "$work/complaints.txt" ] && { cat "$work/complaints.txt"; fail "desktop-file-validate"; }
    grep -qx 'SingleMainWindow=true' "$entry" || fail "SingleMainWindow"
    for key in 'Name\[he\]' 'Comment\[he\]' 'Keywords\[he\]'; do
      grep -q "^$key=." "$entry" || fail "no $key"
    done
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
    # --no-net: the tests have no network to try the URLs on. Notes (I:) are
    # shown and let through; Debian 12's appstreamcli (0.16) does not know the
    # <developer> element of AppStream 1.0 yet and says so as a note.
    appstreamcli validate --pedantic --no-net "$info" >"$work/validate.txt" 2>&1 ||
      { cat "$work/validate.txt"; fail "appstreamcli validate"; }
    cat "$work/validate.txt"
    grep -E '^[EW]:' "$work/validate.txt" && fail "appstreamcli validate: errors or warnings"
    grep -q "<release version=\"$version\"" "$info" || fail "the release is not $version"
    summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$info")
    [ "${#summary}" -le 35 ] || fail "the summary \"$summary\" is longer than 35 characters"
    ;;
  manpage)
    need man
    install_to "$work/prefix"
    MANWIDTH=80 man --warnings -l "$work/prefix/share/man/man1/tamrivel.1.gz" >"$work/man.txt" 2>"$work/man.err" ||
      fail "man -l"
    [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man page warnings"; }
    for word in registry.reg tamrivel.socket XDG_RUNTIME_DIR DISPLAY; do
      grep -q -- "$word" "$work/man.txt" || fail "the man page says nothing of $word"
    done
    # The options and --do steps of the man page are those of --help (which a
    # test of the program holds to the parser), no more and no fewer.
    "$build/app/tamrivel" --help >"$work/help.txt" || fail "--help"
    grep -oE -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u >"$work/help-options"
    grep -oE -- '^ {7}(-h, )?--[a-z][a-z-]*' "$work/man.txt" | grep -oE -- '--[a-z-]+' | sort -u >"$work/man-options"
    diff "$work/help-options" "$work/man-options" >&2 || fail "options of --help (<) and the man page (>) differ"
    sed -nE 's/^ {24}([a-z]+):.*/\1/p' "$work/help.txt" | sort -u >"$work/help-steps"
    sed -nE 's/^ {14}([a-z]+):.*/\1/p' "$work/man.txt" | sort -u >"$work/man-steps"
    diff "$work/help-steps" "$work/man-steps" >&2 || fail "--do steps of --help (<) and the man page (>) differ"
    ;;
  deb)
    need cpack
    need dpkg-deb
    need dpkg-shlibdeps
    need lintian
    [ -f "$package_build/CPackConfig.cmake" ] && [ -x "$package_build/app/tamrivel" ] ||
      { echo "skipped: no release build in $package_build (make test builds one)"; exit 77; }
    (cd "$work" && cpack -G DEB --config "$package_build/CPackConfig.cmake" >cpack.log 2>&1) ||
      { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$work"/tamrivel_"$version"_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || { cat "$work/cpack.log"; fail "no tamrivel_${version}_*.deb"; }
    [ "$(dpkg-deb -f "$deb" Package)" = tamrivel ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
    dpkg-deb -f "$deb" Maintainer | grep -q '^[^<]* <[^@]*@[^>]*\.[^>]*>$' || fail "the maintainer has no real address"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency on Qt"
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
    doc="$work/root/usr/share/doc/tamrivel"
    zcat "$doc/changelog.gz" | head -1 | grep -q "^tamrivel ($version) " || fail "the changelog is not of $version"
    head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "the copyright file is not machine-readable"
    check_tree "$work/root/usr"
    # Notes (I:) and pedantic remarks (P:) are shown and let through. The one
    # note kept: spelling-error-in-binary "nam", where the compiler has cut the
    # message "expected = after the value's name" in two.
    lintian -EvIL +pedantic "$deb" >"$work/lintian.txt" 2>&1
    grep -v 'running with root privileges' "$work/lintian.txt"
    grep -E '^[EW]:' "$work/lintian.txt" >/dev/null && fail "lintian: errors or warnings"
    ;;
  package-build)
    # What a packager configures: no tests, so no benchmark either, and neither
    # GoogleTest nor Google Benchmark may be looked for.
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; fail "a build without tests needs a test library"; }
    for folder in tests bench; do
      [ -e "$work/build/$folder" ] && fail "a build without tests still builds $folder/"
    done
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok: $check"

#!/usr/bin/env bash
# Remakes the README's picture, docs/screenshot.png: the reader's first page as
# the reader itself draws it (--headless --screenshot), at its first size on a
# desktop, in the Culmus face David CLM, from the release build of `make run`.
#
#   scripts/make-screenshot.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
out=${1:-$root/docs/screenshot.png}

"$root/scripts/install-deps.sh"
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF >/dev/null
cmake --build "$build" --target tamrivel >/dev/null

# A settings folder of its own, with a reading font stored, so that the picture
# is the page and not the first run's font dialog, and no one's own settings
# are read or changed.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cat >"$config/registry.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Brindlewood\Tamrivel (Oskendal)]
"FontName"="David CLM"
"FontSize"=dword:0000001a
REG
"$build/app/tamrivel" --headless --config "$config" --size 480x640 --screenshot "$out"
echo "wrote $out"

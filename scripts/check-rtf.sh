#!/bin/sh
# Opens the RTF of lesson 1, as the export tests leave it in the build folder,
# with LibreOffice and prints the text it reads. Not part of `make test`:
#   apt-get install -y --no-install-recommends libreoffice-writer-nogui
#   scripts/check-rtf.sh [build/test]
set -eu
build=${1:-build/test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/lesson01.rtf" "$work/"
soffice --headless "-env:UserInstallation=file://$work/profile" \
  --convert-to "txt:Text (encoded):UTF8" --outdir "$work" "$work/lesson01.rtf" >/dev/null 2>&1
cat "$work/lesson01.txt"

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, once:
# nothing is done when every package is already present. When another program
# holds the package manager's lock, this waits for it (up to LOCK_WAIT seconds,
# five minutes unless set) and says so, instead of failing at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libpng-dev
  qt6-base-dev libxcb1-dev qt6-wayland
  fonts-dejavu-core culmus
  xvfb xauth xdotool xclip x11-apps x11-xkb-utils
  libreoffice-writer-nogui
  xdg-utils
  desktop-file-utils appstream man-db
)
# `--fuzz`: also what the fuzz targets need (clang with its libFuzzer runtime).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
wait_seconds=${LOCK_WAIT:-300}

# Runs apt-get, trying again every 5 seconds while the failure is a held lock.
apt_get() {
  local waited=0 log
  log=$(mktemp)
  while true; do
    if $sudo apt-get -o DPkg::Lock::Timeout=5 "$@" 2>"$log"; then
      rm -f "$log"
      return 0
    fi
    if ! grep -qi 'lock' "$log" || [ "$waited" -ge "$wait_seconds" ]; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    [ "$waited" -eq 0 ] && echo "The package manager is busy (its lock is held); waiting up to ${wait_seconds} s..."
    sleep 5
    waited=$((waited + 10))
  done
}

apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages that are missing, once: nothing is done when every
# package is already present. When another program holds the package manager's
# lock, this waits for it (up to LOCK_WAIT seconds, five minutes unless set) and
# says so, instead of failing at once.
#
#   scripts/install-deps.sh                # what builds and runs the reader (make run)
#   scripts/install-deps.sh --test         # and what the tests and benchmarks use (make test)
#   scripts/install-deps.sh --test --fuzz  # and clang for the fuzz targets (make fuzz)
set -euo pipefail

# To build the reader and run it: the compiler and build tools, the libraries it
# links, the Hebrew fonts it looks for, Qt's Wayland plugin, and xdg-open for the
# maker's site and the update check.
packages=(
  build-essential cmake ninja-build pkg-config
  libfreetype-dev libfontconfig-dev libpng-dev libharfbuzz-dev
  qt6-base-dev libxcb1-dev qt6-wayland
  fonts-dejavu-core culmus
  xdg-utils
)
# The tests and benchmarks: their libraries, an X server, a window manager and the tools that drive
# and read it, Writer to read copied RTF, and the desktop's and Debian's checkers
# of what the package installs.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-apps x11-utils x11-xkb-utils weston openbox
  libreoffice-writer-nogui
  desktop-file-utils appstream man-db lintian
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
)
# The fuzz targets: clang with its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

for option in "$@"; do
  case "$option" in
    --test) packages+=("${test_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "install-deps.sh: unknown option $option (--test, --fuzz)" >&2; exit 2 ;;
  esac
done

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

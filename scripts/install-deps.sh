#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run; does nothing
# when they are all present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libglew-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libfreeimage-dev libpng-dev libjpeg-dev libfltk1.3-dev
  xvfb xauth
  python3 xdotool imagemagick libjpeg-turbo-progs
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" < /dev/null
}

install_missing "${packages[@]}"
# The fuzz targets link clang's libFuzzer runtime, a package of clang's own version that
# clang only recommends.
clang_major=$(clang -dumpversion | cut -d. -f1)
install_missing "libclang-rt-${clang_major}-dev"

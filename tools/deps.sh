#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, when any is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfribidi-dev libturbojpeg0-dev libpng-dev
  libcurl4-openssl-dev libvorbis-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth tzdata)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

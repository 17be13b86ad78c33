#!/usr/bin/env bash
# Installs the Debian packages the build and tests need that are not yet present,
# and any packages named as arguments.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build clang clang-format clang-tidy
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth python3 libxtst6
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

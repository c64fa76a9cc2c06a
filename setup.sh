#!/usr/bin/env bash
# Installs the Debian packages that garagem builds against. As root it runs apt-get;
# otherwise it prints the one command to run and fails when something is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev
  libsndfile1-dev libkissfft-dev libsdl2-dev libcli11-dev libspdlog-dev
  libepoxy-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core xdg-utils
  xvfb xauth libgl1-mesa-dri
  sqlite3 hyperfine
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
else
  echo "garagem needs these packages; run as root:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi

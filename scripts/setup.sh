#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds into build/.
# Quick when nothing changed: no apt call when every package is present, and an
# incremental build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}

# clang and its runtime: the sanitizer build and the fuzz targets (scripts/sanitize.sh, fuzz.sh).
# xvfb and xdotool: the test in a real X session, which sends real input through the server.
packages=(g++ make cmake pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev-tools qtscript5-dev libqt5svg5-dev xauth xvfb
          xdotool clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

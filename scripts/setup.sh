#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds into build/: every
# target, or only those named (setup.sh oxhost). Quick when nothing changed: no apt call
# when every package is present, and an incremental build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}

# Build: the compiler, Qt and its translation tools, help2man for the manual pages.
# Run time: Qt's own German catalogue, the svg image plug-in that draws the window icon.
# Tests: desktop-file-utils, appstream and shared-mime-info validate the desktop files;
# xvfb, xauth and xdotool give the real-X test its display and its real input; clang and
# its runtime build the sanitizer and fuzz targets (scripts/sanitize.sh, fuzz.sh).
packages=(g++ make cmake pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev-tools qtscript5-dev help2man
          qttranslations5-l10n libqt5svg5
          desktop-file-utils appstream shared-mime-info xauth xvfb xdotool clang libclang-rt-14-dev)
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

# OX_WERROR=ON (as CI sets it) makes every warning an error, in a new build or this one.
werror=()
[ -n "${OX_WERROR:-}" ] && werror=(-DOX_WERROR="$OX_WERROR")
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >/dev/null
elif [ ${#werror[@]} -gt 0 ]; then
  cmake "$build" "${werror[@]}" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

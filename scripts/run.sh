#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host program on the sample scene.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}
# Only what the program needs: the tests and benchmarks wait for scripts/test.sh.
"$here/scripts/setup.sh" oxhost oxrig
scene=${1:-$here/scenes/sample.oxscene}
if [ -x "$build/bin/oxhost" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/oxhost" "$scene"
  fi
  # No display: run offscreen and leave a screenshot to look at (oxhost names it on stderr).
  echo "No display: running offscreen." >&2
  QT_QPA_PLATFORM=offscreen "$build/bin/oxhost" --screenshot "$build/oxhost-sample.png" --quit "$scene"
else
  exec "$build/bin/oxrig" summary "$scene"
fi

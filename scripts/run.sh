#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host program on the sample scene.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}
"$here/scripts/setup.sh"
scene=${1:-$here/scenes/sample.oxscene}
if [ -x "$build/bin/oxhost" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/oxhost" "$scene"
  fi
  shot=$build/oxhost-sample.png
  QT_QPA_PLATFORM=offscreen "$build/bin/oxhost" --screenshot "$shot" --quit "$scene"
  echo "No display: ran offscreen and wrote $shot"
else
  exec "$build/bin/oxscenesummary" "$scene"
fi

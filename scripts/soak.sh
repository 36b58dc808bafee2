#!/usr/bin/env bash
# The seeded soak run long: seed after seed of tst_modelconsistency's soak (host changes,
# filter changes and user operations through a shown view: expanding, in-place edits, drops,
# context commands, freeze and bake; refreshes, each compared with fresh models) until the
# time is up.
#   scripts/soak.sh [seconds=1800] [rounds per seed=400] [first seed=1]
# Stops at the first failure and prints its seed; replay it with
#   OX_SOAK_SEED=<seed> OX_SOAK_ROUNDS=<rounds> build/bin/tst_modelconsistency soak
# (OX_SOAK_LOG=1 prints the whole series.)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}
seconds=${1:-1800}
rounds=${2:-400}
seed=${3:-1}
export QT_QPA_PLATFORM=offscreen OX_SOAK_ROUNDS=$rounds
end=$(( $(date +%s) + seconds ))
runs=0
while [ "$(date +%s)" -lt "$end" ]; do
  # A seed that never ends (a modal loop nobody answers) is a failure too.
  if ! OX_SOAK_SEED=$seed timeout 900 "$build/bin/tst_modelconsistency" soak > "$build/soak-last.log" 2>&1; then
    cat "$build/soak-last.log"
    echo "soak: seed $seed failed (or hung) after $runs seeds passed"
    exit 1
  fi
  seed=$((seed + 1))
  runs=$((runs + 1))
done
echo "soak: $runs seeds of $rounds rounds passed (up to seed $((seed - 1)))"

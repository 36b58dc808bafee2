#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs each one.
#   scripts/fuzz.sh             short run for CI: 20 s per target
#   scripts/fuzz.sh long [S]    S seconds per target (default 1800), targets side by side
# Seeds come from tests/fuzz/corpus/<target>; what the run learns goes to
# build-fuzz/corpus/<target> and crashes to build-fuzz/findings/<target>/. A finding
# becomes a row of the scene loader's error table (tests/host_scenefile) once fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_FUZZ_BUILD_DIR:-$here/build-fuzz}
mode=${1:-short}
seconds=20
[ "$mode" = long ] && seconds=${2:-1800}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOX_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target fuzz_sceneloader fuzz_dragdata

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run() {
  local target=$1 maxlen=$2 dict=
  [ -f "$here/tests/fuzz/${target#fuzz_}.dict" ] && dict=-dict="$here/tests/fuzz/${target#fuzz_}.dict"
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  "$build/bin/$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" $dict \
    "$build/corpus/$target" "$here/tests/fuzz/corpus/${target#fuzz_}"
}
if [ "$mode" = long ]; then
  run fuzz_sceneloader 32768 > "$build/fuzz_sceneloader.log" 2>&1 &
  run fuzz_dragdata 4096 > "$build/fuzz_dragdata.log" 2>&1 &
  wait
  tail -n 12 "$build/fuzz_sceneloader.log" "$build/fuzz_dragdata.log"
else
  run fuzz_sceneloader 32768
  run fuzz_dragdata 4096
fi

#!/usr/bin/env bash
# Builds every test with ASan, UBSan (no recovery) and LSan into build-sanitize/ (clang)
# and runs them; any report fails the run. Leaks are reported except those inside Qt and
# QtScript themselves (tests/sanitize/lsan.supp).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_SANITIZE_BUILD_DIR:-$here/build-sanitize}
if [ ! -f "$build/CMakeCache.txt" ]; then
  # -O1 keeps the instrumented build quick to make and to run; -g1 is enough for reports.
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOX_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
fi
# OX_WERROR=ON (as CI sets it) makes every warning an error.
[ -z "${OX_WERROR:-}" ] || cmake "$build" -DOX_WERROR="$OX_WERROR" >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

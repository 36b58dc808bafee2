#!/usr/bin/env bash
# Starts a new language: scripts/new-translation.sh fr writes
# translations/oxpropertyhierarchyeditor_fr.ts with every text of the sources, ready for
# Qt Linguist; once its code is added to OX_LANGUAGES in translations/CMakeLists.txt, the
# build compiles and installs it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${OX_BUILD_DIR:-$here/build}
[ $# -eq 1 ] || { echo "usage: $0 LANGUAGE (such as fr or pt_BR)" >&2; exit 2; }
lupdate=$(sed -n 's/^OX_LUPDATE:FILEPATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$lupdate" ] || lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || { echo "$0: lupdate is missing; run scripts/setup.sh first" >&2; exit 1; }
cmake -DLUPDATE="$lupdate" -DSOURCE_DIR="$here" -DTS_DIR="$here/translations" -DNEW_LANGUAGE="$1" \
      -P "$here/translations/update.cmake"
echo "Wrote translations/oxpropertyhierarchyeditor_$1.ts; add $1 to OX_LANGUAGES in translations/CMakeLists.txt" >&2

#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, runs the installed oxhost on its own
# sample scene with its own plug-ins and oxrig on it without a display, then builds the test plug-in out of tree against
# the installed package (find_package(oxcore)) and has the installed oxhost load it.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR CMAKE BINDIR
set -euo pipefail
build=$1 source=$2 cmake=$3 bindir=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix=$scratch/prefix
fail() { echo "check_install: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in "$bindir/oxhost" "$bindir/oxrig" include/oxcore/oxnode.h share/applications/oxhost.desktop \
         share/icons/hicolor/scalable/apps/oxhost.svg; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# From somewhere else, with nothing pointing at the build tree.
cd "$scratch"
out=$("$prefix/$bindir/oxhost" --select Hero --dump-view PropertyEditorHierarchyView --depth 1 --quit) \
  || fail "installed oxhost failed"
grep -qx 'Hero | ' <<<"$out" || fail "installed oxhost did not show the pane's tree: $out"

# oxrig finds the installed sample scene itself, and needs no display.
out=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$prefix/$bindir/oxrig" summary) \
  || fail "installed oxrig summary failed"
grep -q '^Selection       Hero (primary)' <<<"$out" || fail "installed oxrig summary: $out"
sample=$prefix/share/oxpropertyhierarchyeditor/scenes/sample.oxscene
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$prefix/$bindir/oxrig" check "$sample" \
  || fail "installed oxrig check found faults in the sample scene"
status=0
"$prefix/$bindir/oxrig" bake "$sample" --control Hero/CTRLSmile -o baked.oxscene >/dev/null || status=$?
[ $status -le 1 ] && [ -s baked.oxscene ] || fail "installed oxrig bake failed ($status)"

mkdir plugin
cat > plugin/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(outoftree LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_AUTOMOC ON)
find_package(oxcore 1 REQUIRED)
add_library(oxtestplugin MODULE $source/tests/host_app/testplugin.cpp $source/tests/host_app/testplugin.h)
target_link_libraries(oxtestplugin PRIVATE oxcore::oxcore)
set_target_properties(oxtestplugin PROPERTIES LIBRARY_OUTPUT_DIRECTORY \${CMAKE_BINARY_DIR}/plugins)
CMAKE
"$cmake" -S plugin -B plugin/build -DCMAKE_PREFIX_PATH="$prefix" >/dev/null || fail "find_package(oxcore) failed"
"$cmake" --build plugin/build >/dev/null || fail "the out-of-tree plug-in does not build"
out=$("$prefix/$bindir/oxhost" --plugins plugin/build/plugins --dump-view TestPaneList --quit) \
  || fail "installed oxhost refused the out-of-tree plug-in"
grep -qx 'alpha | ' <<<"$out" || fail "the out-of-tree plug-in's pane is missing: $out"
echo "check_install: installed tree and out-of-tree plug-in work"

#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks it as a packager and a plug-in
# author meet it: the files and the soname chain, a relative RUNPATH and no build path,
# every installed program's --version and usage error, the installed oxhost on its own
# sample scene without a runtime folder set, oxrig without a display, a plug-in built against the package with
# bare header names, and the README's own plug-in commands, run as written, installing
# examples/hello into a prefix of its own for the installed oxhost to load from there.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR CMAKE BINDIR LIBDIR
set -euo pipefail
build=$1 source=$2 cmake=$3 bindir=$4 libdir=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "check_install: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in "$bindir/oxhost" "$bindir/oxrig" include/oxcore/oxnode.h include/oxcore/oxplugin.h \
         "$libdir/liboxcore.so" "$libdir/liboxcore.so.1" "$libdir/cmake/oxcore/oxcoreAddPlugin.cmake" \
         share/applications/oxhost.desktop share/icons/hicolor/scalable/apps/oxhost.svg \
         share/mime/packages/oxhost-oxscene.xml share/metainfo/org.oxpropertyhierarchyeditor.oxhost.metainfo.xml \
         share/man/man1/oxhost.1 share/man/man1/oxrig.1 share/doc/oxpropertyhierarchyeditor/LICENSE; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
soname=$(readelf -d "$prefix/$libdir/liboxcore.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = liboxcore.so.1 ] || fail "liboxcore's soname is '$soname', not liboxcore.so.1"
[ "$(readlink "$prefix/$libdir/liboxcore.so.1")" != "" ] && [ -f "$(readlink -f "$prefix/$libdir/liboxcore.so.1")" ] \
  || fail "liboxcore.so.1 is not a link to the library"
runpath=$(readelf -d "$prefix/$bindir/oxhost" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ $runpath == '$ORIGIN'* ]] || fail "oxhost's RUNPATH is not relative: '$runpath'"
# Text files only: the libraries' debug information names their sources on purpose.
if grep -rlIF -e "$build" -e "$source" "$prefix" >/dev/null; then
  fail "build paths in: $(grep -rlIF -e "$build" -e "$source" "$prefix" | tr '\n' ' ')"
fi

# Every installed program: --version on stdout with exit 0, a wrong option on stderr with
# exit 2 (oxrig: 64, as its 2 means a file it could not read or write).
for program in "$prefix/$bindir"/*; do
  name=$(basename "$program")
  usage=2; [ "$name" = oxrig ] && usage=64
  out=$("$program" --version 2>/dev/null) || fail "$name --version failed"
  [[ $out =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version printed '$out'"
  status=0
  out=$("$program" --no-such-option 2>"$scratch/err") || status=$?
  [ "$status" = "$usage" ] || fail "$name exits $status on a wrong option, not $usage"
  [ -z "$out" ] && grep -q 'no-such-option' "$scratch/err" || fail "$name does not name the wrong option on stderr"
done

# From somewhere else, with nothing pointing at the build tree and no runtime folder set.
cd "$scratch"
out=$(env -u XDG_RUNTIME_DIR TMPDIR="$scratch" "$prefix/$bindir/oxhost" --select Hero \
      --dump-view PropertyEditorHierarchyView --depth 1 --quit 2>"$scratch/err") || fail "installed oxhost failed"
grep -qx 'Hero | ' <<<"$out" || fail "installed oxhost did not show the pane's tree: $out"
[ ! -s "$scratch/err" ] || fail "installed oxhost printed on stderr: $(cat "$scratch/err")"
! ls -d "$scratch"/ox-runtime-* >/dev/null 2>&1 || fail "oxhost left its runtime folder behind"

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

# A plug-in written against the headers' bare names still builds.
mkdir plugin
cat > plugin/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(outoftree LANGUAGES CXX)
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

# The README's plug-in section: its CMakeLists.txt is the example's, and its commands run
# as written, with /opt/ox standing for this prefix and a home of our own for ~.
section=$(sed -n '/^### A plug-in of your own/,/^##/p' "$source/README.md")
block() { awk -v lang="$1" '$0 == "```" lang {on=1; next} on && /^```/ {exit} on' <<<"$section"; }
[ -n "$(block cmake)" ] || fail "the README shows no plug-in CMakeLists.txt"
[ "$(block cmake)" = "$(cat "$source/examples/hello/CMakeLists.txt")" ] \
  || fail "the README's plug-in CMakeLists.txt is not examples/hello/CMakeLists.txt"
commands=$(block sh | sed "s|/opt/ox|$prefix|g")
[ "$(wc -l <<<"$commands")" -ge 4 ] || fail "the README's plug-in commands are missing"
mkdir -p home work
cp -r "$source/examples" work/
cd work
export HOME=$scratch/home
PATH=$(dirname "$cmake"):$PATH bash -euo pipefail -c "$(head -n -1 <<<"$commands")" >/dev/null \
  || fail "the README's plug-in commands failed"
[ -e "$HOME/.local/$libdir/oxpropertyhierarchyeditor/plugins/libhello.so" ] \
  || fail "the example did not install into its own prefix"
cat > hello.js <<'JS'
mainWindow.findChild("OxHelloAction").trigger();
JS
out=$(bash -c "$(tail -n 1 <<<"$commands") --script hello.js --quit") || fail "the installed oxhost refused the example"
grep -qx 'dialog: Hello: Hello from the example plug-in.' <<<"$out" \
  || fail "the example's action did not run: $out"
echo "check_install: installed tree, programs, out-of-tree and example plug-ins work"

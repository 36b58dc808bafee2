#!/usr/bin/env bash
# The desktop entry, the scene file type and the AppStream entry, each checked by the
# validator its desktop uses (desktop-file-utils, shared-mime-info, appstream); a
# validator that is not installed is named and skipped.
# Usage: check_desktop_files.sh SOURCE_DIR
set -euo pipefail
app=$1/app/oxhost
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_desktop_files: $*" >&2; exit 1; }
skip() { echo "check_desktop_files: $1 is not installed; not checked: $2"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$app/oxhost.desktop" || fail "oxhost.desktop is not valid"
else
  skip desktop-file-validate oxhost.desktop
fi
grep -qx 'MimeType=application/x-oxscene;' "$app/oxhost.desktop" || fail "oxhost.desktop does not open scenes"

if command -v update-mime-database >/dev/null; then
  mkdir -p "$scratch/mime/packages"
  cp "$app/oxhost-oxscene.xml" "$scratch/mime/packages/"
  # Quiet but for faults, once the scratch folder is where it looks.
  out=$(XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>&1) \
    || fail "update-mime-database refused the type: $out"
  [ -z "$out" ] || fail "update-mime-database: $out"
  grep -q ':application/x-oxscene:\*\.oxscene$' "$scratch/mime/globs2" || fail "*.oxscene is not application/x-oxscene"
  grep -qx 'application/x-oxscene application/json' "$scratch/mime/subclasses" || fail "a scene is not JSON"
else
  skip update-mime-database oxhost-oxscene.xml
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$app"/*.metainfo.xml >"$scratch/out" 2>&1 \
    || fail "the AppStream entry is not valid: $(cat "$scratch/out")"
else
  skip appstreamcli "the AppStream entry"
fi
echo "check_desktop_files: desktop entry, scene file type and AppStream entry are valid"

#!/usr/bin/env bash
# Fails on an include that runs upward through the layers:
#   host:    scene <- app <- widgets            (one library, oxcore)
#   plug-in: oxcore <- model <- view <- pane <- plugin, and view, model <- erc <- plugin
#   app/ (the host program and tools) sees oxcore only.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

declare -A allowed=(
  [host/scene]="host/scene"
  [host/app]="host/scene host/app"
  [host/widgets]="host/scene host/app host/widgets"
  [model]="oxcore model"
  [view]="oxcore model view"
  [pane]="oxcore model view pane"
  [erc]="oxcore model view erc"
  [plugin]="oxcore model view pane erc plugin"
  [app]="oxcore app"
)

# Which layer a quoted include names, seen from the including file's folder.
layer_of() {
  local inc=$1 from=$2
  case $inc in
    model/*|view/*|pane/*|erc/*|plugin/*) echo "${inc%%/*}"; return ;;
  esac
  [ -f "$from/$inc" ] && { echo self; return; }
  local layer
  for layer in scene app widgets; do
    [ -f "host/$layer/$inc" ] && { echo "host/$layer"; return; }
  done
  echo unknown
}

failures=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    while IFS= read -r inc; do
      layer=$(layer_of "$inc" "$(dirname "$file")")
      [ "$layer" = self ] || [ "$layer" = unknown ] && continue
      ok=0
      for a in ${allowed[$folder]}; do
        [ "$a" = "$layer" ] && ok=1
        [ "$a" = oxcore ] && [[ $layer == host/* ]] && ok=1
      done
      if [ $ok -eq 0 ]; then
        echo "$file: includes \"$inc\" from $layer, above $folder"
        failures=$((failures + 1))
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" -name '*.h' -o -name '*.cpp')
done

if [ $failures -gt 0 ]; then
  echo "$failures upward include(s)"
  exit 1
fi
echo "no upward includes"

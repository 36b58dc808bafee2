#!/usr/bin/env bash
# Fails on an include or a link that runs upward through the layers:
#   host:    scene <- app <- widgets            (one library, oxcore)
#   plug-in: oxcore <- model <- view <- pane <- plugin, and view, model <- erc <- plugin
#   app/ (the host program and tools) sees oxcore only.
# check_layering.sh [SOURCE_DIR [LINKS]]: LINKS is the build's list of targets and what
# they link (build/layering/links.txt, lines "<folder> <target>: <linked>..."); without
# it only the includes are checked.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
links=${2:-}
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
  [oxcore]="oxcore"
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

# Which layer a target belongs to: the host's layers and the plug-in's folders by their
# target names, anything else by the first part of the folder that defines it.
target_layer() {
  local target=$1 folder=$2
  case $target in
    oxcore) echo oxcore ;;
    oxcore_*) echo "host/${target#oxcore_}" ;;
    oxphe_*) echo "${target#oxphe_}" ;;
    *) echo "${folder%%/*}" ;;
  esac
}

link_failures=0
if [ -n "$links" ]; then
  if [ ! -r "$links" ]; then
    echo "cannot read the list of links $links"
    exit 2
  fi
  declare -A layer_of_target=()
  while read -r folder target _; do
    target=${target%:}
    layer_of_target[$target]=$(target_layer "$target" "$folder")
  done < "$links"
  while read -r folder target linked; do
    target=${target%:}
    from=${layer_of_target[$target]}
    if [ -z "${allowed[$from]+set}" ]; then
      echo "$folder: target $target is in no layer ($from)"
      link_failures=$((link_failures + 1))
      continue
    fi
    for lib in $linked; do
      to=${layer_of_target[$lib]:-}
      [ -n "$to" ] || continue
      ok=0
      for a in ${allowed[$from]}; do
        [ "$a" = "$to" ] && ok=1
      done
      if [ $ok -eq 0 ]; then
        echo "$folder: $target links $lib from $to, above $from"
        link_failures=$((link_failures + 1))
      fi
    done
  done < "$links"
fi

if [ $link_failures -gt 0 ]; then
  echo "$link_failures upward link(s)"
fi
if [ $failures -gt 0 ]; then
  echo "$failures upward include(s)"
fi
[ $failures -gt 0 ] || [ $link_failures -gt 0 ] && exit 1
echo "no upward includes${links:+ and no upward links}"

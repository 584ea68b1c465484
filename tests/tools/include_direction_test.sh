#!/usr/bin/env bash
# Includes point one way: game -> platform -> engine, and the server knows none of them. Only the engine and the
# platform layer reach the system's libraries, so that a port touches those two alone.
# usage: include_direction_test.sh SOURCE_FOLDER
set -u
cd "$1" || exit 1
game="foundation runner world flow online meta"
failures=0

# forbid WHAT FOLDERS PATTERN [ENDING]: no file below FOLDERS (only headers with ENDING "h") has an include line that
# matches PATTERN.
forbid() {
  local what=$1 folders=$2 pattern=$3 found
  local files=(--include='*.h' --include='*.cpp')
  [[ ${4:-} == h ]] && files=(--include='*.h')
  # shellcheck disable=SC2086
  found=$(grep -rnP "${files[@]}" "^#include $pattern" $folders)
  [[ -z $found ]] && return
  echo "$what:"$'\n'"$found"
  failures=$((failures + 1))
}

forbid "the engine includes the layers above it" engine "\"(platform|app|server|${game// /|})/"
forbid "the platform layer includes the game" platform "\"(app|server|${game// /|})/"
forbid "the game includes the mains or the server" "$game" "\"(app|server)/"
# Nearly every file reads the foundation's headers, so a change above it would build them all again.
above=${game#foundation }
forbid "a header of the foundation includes the game above it" foundation "\"(${above// /|})/" h
# The widgets around a run raise events or ask the foundation's PlayFlow; only the mains know the flow's controller.
forbid "a widget includes the play scene's flow" "runner world online meta" "\"flow/"
# The standard library's headers have neither a dot nor a slash; the formatting library is part of the engine's face.
forbid "the game includes a library's header" "$game" "<(?!fmt/)[^>]*[./]"
forbid "the server includes the engine or the game" server "\"(engine|platform|app|${game// /|})/"

((failures == 0)) && echo "includes point one way"
exit $((failures > 0))

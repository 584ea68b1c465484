#!/usr/bin/env bash
# The game reads its packages from any folder that --packages names, whatever that folder is called.
# usage: packages_option_test.sh BIN_FOLDER
set -eu
bin=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

cp -r "$bin/../share/tarvelon/Android" my-packages
printf 'wait-until scene == PLAY_SCENE\n' >boot.scenario
timeout 120 "$bin/tarvelon-playtest" --packages my-packages --data-dir data boot.scenario >/dev/null
echo "the game started on the packages of my-packages"

#!/usr/bin/env bash
# With no sound device the game says so in one line, and nothing of the sound library or the system below it reaches
# the terminal; asked to be verbose, it still logs what they said.
# usage: no_sound_test.sh BIN_FOLDER
set -u
bin=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A sound card that is not there, which the sound library and the system both complain of.
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CARD=absent
failures=0

timeout 4 "$bin/tarvelon" --data-dir "$scratch/quiet" >"$scratch/out" 2>"$scratch/err"
if [ ! -s "$scratch/out" ] && [ ! -s "$scratch/err" ]; then
  echo "skipped: the game found a sound device all the same"
  exit 0
fi
expected="warning: There is no sound device; the game runs silent."
if [ "$(cat "$scratch/out" "$scratch/err")" != "$expected" ]; then
  echo "expected only \"$expected\", but the game wrote:"
  cat "$scratch/out" "$scratch/err"
  failures=$((failures + 1))
fi

TARVELON_VERBOSE=1 timeout 4 "$bin/tarvelon" --data-dir "$scratch/verbose" >"$scratch/out" 2>&1
if ! grep -q "The sound library said:" "$scratch/out"; then
  echo "a verbose game did not log what the sound library said:"
  cat "$scratch/out"
  failures=$((failures + 1))
fi

exit $((failures > 0))

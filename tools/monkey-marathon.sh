#!/usr/bin/env bash
# Plays the monkey for long, for many seeds, once with a healthy server and once with a faulty one, and tells which
# failed. Every game's output is kept in OUTPUT/healthy-SEED.log and OUTPUT/faulty-SEED.log.
#
#   tools/monkey-marathon.sh BUILD_FOLDER OUTPUT [SEEDS] [MINUTES] [AT_ONCE]
#
# The defaults are 20 seeds of 30 minutes, 6 games at once.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 BUILD_FOLDER OUTPUT [SEEDS] [MINUTES] [AT_ONCE]" >&2; exit 2; }
build=$(readlink -f "$1")
output=$(mkdir -p "$2" && readlink -f "$2")
seeds=${3:-20}
minutes=${4:-30}
at_once=${5:-6}
cd "$(dirname "$(readlink -f "$0")")/.."

# A healthy stretch ends with a check of the payments and of the coins shown. A faulty one ends with the way back to
# the main menu and the payments; the coins shown may differ until the next start, after a report was lost, so each
# stretch ends in a new start, which the next one makes under faults. A new start may first show what waited for the
# server, such as a daily mission to claim, so the monkey is let find its way to the menu then too.
{
  echo "# $minutes minutes of a monkey, with a check every five."
  for ((minute = 0; minute < minutes; minute += 5)); do
    printf 'monkey 300\naudit\nmonkey-until tappable:menu_main_playButton == true 120\n'
    printf 'remember server serverCoins\nexpect coins == $server\n'
  done
} >"$output/healthy.scenario"
{
  echo "# $minutes minutes of a monkey under a failing server, which mends every five minutes."
  echo 'expect-error "cannot be used"'
  echo 'expect-error "gave no daily mission"'
  for ((minute = 0; minute < minutes; minute += 5)); do
    printf 'server faults 0.%d\nmonkey 270\nserver faults off\n' $((minute / 5 % 4 + 1))
    printf 'monkey-until tappable:menu_main_playButton == true 120\nwait 5\naudit\nprint spoiled\nrestart\n'
    printf 'monkey-until tappable:menu_main_playButton == true 120\nremember server serverCoins\nexpect coins == $server\n'
  done
} >"$output/faulty.scenario"

play() {
  local kind=$1 seed=$2
  if "$build/bin/tarvelon-playtest" --seed "$seed" "$output/$kind.scenario" >"$output/$kind-$seed.log" 2>&1; then
    echo "passed $kind $seed"
  else
    echo "FAILED $kind $seed: $(grep -v '^warning' "$output/$kind-$seed.log" | tail -1)"
  fi
}
export -f play
export build output

start=$(date +%s)
for ((seed = 1; seed <= seeds; ++seed)); do printf 'healthy %d\nfaulty %d\n' "$seed" "$seed"; done |
  xargs -P "$at_once" -L 1 bash -c 'play "$0" "$1"' | tee "$output/summary"
failed=$(grep -c '^FAILED' "$output/summary" || true)
# Each faulty game prints its running count of spoiled requests by kind.
spoiled=$(awk '/^spoiled / { last[FILENAME] = $0 }
  END { for (file in last) { n = split(last[file], counts, /[^0-9]+/); for (i = 1; i <= n; ++i) total += counts[i] }
        print total + 0 }' "$output"/faulty-*.log)
echo "$((2 * seeds)) games of $minutes minutes in $(($(date +%s) - start)) s, $spoiled requests spoiled: $failed failed"
[ "$failed" -eq 0 ]

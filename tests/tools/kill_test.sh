#!/usr/bin/env bash
# The game is killed outright at random moments of play, among runs, claims and settings being written. Each time it
# starts again on the same files, which are sound, with every reward that the server had confirmed and nothing paid
# that should not have been. Then it is killed just after the ends of runs, each of which must count once.
# usage: kill_test.sh BIN_FOLDER [ROUNDS]
set -u
bin=$(realpath "$1")
rounds=${2:-6}
here=$(realpath "$(dirname "$0")")
scratch=$(mktemp -d)
player=
trap '[ -z "$player" ] || kill -9 "$player" 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0
RANDOM=7

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

confirmed=0
for round in $(seq "$rounds"); do
  "$bin/tarvelon-playtest" --seed "$round" --data-dir data "$here/kill/round.scenario" >round.log 2>&1 &
  player=$!
  moment=$((1000 + RANDOM % 5000))
  sleep "$((moment / 1000)).$(printf %03d $((moment % 1000)))"
  if ! kill -9 "$player" 2>/dev/null; then
    echo "round $round ended before it was killed:"
    cat round.log
    failures=$((failures + 1))
  fi
  wait "$player" 2>/dev/null
  player=
  printed=$(grep -aE '^serverCoins [0-9]+$' round.log | tail -1 | cut -d' ' -f2)
  confirmed=${printed:-$confirmed}

  # The database opens only when it is sound, the settings and reminders are whole or the game sets them aside, and
  # the analytics are read line by line.
  cat >check.scenario <<SCENARIO
wait-until scene == PLAY_SCENE
expect serverCoins >= $confirmed
monkey 10
audit
monkey-until tappable:menu_main_playButton == true 120
remember server serverCoins
expect coins == \$server
expect analytics: >= 0
SCENARIO
  if ! "$bin/tarvelon-playtest" --seed "$round" --data-dir data check.scenario >check.log 2>&1; then
    echo "after a kill at ${moment} ms in round $round, with $confirmed coins confirmed:"
    cat check.log
    failures=$((failures + 1))
  fi
  if [ -n "$(find data -name '*.damaged*')" ]; then
    echo "round $round left damaged files: $(find data -name '*.damaged*')"
    failures=$((failures + 1))
  fi
  confirmed=$(grep -aE '^serverCoins [0-9]+$' check.log | tail -1 | cut -d' ' -f2)
  confirmed=${confirmed:-0}
done


# Then killed just after a run's end, with every request spoilt from the death on, so that the run's result may be
# refused, counted with its answer lost, held back or not yet sent. The next start counts it exactly once.
rm -rf data
ended=0
for round in $(seq "$rounds"); do
  "$bin/tarvelon-playtest" --seed "$round" --data-dir data "$here/kill/run-end.scenario" >round.log 2>&1 &
  player=$!
  for _ in $(seq 1200); do
    grep -qaE '^coins [0-9]+$' round.log && break
    kill -0 "$player" 2>/dev/null || break
    sleep 0.1
  done
  made=$(grep -aE '^coins [0-9]+$' round.log | tail -1 | cut -d' ' -f2)
  moment=$((RANDOM % 1500))
  sleep "$((moment / 1000)).$(printf %03d $((moment % 1000)))"
  kill -9 "$player" 2>/dev/null
  wait "$player" 2>/dev/null
  status=$?
  player=
  if [ -z "$made" ]; then
    echo "round $round never reached the end of its run (status $status):"
    cat round.log
    failures=$((failures + 1))
    continue
  fi
  ended=$((ended + 1))

  cat >check.scenario <<SCENARIO
wait-until runs >= $ended 20
wait 2
expect runs == $ended
expect serverCoins == $made
expect coins == $made
SCENARIO
  if ! "$bin/tarvelon-playtest" --seed "$round" --data-dir data check.scenario >check.log 2>&1; then
    echo "after a kill ${moment} ms after the end of run $round, which made the balance $made:"
    cat check.log
    failures=$((failures + 1))
  fi
done

exit $((failures > 0))

#!/usr/bin/env bash
# The game meets a data folder that it cannot use, a damaged database and a second copy of itself with one clear
# message and a failure status at start, and harms no file that it found. A folder that turns read-only during play
# loses nothing that the server confirmed.
# usage: hostile_disk_test.sh BIN_FOLDER
set -u
. "$(dirname "$0")/expect_failure.sh"
bin=$(realpath "$1")
scratch=$(mktemp -d)
first=
trap '[ -z "$first" ] || kill -9 "$first" 2>/dev/null; rm -rf "$scratch"' EXIT
# Someone else than its owner must be able to reach the folder, for the read-only case below.
chmod 755 "$scratch"
cd "$scratch"
failures=0

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

fail() {
  echo "$1"
  failures=$((failures + 1))
}


game() { timeout 60 "$bin/tarvelon" "$@"; }
# A game that plays for a moment and ends by itself.
played() {
  printf 'wait-until scene == PLAY_SCENE\n' >boot.scenario
  timeout 120 "$bin/tarvelon-playtest" --data-dir "$1" boot.scenario >/dev/null || fail "the game did not start on $1"
}
# Every write that would make a file larger fails, and raises the signal that ends a program which does not ignore it.
size_limited() { (ulimit -f 0 && exec "$@"); }
# read_only FOLDER COMMAND...: runs the command with the folder read-only to it. Root may write anywhere, so it plays
# as nobody in a folder that root owns.
read_only() {
  local folder=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    as_nobody "$@"
  else
    chmod -R a-w "$folder"
    local status=0
    "$@" || status=$?
    chmod -R u+w "$folder"
    return $status
  fi
}

as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
# Nobody cannot play where the build lies in a folder of root's own.
can_be_read_only=true
if [ "$(id -u)" -eq 0 ] && ! as_nobody test -x "$bin/tarvelon"; then
  echo "skipped the read-only folder: nobody may run $bin/tarvelon"
  can_be_read_only=false
fi

mkdir ro
! $can_be_read_only || expect_failure "cannot be written" read_only ro "$bin/tarvelon" --data-dir "$scratch/ro"
expect_failure "largest file allowed" size_limited "$bin/tarvelon" --data-dir full

played data
database=data/accounts.sqlite
cp "$database" sound.sqlite
! $can_be_read_only || expect_failure "cannot be written" read_only data "$bin/tarvelon" --data-dir "$scratch/data"
expect_failure "largest file allowed" size_limited "$bin/tarvelon" --data-dir data
cmp -s "$database" sound.sqlite || fail "a failed start changed the database"

# spoil_database DESCRIPTION COMMAND...: the game refuses the spoilt database and leaves it as it is.
spoil_database() {
  local description=$1
  shift
  cp sound.sqlite "$database"
  "$@"
  cp "$database" spoilt.sqlite
  expect_failure "damaged" game --data-dir data
  cmp -s "$database" spoilt.sqlite || fail "the game changed a $description database"
}
spoil_database garbage dd if=/dev/urandom of="$database" bs=1024 count=8 conv=notrunc status=none
spoil_database truncated truncate -s 5000 "$database"
spoil_database "half-overwritten" dd if=/dev/zero of="$database" bs=1024 seek=4 count=4 conv=notrunc status=none
# The version of the schema, at byte 60 of the header: one from a later game.
cp sound.sqlite "$database"
printf '\x00\x00\x00\x63' | dd of="$database" bs=1 seek=60 conv=notrunc status=none
expect_failure "later version" game --data-dir data

# A folder that turns read-only during play: what cannot be written is reported, the game plays on, and what the server
# confirmed is there once the folder can be written again.
if $can_be_read_only; then
  mkdir turning
  player=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody turning
    player=(as_nobody)
  fi
  cat >turning.scenario <<'SCENARIO'
expect-error "The settings were not saved"
wait-until scene == PLAY_SCENE
monkey 900
audit
monkey-until tappable:menu_main_playButton == true 120
print serverCoins
SCENARIO
  "${player[@]}" "$bin/tarvelon-playtest" --seed 3 --data-dir "$scratch/turning" turning.scenario >turning.log 2>&1 &
  first=$!
  # Once the game holds its database and has written its first events.
  for _ in $(seq 1200); do
    [ -e turning/accounts.sqlite-wal ] && [ -s turning/state/analytics.jsonl ] && break
    sleep 0.1
  done
  chmod -R a-w turning
  wait "$first" || fail "the game did not play on in a folder turned read-only: $(tail -5 turning.log)"
  first=
  chmod -R u+w turning
  grep -q "Permission denied" turning.log || fail "the folder did not turn read-only before the game ended"
  confirmed=$(grep -aE '^serverCoins [0-9]+$' turning.log | tail -1 | cut -d' ' -f2)
  printf 'wait-until scene == PLAY_SCENE\nexpect serverCoins == %s\nremember server serverCoins\nexpect coins == $server\n' \
    "${confirmed:-unknown}" >reopened.scenario
  "${player[@]}" "$bin/tarvelon-playtest" --seed 3 --data-dir "$scratch/turning" reopened.scenario >reopened.log 2>&1 ||
    fail "progress was lost in a folder turned read-only: $(tail -5 reopened.log)"
fi

cp sound.sqlite "$database"
"$bin/tarvelon" --data-dir data >first.log 2>&1 &
first=$!
# Until the first holds the database: that can take a while under the sanitizers, on a busy machine.
for _ in $(seq 1200); do
  flock -n "$database" true || break
  sleep 0.1
done
flock -n "$database" true && fail "the first copy never took the database: $(cat first.log)"
expect_failure "another copy" game --data-dir data
kill -0 "$first" 2>/dev/null || fail "the first copy did not outlive the second: $(cat first.log)"
kill -9 "$first"
wait "$first" 2>/dev/null
first=
played data

exit $((failures > 0))

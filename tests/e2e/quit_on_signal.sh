#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the real program cleanly: promptly, the save file whole and no
# temporary file left, exit status 0 for a plain run and 128 + the signal for a headless script
# cut short (so whoever ran it knows it did not finish). How long it took is printed: on an idle
# machine well under a second, but a loaded one stretches that, so only a run that does not end
# at all within 10 s fails.
# Usage: quit_on_signal.sh BRENVIK WORK_DIR
set -euo pipefail
brenvik=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# When a run is ready for the signal: a script's once its screenshot is taken; a plain run's
# once its save names the slot the level plays in, as the first save is written before that.
shot_taken() { [ -e "$1" ]; }
slot_saved() { [ -e "$1" ] && gzip -dc "$1" 2>/dev/null | grep -q '"currentSaveSlot":0'; }

# Starts the program in the background, waits until READY FILE holds (up to two minutes: under
# the sanitizers a loaded machine may take over one to open a level), sends the signal and
# checks how it ended. Arguments: NAME SIGNAL STATUS READY FILE ARGS...
run() {
  local name=$1 signal=$2 expected=$3 ready=$4 file=$5
  shift 5
  local data="$work/$name/data"
  mkdir -p "$data"
  "$brenvik" --headless --data-dir "$data" --seed 1 "$@" >"$work/$name/log" 2>&1 &
  local pid=$!
  local tries=0
  until "$ready" "$file"; do
    tries=$((tries + 1))
    if [ $tries -gt 2400 ] || ! kill -0 $pid 2>/dev/null; then
      cat "$work/$name/log" >&2
      echo "$name: never got ready" >&2
      kill -KILL $pid 2>/dev/null || true
      exit 1
    fi
    sleep 0.05
  done
  local sent
  sent=$(date +%s%N)
  kill -"$signal" $pid
  tries=0
  while kill -0 $pid 2>/dev/null && [ "$(ps -o stat= -p $pid | cut -c1)" != Z ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
      kill -KILL $pid
      echo "$name: SIG$signal did not end the run" >&2
      exit 1
    fi
    sleep 0.05
  done
  local status=0
  wait $pid || status=$?
  local took=$((($(date +%s%N) - sent) / 1000000))
  echo "$name: SIG$signal ended the run in $took ms with status $status"
  if [ "$status" -ne "$expected" ]; then
    cat "$work/$name/log" >&2
    echo "$name: exit status $status, expected $expected" >&2
    exit 1
  fi
  # The game itself ended the run, not the signal's default action.
  if ! grep -q "Quit on signal" "$work/$name/log"; then
    cat "$work/$name/log" >&2
    echo "$name: the game never noted SIG$signal" >&2
    exit 1
  fi
  gzip -t "$data/Brenvik.gz"
  gzip -dc "$data/Brenvik.gz" | grep -q '"currentSaveSlot":0'
  if ls "$data" | grep -q '\.tmp-'; then
    echo "$name: a temporary file was left: $(ls "$data")" >&2
    exit 1
  fi
}

for signal in TERM INT HUP; do
  status=$((128 + $(kill -l "$signal")))
  script="$work/script-$signal.txt"
  printf '%s\n' 'taptile 0 0' 'expect state playing' "screenshot $work/ready-$signal.png" 'wait 600' >"$script"
  run "script-$signal" "$signal" "$status" shot_taken "$work/ready-$signal.png" --level 0 --script "$script"
  # Without a script there is nothing cut short: the run simply ends.
  run "plain-$signal" "$signal" 0 slot_saved "$work/plain-$signal/data/Brenvik.gz" --level 12 --frames 100000000
done
echo "quit on signal: passed"

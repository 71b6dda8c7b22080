#!/usr/bin/env bash
# Two runs on one data folder. The first wins Starter 1, goes on to Starter 2 and wins that
# within the timer's first tick too; the second wins Starter 1 again. Winning a level must never
# take anything from the one after it: Starter 2 keeps its three stars, and both quick wins are
# stored with a time that still reads as won.
# Usage: progress_kept.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 work=$4

rm -rf "$work"
mkdir -p "$work/data"
solve() { "$levels" solve "$levels_dir/$1" --script; }
{
  echo "click Skip"
  solve level00.json
  echo "click NextLevel"
  echo "wait 2"
  solve level01.json
  echo "wait 2"
  echo "expect stars 1 3"
} > "$work/first.txt"
{
  echo "wait 3"
  solve level00.json
  # The result is stored as the win pop-up opens.
  echo "wait 2"
  echo "expect stars 0 3"
  echo "expect stars 1 3"
  echo "expect stars 2 0"
} > "$work/second.txt"

run() {
  # Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
  # is leak-checked by its test programs.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$brenvik" --headless --data-dir "$work/data" --level 0 --seed 1 --script "$1"
}
run "$work/first.txt"
run "$work/second.txt"
saved=$(gzip -dc "$work/data/Brenvik.gz")
case "$saved" in
  *'"starsCollected":[3,3,0,'*'"timePlayed":[1,1,0,'*) ;;
  *) echo "the save file lost progress: $saved" >&2; exit 1 ;;
esac
echo "progress kept"

#!/usr/bin/env bash
# The first game of a new player, in one headless run from a fresh data folder: the boot flow
# opens Starter level 1 through its story screen (skipped after two taps), the solver's moves
# win it, the win pop-up tells so, "Next level" shuffles level 2 in, and the save file holds
# the result: three stars for level 1 and level 2 open.
# Usage: first_win.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 work=$4

rm -rf "$work"
mkdir -p "$work/data"
{
  # The story's Skip button takes a tap as soon as the story is on screen.
  echo "click Skip"
  "$levels" solve "$levels_dir/level00.json" --script | grep -v '^expect state won$'
  echo "expect state won"
  echo 'expect text Completed "You completed Starter 1 with flying colours!"'
  echo "screenshot $work/win.png"
  echo "expect stars 0 3"
  echo "expect stars 1 0"
  echo "expect stars 2 -1"
  echo "click NextLevel"
  echo "wait 2"
  echo 'expect text Level "2"'
  echo "expect state playing"
  echo "screenshot $work/next.png"
} > "$work/script.txt"

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$brenvik" --headless --data-dir "$work/data" --level 0 --seed 1 --script "$work/script.txt"
test -s "$work/win.png"
test -s "$work/next.png"
saved=$(gzip -dc "$work/data/Brenvik.gz")
# Slot 0 was chosen for the player; its first entries are level 1's stars and level 2's.
case "$saved" in
  *'"starsCollected":[3,0,-1'*) ;;
  *) echo "the save file does not hold the win: $saved" >&2; exit 1 ;;
esac
echo "first win saved"

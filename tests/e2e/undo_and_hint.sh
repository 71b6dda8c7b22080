#!/usr/bin/env bash
# Undo and the hint in the real program, headless from a fresh data folder. First a move of
# Starter level 2 is taken back with the Undo button, the moves in play count down again and
# the level is then won; then the losing move of Starter level 3 is taken back from the lose
# pop-up and the level won; then a Wizard level is won by nothing but asking for hints and
# playing the move each one shows.
# Usage: undo_and_hint.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR WIZARD_LEVEL WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 wizard=$4 work=$5

rm -rf "$work"
mkdir -p "$work/undo" "$work/defeat" "$work/hint"
solution=$("$levels" solve "$levels_dir/level01.json" --script | grep -v '^#')
{
  echo 'expect text MovesInPlay "0 / 2"'
  echo "$solution" | sed -n 1,2p
  echo 'expect text MovesInPlay "1 / 2"'
  echo "click Undo"
  echo 'expect text MovesInPlay "0 / 2"'
  echo "expect state playing"
  echo "$solution"
  echo 'expect text MovesInPlay "2 / 2"'
} > "$work/undo.txt"

# Turning about (1, 0) anticlockwise first brings an enemy beside the dragonfly.
{
  echo 'expect text MovesInPlay "0 / 2"'
  echo "taptile 1 0"
  echo "rotate 1 0 ccw"
  echo "frames 20"
  echo "expect state lost"
  echo "click Undo"
  echo 'expect text MovesInPlay "0 / 2"'
  echo "expect state playing"
  "$levels" solve "$levels_dir/level02.json" --script | grep -v '^#'
} > "$work/defeat.txt"

fewest=$(grep -o '"MaxMoves":[0-9]*' "$(printf '%s/level%02d.json' "$levels_dir" "$wizard")" | cut -d: -f2)
{
  # The loading cover and the story give way to the board first.
  echo 'expect text MovesInPlay "0 / '"$fewest"'"'
  echo "wait 2"
  for _ in $(seq "$fewest"); do
    echo "click Hint"
    echo "playhint"
  done
  echo "expect state won"
  echo 'expect text MovesInPlay "'"$fewest / $fewest"'"'
} > "$work/hint.txt"

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$brenvik" --headless --data-dir "$work/undo" --level 1 --seed 1 --script "$work/undo.txt"
echo "undo taken back and level won"
"$brenvik" --headless --data-dir "$work/defeat" --level 2 --seed 1 --script "$work/defeat.txt"
echo "defeat taken back and level won"
"$brenvik" --headless --data-dir "$work/hint" --level "$wizard" --seed 1 --script "$work/hint.txt"
echo "level $wizard won by hints alone"

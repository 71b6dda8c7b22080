#!/usr/bin/env bash
# Plays one level to victory in the real program: the solver writes an optimal solution as a
# script, the game runs it headless from a fresh data folder through the usual flow (story or
# loading screen first), and the script's last line expects the puzzle won.
# Usage: play_level.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR LEVEL WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 level=$4 work=$5

rm -rf "$work"
mkdir -p "$work/data"
file=$(printf '%s/level%02d.json' "$levels_dir" "$level")
"$levels" solve "$file" --script > "$work/solution.txt"
grep -q '^expect state won$' "$work/solution.txt"
echo "screenshot $work/won.png" >> "$work/solution.txt"

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$brenvik" --headless --data-dir "$work/data" --level "$level" --seed 1 --script "$work/solution.txt"
test -s "$work/won.png"
# The result is saved best-of in the slot the flow chose.
test -s "$work/data/Brenvik.gz"
echo "level $level won"

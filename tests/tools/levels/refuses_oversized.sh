#!/usr/bin/env bash
# brenvik-levels refuses what the game refuses, with the game's own words: a board over the
# tile limit and a file over a level's size (not read at all), in check and in solve.
# Usage: refuses_oversized.sh BRENVIK_LEVELS WORK_DIR
set -euo pipefail
levels=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

row() {
  local tiles=$1 i
  printf '{"LevelId":0,"MaxMoves":1,"Finish":{"x":1,"y":0},"Pawns":['
  for ((i = 0; i < tiles; i++)); do
    [ "$i" -gt 0 ] && printf ','
    printf '{"GridPosition":{"x":%d,"y":0},"Type":%d}' "$i" "$((i == 0 ? 1 : 0))"
  done
  printf ']}\n'
}

row 62 >"$work/level00.json"
{ row 2; head -c $((20 * 1024 * 1024)) /dev/zero | tr '\0' ' '; } >"$work/level01.json"

expect() {
  local message=$1
  shift
  local status=0
  "$@" >"$work/out" 2>&1 || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$message" "$work/out"; then
    cat "$work/out" >&2
    echo "expected a refusal saying: $message" >&2
    exit 1
  fi
}

expect "level00.json: FAILED: the board has 62 tiles; a board has at most 61" "$levels" check "$work/level00.json"
bytes=$(stat -c %s "$work/level01.json")
expect "level01.json: FAILED: the text is $bytes bytes; a level is at most 65536" "$levels" check "$work/level01.json"
expect "level00.json: the board has 62 tiles; a board has at most 61" "$levels" solve "$work/level00.json"
expect "level01.json: the text is $bytes bytes; a level is at most 65536" "$levels" solve "$work/level01.json"
echo "oversized levels refused"

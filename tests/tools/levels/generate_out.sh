#!/usr/bin/env bash
# brenvik-levels generate --out makes its folder when missing, and says so and fails when it
# cannot write there: a file in the folder's place, a level file that takes no bytes. A shape
# wider than the game takes is refused before any search.
# Usage: generate_out.sh BRENVIK_LEVELS WORK_DIR
set -euo pipefail
levels=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
generate() { "$levels" generate --shape hex:2 --enemies 1 --count 1 --seed 1 --out "$@"; }

generate "$work/new/folder" >"$work/out"
"$levels" check "$work/new/folder/candidate1_0.json" >/dev/null

expect_failure() {
  local message=$1 folder=$2 status=0
  generate "$folder" >"$work/out" 2>&1 || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$message" "$work/out"; then
    cat "$work/out" >&2
    echo "expected a failure saying: $message" >&2
    exit 1
  fi
}

touch "$work/a-file"
expect_failure "cannot make the folder $work/a-file" "$work/a-file"
mkdir -p "$work/full"
ln -s /dev/full "$work/full/candidate1_0.json"
expect_failure "cannot write $work/full/candidate1_0.json: No space left on device" "$work/full"
status=0
"$levels" generate --shape rect:9:4 --out "$work/wide" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 2 ] || ! grep -qF "the shape is wider than a board: the tiles' x runs from -2 to 8" "$work/out"; then
  cat "$work/out" >&2
  echo "a shape wider than a board was not refused" >&2
  exit 1
fi
echo "generate --out: passed"

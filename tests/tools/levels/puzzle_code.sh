#!/usr/bin/env bash
# brenvik-levels code prints a level's puzzle code on one line, and decode prints that level
# back as a level file (the same level, LevelId 0); a damaged code fails with the reason.
# Usage: puzzle_code.sh BRENVIK_LEVELS LEVELS_DIR WORK_DIR
set -euo pipefail
levels=$1 dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

for level in "$dir"/level0[0-9].json "$dir"/level59.json; do
  "$levels" code "$level" >"$work/code"
  [ "$(wc -l <"$work/code")" -eq 1 ] || { cat "$work/code" >&2; echo "code: not one line for $level" >&2; exit 1; }
  code=$(cat "$work/code")
  "$levels" decode "$code" >"$work/decoded.json"
  sed '1s/"LevelId":[0-9]*/"LevelId":0/' "$level" | cmp - "$work/decoded.json" \
    || { echo "decode $code: not the level of $level" >&2; exit 1; }
done

status=0
"$levels" decode "${code}0" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -qF "puzzle code: the check letter does not match" "$work/out"; then
  cat "$work/out" >&2
  echo "decode of a damaged code: expected exit 1 and the reason, got $status" >&2
  exit 1
fi
status=0
"$levels" code "$work/missing.json" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/out" >&2; echo "code of a missing file: expected exit 1" >&2; exit 1; }
echo "puzzle codes written and read"

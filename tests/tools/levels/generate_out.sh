#!/usr/bin/env bash
# brenvik-levels generate --out makes its folder when missing, and says so and fails when it
# cannot write there: a file in the folder's place, a level file that takes no bytes.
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
echo "generate --out: passed"

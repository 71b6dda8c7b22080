#!/usr/bin/env bash
# The real program refuses a script it cannot play and says why: a FIFO in place of the file
# (which would block the start for ever), tiles off the board, however large the number, and a
# picture that cannot be written.
# Usage: script_refusals.sh BRENVIK WORK_DIR
set -euo pipefail
brenvik=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Runs the game headless on level 0; checks the exit status and a line of its output.
# Arguments: NAME STATUS MESSAGE SCRIPT
expect_refusal() {
  local name=$1 expected=$2 message=$3 script=$4
  mkdir -p "$work/$name"
  local status=0
  timeout 120 "$brenvik" --headless --data-dir "$work/$name" --level 0 --seed 1 --script "$script" \
    >"$work/$name.log" 2>&1 || status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qF -- "$message" "$work/$name.log"; then
    cat "$work/$name.log" >&2
    echo "$name: status $status (expected $expected), looking for: $message" >&2
    exit 1
  fi
  echo "$name: refused with status $status"
}

mkfifo "$work/fifo.txt"
expect_refusal fifo 2 "fifo.txt: not a regular file" "$work/fifo.txt"

printf '%s\n' 'taptile 50 50' 'expect state won' >"$work/off-board.txt"
expect_refusal off-board 1 "off-board.txt:1: taptile 50 50: the board has no tile 50 50" "$work/off-board.txt"

printf '%s\n' '# a number at the end of the range' 'rotate 2147483647 0 cw' >"$work/huge.txt"
expect_refusal huge 1 "huge.txt:2: rotate 2147483647 0: the board has no tile 2147483647 0" "$work/huge.txt"
printf '%s\n' 'where 2147483647 -2147483648' >"$work/where.txt"
expect_refusal where 1 "where.txt:1: where 2147483647 -2147483648: the board has no tile 2147483647 -2147483648" "$work/where.txt"

printf '%s\n' 'screenshot /dev/full' >"$work/full.txt"
expect_refusal full 1 "screenshot /dev/full: the picture cannot be written" "$work/full.txt"
echo "script refusals: passed"

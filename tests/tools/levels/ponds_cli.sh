#!/usr/bin/env bash
# brenvik-levels daily and pond print a code and "# fewest N", and with --json a level that
# passes the check with N as its MaxMoves; arguments that name no pond fail with a message.
# Usage: ponds_cli.sh BRENVIK_LEVELS WORK_DIR
set -euo pipefail
levels=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

for args in "daily 2028-02-29" "pond 3 7"; do
  # shellcheck disable=SC2086
  "$levels" $args --json >"$work/out"
  fewest=$(sed -n 2p "$work/out")
  tail -n +3 "$work/out" >"$work/pond.json"
  "$levels" check "$work/pond.json" >"$work/check"
  if ! [[ "$fewest" =~ ^#\ fewest\ [0-9]+$ ]] || ! grep -qF "ok, ${fewest#\# fewest } moves" "$work/check"; then
    cat "$work/out" "$work/check" >&2
    echo "$args: expected '# fewest N' and a level whose check proves N" >&2
    exit 1
  fi
done

for args in "daily 2027-02-29" "daily" "daily 2027-01-01 2027-01-02" "pond 5 1" "pond 1 0" "pond 1 x" "pond 1"; do
  status=0
  # shellcheck disable=SC2086
  "$levels" $args >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne 1 ] || [ ! -s "$work/err" ] || [ -s "$work/out" ]; then
    echo "$args: expected exit 1 with a message, got $status" >&2
    exit 1
  fi
done

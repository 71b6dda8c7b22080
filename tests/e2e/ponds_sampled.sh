#!/usr/bin/env bash
# Generated ponds won by the real game, headless: a sample of the daily ponds of the 365 days
# from 2027-01-01 (one a weekday at least, the first and the last day among them) through
# `--daily DATE`, and an early pond and pond 50 of each difficulty through `--puzzle CODE`. For
# each, brenvik-levels makes the level and the solver's script; the game must play that very
# level: its development log shows the same level, its move counter starts at 0 against the
# tool's fewest and ends at the fewest, and the script wins it.
#   ponds_sampled.sh BRENVIK BRENVIK_LEVELS WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Every 52nd day: 2027-01-01 is a Friday and 52 leaves 3 over a week, so the eight days fall
# on all seven weekdays, and the 365th day is the last.
cases=()
for step in 0 1 2 3 4 5 6 7; do
  cases+=("daily $(date -u -d "2027-01-01 + $((step * 52)) days" +%F)")
done
for difficulty in 0 1 2 3 4; do
  cases+=("pond $difficulty $((2 * difficulty + 1))" "pond $difficulty 50")
done

# One level: prints nothing when the game won it as the tool says, else why not.
play() {
  local kind=$1 name dir
  name=$(echo "$*" | tr ' ' '-')
  dir="$work/$name"
  mkdir -p "$dir"
  if ! "$levels" "$@" --json > "$dir/tool.txt"; then
    echo "$*: brenvik-levels could not make it"
    return
  fi
  local code fewest
  code=$(sed -n 1p "$dir/tool.txt")
  fewest=$(sed -n 's/^# fewest \([0-9]*\)$/\1/p' "$dir/tool.txt")
  sed -e 1,2d "$dir/tool.txt" > "$dir/level.json"
  if ! "$levels" solve "$dir/level.json" --script > "$dir/solved.txt"; then
    echo "$*: brenvik-levels could not solve it"
    return
  fi
  grep -v '^#' "$dir/solved.txt" > "$dir/solution.txt"
  if [ -z "$fewest" ] || [ "$(grep -c '^rotate ' "$dir/solution.txt")" != "$fewest" ]; then
    echo "$*: the solver's moves are not the tool's fewest $fewest"
    return
  fi
  {
    echo "expect scene Brenvik"
    echo "wait 2"
    echo "expect text MovesInPlay \"0 / $fewest\""
    cat "$dir/solution.txt"
    echo "expect text MovesInPlay \"$fewest / $fewest\""
    echo "quit"
  } > "$dir/play.txt"
  local open=(--daily "$2")
  [ "$kind" = daily ] || open=(--puzzle "$code")
  if ! "$brenvik" --headless --dev --data-dir "$dir/data" "${open[@]}" --seed 1 --script "$dir/play.txt" 2> "$dir/game.log"; then
    echo "$*: $(grep -m 1 'error:' "$dir/game.log" || tail -n 1 "$dir/game.log")"
    return
  fi
  awk '/the level in play:/ { on = 1; next } on { print } on && /\]\}$/ { exit }' "$dir/game.log" > "$dir/played.json"
  if ! cmp -s "$dir/played.json" "$dir/level.json"; then
    echo "$*: the game played another level than brenvik-levels made"
  fi
}

# Four runs side by side, each a share of the cases in turn.
lanes=4
pids=()
for lane in $(seq 0 $((lanes - 1))); do
  (
    for i in "${!cases[@]}"; do
      [ $((i % lanes)) -eq "$lane" ] || continue
      # shellcheck disable=SC2086
      play ${cases[$i]}
    done
  ) > "$work/lane-$lane.txt" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done
failures=$(cat "$work"/lane-*.txt)
if [ -n "$failures" ]; then
  echo "$failures" >&2
  exit 1
fi
echo "won by the game as brenvik-levels made them: ${cases[*]}"

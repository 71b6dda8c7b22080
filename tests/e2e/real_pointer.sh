#!/usr/bin/env bash
# A level played with the real X pointer: the game runs in a window on a virtual display while
# its script only waits (a script lets a hand play while it presses nothing); xdotool toggles
# fullscreen on and back, then taps each tile of the level's optimal solution where the game
# says it is drawn and drags around it as a finger would. The script expects the level won.
#   real_pointer.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR LEVEL WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 level=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
command -v xdotool >/dev/null || { echo "xdotool is missing: install the Debian package xdotool" >&2; exit 1; }
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb "$work" 1920x1080
width=1280 height=720

"$levels" solve "$(printf '%s/level%02d.json' "$levels_dir" "$level")" --script > "$work/solution.txt"
moves=$(grep '^rotate ' "$work/solution.txt")
{
  # One tile's neighbour gives the tile size on screen.
  echo "$moves" | head -n 1 | awk '{ print "where " $2 + 1 " " $3 }'
  echo "$moves" | awk '{ print "where " $2 " " $3 }'
  echo "wait 120 until won"
  echo "expect state won"
  echo "quit"
} > "$work/script.txt"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$brenvik" --window "${width}x${height}" --level "$level" --seed 3 --data-dir "$work/data" \
  --script "$work/script.txt" >"$work/run.log" 2>&1 &
game_pid=$!

# Under the sanitizers a loaded machine may take a minute or two to open the level.
wanted=$(( $(echo "$moves" | wc -l) + 1 ))
wheres() { grep -c '^brenvik: where ' "$work/run.log" || true; }
for _ in $(seq 1800); do
  [ "$(wheres)" -ge "$wanted" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/run.log" >&2; exit 1; }
  sleep 0.1
done
[ "$(wheres)" -ge "$wanted" ] || { cat "$work/run.log" >&2; echo "real_pointer: the game did not say where the tiles are" >&2; exit 1; }
window=$(xdotool search --sync --name '^Brenvik$' | head -n 1)

# Fullscreen and back first: the window must cover the screen and come back to its size, and
# the pointer must still land where the board is drawn. Keys go to the window under the pointer.
# A loaded machine may take seconds to answer a key, so the size is awaited, not slept on.
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
becomes() {
  for _ in $(seq 150); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
xdotool mousemove --window "$window" 10 10
xdotool key F11
becomes 1920x1080 || { echo "real_pointer: fullscreen left the window at $(geometry)" >&2; exit 1; }
xdotool key F11
becomes "${width}x${height}" || { echo "real_pointer: leaving fullscreen left the window at $(geometry)" >&2; exit 1; }
# The game lays the board out again at that size before the pointer taps it.
sleep 1

# Moves the pointer over the window, then does what follows (a click, a press); fails once the
# window is gone.
point() { xdotool mousemove --window "$window" "$@" 2>/dev/null; }

# Where the game drew tile Q R, in window pixels from the top-left.
place() {
  grep "^brenvik: where $1 $2:" "$work/run.log" | head -n 1 |
    awk -v h="$height" '{ print $5, h - 1 - $6 }'
}
read -r nx ny < <(place $(echo "$moves" | head -n 1 | awk '{ print $2 + 1, $3 }'))
read -r fx fy < <(place $(echo "$moves" | head -n 1 | awk '{ print $2, $3 }'))
radius=$(awk -v a="$nx" -v b="$ny" -v c="$fx" -v d="$fy" 'BEGIN { print 1.2 * sqrt((a-c)^2 + (b-d)^2) / sqrt(3) }')

# A loaded machine may draw a frame only every few hundred milliseconds, and the game measures
# a drag frame by frame: so the pointer rests after the tap, after the press and after moving
# out (where the drag's start direction is taken), and sweeps on to 55 degrees, past the
# 30 that commit a move even if the start was taken some way into the sweep. The game quits
# once the level is won, which may be while the pointer still sweeps after the last move: a
# pointer that finds no window stops, and the game's exit status says whether it won.
first=1
while read -r _ q r sense; do
  # The pads travel before the board takes the next move.
  [ "$first" -eq 1 ] || sleep 4
  first=0
  read -r x y < <(place "$q" "$r")
  point "$x" "$y" click 1 || break
  sleep 1
  point "$x" "$y" mousedown 1 || break
  sleep 0.5
  # With y down on the screen, clockwise turns the positive way.
  sign=1
  [ "$sense" = cw ] || sign=-1
  for step in $(seq 0 11); do
    read -r px py < <(awk -v x="$x" -v y="$y" -v rad="$radius" -v s="$sign" -v i="$step" \
      'BEGIN { a = s * i * 5 * 3.14159265 / 180; printf "%d %d\n", x + rad * cos(a), y + rad * sin(a) }')
    point "$px" "$py" || break 2
    if [ "$step" -eq 0 ]; then sleep 0.5; else sleep 0.1; fi
  done
  xdotool mouseup 1
done <<< "$moves"

status=0
wait "$game_pid" || status=$?
game_pid=
cat "$work/run.log"
[ "$status" -eq 0 ] || { echo "real_pointer: the level was not won by the real pointer (status $status)" >&2; exit 1; }
echo "real_pointer: level $level won with the real pointer"

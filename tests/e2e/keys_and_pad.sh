#!/usr/bin/env bash
# Play without a pointer, in the real program headless: with the keyboard alone (MODE keys) or a
# game controller alone (MODE pad, SDL's virtual controller, so its presses take the path a
# real pad's take). PART win: level 2 is won by turning the centre twice from the cursor's
# start, with a turn back and an undo (one press, one move) and an undo and a redo between the
# turns. PART boot: a fresh player boots, goes through the menus and the story into level 1, and
# back to the title.
# Usage: keys_and_pad.sh MODE PART BRENVIK WORK_DIR
set -euo pipefail
mode=$1 part=$2 brenvik=$3 work=$4
case $part in
  win|boot) ;;
  *) echo "keys_and_pad.sh: PART is win or boot, not '$part'" >&2; exit 2 ;;
esac

if [ "$mode" = keys ]; then
  select="key enter" tap="key space" turn="key e" turnback="key q" settings="key escape" down="key down" undo="key ctrl+z" redo="key ctrl+y"
else
  # The pad has no redo: its undo is followed by the same turn again.
  select="pad a" tap="pad a" turn="pad rightshoulder" turnback="pad leftshoulder" settings="pad start" down="pad dpdown" undo="pad x" redo="pad rightshoulder"
fi

rm -rf "$work"
mkdir -p "$work/won" "$work/boot"

cat > "$work/win.txt" <<SCRIPT
expect scene Brenvik
expect state playing
# keys are not held back until the board takes input, as taps on it are: the cover lifts first
wait 2
$turn
expect text MovesInPlay "1 / 2"
frames 60
# one press takes back one move
$turnback
expect text MovesInPlay "2 / 2"
frames 60
$undo
expect text MovesInPlay "1 / 2"
frames 60
# taken back and made again
$undo
expect text MovesInPlay "0 / 2"
frames 60
$redo
expect text MovesInPlay "1 / 2"
frames 60
$turn
expect state won
screenshot $work/won.png
SCRIPT

cat > "$work/boot.txt" <<SCRIPT
expect scene Titlescreen
wait 4
# Play, the first slot, the first level, each once its panel has come in
$select
wait 2
$select
wait 3.5
$select
# the story, skipped by two taps once it is on screen
wait 3.5
$tap
frames 20
$tap
expect scene Brenvik
expect state playing
wait 1
# the settings pop-up, down from Resume past the two sliders and three switches to Menu
$settings
wait 1
$down
$down
$down
$down
$down
$down
screenshot $work/settings.png
$select
expect scene Titlescreen
SCRIPT

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ "$part" = win ]; then
  "$brenvik" --headless --data-dir "$work/won" --level 1 --seed 1 --script "$work/win.txt"
  test -s "$work/won.png"
  echo "$mode: level won"
else
  "$brenvik" --headless --data-dir "$work/boot" --seed 1 --script "$work/boot.txt"
  test -s "$work/settings.png"
  echo "$mode: the menus travelled"
fi

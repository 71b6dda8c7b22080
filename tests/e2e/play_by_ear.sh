#!/usr/bin/env bash
# Play by ear, in the real program headless: Starter levels 2 and 3 played by keys alone, and
# every change of the game checked by what it announced, as a player who cannot see the screen
# would hear it. Level 2 is looked at (the board, the cursor's tiles), refused a turn at its
# edge, turned, turned back, taken back, restarted, hinted and won; level 3 is reached by the
# win pop-up's focused button, lost by a turn that brings a creature beside the dragonfly, taken
# back and won on the hint's advice. Then the menus are heard, in English and in Dutch, and a
# fresh player's way to the first level's story.
# Usage: play_by_ear.sh BRENVIK WORK_DIR
set -euo pipefail
brenvik=$1 work=$2

rm -rf "$work"
mkdir -p "$work/data"
cat > "$work/ear.txt" <<'SCRIPT'
expect scene Brenvik
expect said Starter, level 2: 7 tiles in 3 rows
# keys are not held back until the board takes input: the cover lifts first
wait 2
key d
expect said The board, row by row from the top. Row 1: lily pad on the glowing pad, lily pad. Row 2: lily pad, lily pad, hungry creature. Row 3: dragonfly, lily pad.
# the first key shows the cursor where it starts, the next ones move it
key left
expect said Row 2, tile 2: lily pad. Around it: up left lily pad on the glowing pad
key left
expect said Row 2, tile 1: lily pad. Around it: up right lily pad on the glowing pad, right lily pad, down right dragonfly.
# past the edge nothing moves, and that is said, so it is not taken for a lost key
key left
expect said Edge of the board.
# an edge tile has no ring to turn: the refusal is said, and nothing moves
key e
expect said Nothing to turn here
frames 30
key right
expect said Row 2, tile 2: lily pad.
key e
expect said Turned clockwise around row 2, tile 2. The dragonfly moved to row 2, tile 1.
frames 60
key q
expect said Turned anticlockwise around row 2, tile 2. The dragonfly moved to row 3, tile 1.
frames 60
key ctrl+z
expect said Move taken back. The dragonfly is 1 step from the glowing pad. Moves: 1, fewest: 2.
frames 60
key r
expect said Back to the start. The dragonfly is 2 steps from the glowing pad. Moves: 0, fewest: 2.
key h
expect said Hint: turn clockwise around row 2, tile 2.
key e
expect said Moves: 1, fewest: 2.
frames 60
key e
expect said The dragonfly is on the glowing pad. Moves: 2, fewest: 2. You won!
expect said You completed Starter 2
expect said Next level
key enter
# the next level is announced once the board takes keys: a key right after it is heard
expect said Starter, level 3:
key left
expect said Row 2, tile 2
key right
expect said Row 2, tile 3
key q
expect said Oh no, the dragonfly was caught!
expect state lost
key ctrl+z
expect said Move taken back.
expect state playing
key h
expect said Hint: turn
key left
expect said Row 2, tile 2
key e
expect said Moves: 1, fewest: 2.
frames 60
key e
expect said You won!
expect said You completed Starter 3
SCRIPT

# The menus by ear, and in another language once it is chosen: the settings' focused row says
# its name and state, and the screens their names, in Dutch.
cat > "$work/menus.txt" <<'SCRIPT'
expect scene Titlescreen
expect said Brenvik, main menu
wait 4
click GoToSettings
expect said Settings
expect said Music, 100 %
click HandleLanguage
expect said Taal, Nederlands
click GoToMenu
expect said Brenvik, hoofdmenu
SCRIPT

# A fresh player's way into the first level by keys: each screen's name, the focused slot and
# level with their state, and the story.
cat > "$work/story.txt" <<'SCRIPT'
expect scene Titlescreen
wait 4
key enter
expect said Choose a save slot
expect said Slot 1, Empty
wait 2
key enter
expect said Choose a level
expect said Level 1, 0 of 3 stars
wait 3.5
key enter
expect said Morning. The sun rises over the pond
SCRIPT

# Mesa's GL driver leaves allocations behind at exit that are not ours; the game's own code
# is leak-checked by its test programs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$brenvik" --headless --data-dir "$work/data" --level 1 --seed 1 --script "$work/ear.txt"
echo "two levels played by ear"
"$brenvik" --headless --data-dir "$work/data" --seed 1 --script "$work/menus.txt"
echo "the menus heard in two languages"
mkdir -p "$work/fresh"
"$brenvik" --headless --data-dir "$work/fresh" --seed 1 --script "$work/story.txt"
echo "the way to the first level and its story heard"

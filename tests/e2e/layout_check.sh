#!/usr/bin/env bash
# Every screen and pop-up a player meets, at one window size, in each of the five languages:
# the title, its settings, the puzzle code panel, both pages, the save slots before and after one is chosen, level
# select at each difficulty, the story screen, a level's display, a refused turn's note, its
# pause, win and lose pop-ups. On each the game checks its own layout (nothing clipped, split inside a word or
# shrunk past its floor, nothing off the screen, no button on another, no text under anything,
# and at touch sizes no button too small for a finger or within a finger's room of another) and
# writes the layout report beside.
# Usage: layout_check.sh BRENVIK BRENVIK_LEVELS LEVELS_DIR WxH touch|desk WORK_DIR
set -euo pipefail
brenvik=$1 levels=$2 levels_dir=$3 size=$4 input=$5 work=$6

rm -rf "$work"
mkdir -p "$work/data"
fits="expect fits"
if [ "$input" = touch ]; then
  fits="expect fits touch"
fi
solution() {
  "$levels" solve "$(printf '%s/level%02d.json' "$levels_dir" "$1")" --script | grep -v '^#'
}
languages=(English Dutch French German Spanish)

# One screen: let its fades settle, check it, report it.
screen() {
  echo "wait ${2:-1}"
  echo "$fits"
  echo "layout $work/$language-$1.tsv"
}

{
  echo "wait 3"
  for language in "${languages[@]}"; do
    echo "# $language"
    echo "expect scene Titlescreen"
    screen title
    # The pads drift: the first time round, look again at two later moments of their loop.
    if [ "$language" = English ]; then
      screen title-later 5
      screen title-latest 10
    fi
    echo "click GoToSettings"
    screen settings
    echo "click GoToMenu"
    echo "wait 1"
    # The puzzle code panel, with the line that refuses an empty code.
    echo "click GoToPuzzleCode"
    echo "wait 1"
    echo "click PlayCode"
    screen code
    echo "click GoToMenu"
    echo "wait 1"
    for page in ShowPrivacyPolicy ShowTermsOfUse; do
      echo "click $page"
      screen "$page" 2
      echo "click CloseWebView"
      echo "wait 1"
    done
    # Play before a slot is chosen asks for one (the first time round), after it opens level select.
    echo "click GoToLevelSelect"
    if [ "$language" = English ]; then
      screen slots
      echo "click SelectSaveslot0"
    fi
    for d in 0 1 2 3 4; do
      echo "wait 1"
      echo "click SetButtons$d"
      screen "levels$d" 2
    done
    echo "click SetButtons0"
    echo "wait 2"
    echo "click GoToMenu"
    echo "wait 1"
    echo "click GoToSaveslots"
    screen load
    echo "click GoToMenu"
    echo "wait 1"
    echo "click GoToLevelSelect"
    echo "wait 2"
    echo "click GoToLevel0"
    screen story 3
    echo "click Skip"
    echo "wait 3"
    echo "expect state playing"
    screen level 2
    # An edge tile of the first level's small board has too few pads around it to turn.
    echo "taptile 1 -1"
    if [ "$language" = English ]; then
      echo 'expect text RefusedMessage "Nothing to turn here: a turn needs six pads all around."'
    fi
    screen refused 0.3
    echo "wait 1.5"
    echo "click HandleSettingsPopupShow"
    screen pause
    echo "click HandleSettingsPopupHide"
    echo "wait 1"
    solution 0
    screen win 3
    echo "click NextLevel"
    echo "wait 2"
    solution 1
    echo "wait 3"
    echo "click NextLevel"
    echo "wait 2"
    # Level 3's pond creature catches the dragonfly after this turn.
    echo "taptile 1 0"
    echo "rotate 1 0 ccw"
    echo "wait 5 until lost"
    echo "expect state lost"
    screen lose 2
    echo "click GoToMenu"
    echo "wait 4"
    echo "click GoToSettings"
    echo "wait 1"
    echo "click HandleLanguage"
    echo "wait 1"
    echo "click GoToMenu"
    echo "wait 1"
  done
  echo "quit"
} > "$work/script.txt"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$brenvik" --headless --window "$size" --data-dir "$work/data" \
  --seed 1 --script "$work/script.txt"
for language in "${languages[@]}"; do
  test -s "$work/$language-lose.tsv"
done
echo "every screen fits at $size"

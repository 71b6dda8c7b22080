#!/usr/bin/env bash
# The day's pond and puzzle codes in a real window on a virtual display.
#   share: the pond of a fixed day, won by brenvik-levels' solution, shows its line to share (the
#          day, the moves against the fewest, the time, the stars), which Share puts on the
#          clipboard; the pond record holds the win and the save file is left as it was.
#   paste: the pond's code, copied from its pause pop-up and pasted on the title's Puzzle code
#          panel, opens the same level. Skipped (77) while the game writes no codes.
#   endless: headless, Starter's twelve levels won open More ponds in level select; pond 1 won
#          goes on to pond 2, the record keeps pond 1 as the furthest, the save is untouched.
#   ponds.sh share|paste|endless BRENVIK BRENVIK_LEVELS WORK_DIR [LEVELS_DIR]
set -euo pipefail
part=$1 brenvik=$2 levels=$3 work=$4 levels_dir=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
day=2027-01-01
rm -rf "$work"
mkdir -p "$work/look"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

if [ "$part" = endless ]; then
  rm -rf "$work"
  mkdir -p "$work/data"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  {
    echo "click Skip"
    for level in $(seq 0 11); do
      "$levels" solve "$(printf '%s/level%02d.json' "$levels_dir" "$level")" --script | grep -v '^#'
      echo "wait 2"
      [ "$level" -eq 11 ] || { echo "click NextLevel"; echo "wait 2"; }
    done
    # From the twelfth win the menu leads back to the level select of Starter.
    echo "click GoToMenu"
    echo "expect scene Titlescreen"
    echo "click PlayMorePonds"
    echo "expect scene Brenvik"
    echo "wait 2"
    echo 'expect text Level "1"'
  } > "$work/twelve.txt"
  "$brenvik" --headless --dev --data-dir "$work/data" --level 0 --seed 1 --script "$work/twelve.txt" 2>"$work/twelve.log"
  awk '/the level in play:/ { on = 1; next } on { print } on && /\]\}$/ { exit }' "$work/twelve.log" > "$work/pond1.json"
  "$levels" solve "$work/pond1.json" --script | grep -v '^#' > "$work/pond1.txt"
  gzip -dc "$work/data/Brenvik.gz" > "$work/save-before.json"
  {
    echo "expect scene Titlescreen"
    echo "wait 2"
    echo "click GoToLevelSelect"
    echo "click PlayMorePonds"
    echo "expect scene Brenvik"
    echo "wait 2"
    cat "$work/pond1.txt"
    echo "click NextLevel"
    echo "wait 2"
    echo 'expect text Level "2"'
    echo "expect state playing"
  } > "$work/pond.txt"
  "$brenvik" --headless --data-dir "$work/data" --seed 1 --script "$work/pond.txt"
  gzip -dc "$work/data/Brenvik.gz" | cmp -s - "$work/save-before.json" || { echo "a pond's win changed the save" >&2; exit 1; }
  case "$(tr -d ' \n' < "$work/data/Ponds.json")" in
    *'"furthest":[1,0,0,0,0]'*) ;;
    *) echo "the record does not keep pond 1 as Starter's furthest: $(cat "$work/data/Ponds.json")" >&2; exit 1 ;;
  esac
  echo "Starter's first endless pond won and the next one opened"
  exit 0
fi

# First, headless: the pond itself (the development log writes it), the fewest moves it
# claims and its code, from what its screens show.
{
  echo "expect scene Brenvik"
  echo "wait 2"
  echo "layout $work/look.tsv"
  echo "click HandleSettingsPopupShow"
  echo "wait 1"
  echo "layout $work/pause.tsv"
} > "$work/look.txt"
"$brenvik" --headless --dev --data-dir "$work/look" --daily "$day" --seed 1 --script "$work/look.txt" 2>"$work/look.log"
awk '/the level in play:/ { on = 1; next } on { print } on && /\]\}$/ { exit }' "$work/look.log" > "$work/pond.json"
"$levels" solve "$work/pond.json" --script | grep -v '^#' > "$work/solution.txt"
moves=$(grep -c '^rotate ' "$work/solution.txt")
fewest=$(awk -F'\t' '$2 == "MovesInPlay" { split($11, m, " / "); print m[2] }' "$work/look.tsv")
code=$(awk -F'\t' '$2 == "LevelCode" { sub(/^[^:]*: */, "", $11); print $11 }' "$work/pause.tsv")
[ -n "$fewest" ] || { echo "no move count on the pond's screen" >&2; exit 1; }
if [ "$part" = paste ] && [ -z "$code" ]; then
  echo "the game writes no puzzle codes yet: nothing to paste"
  exit 77
fi

# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb "$work" 1280x720
mkdir -p "$work/data"

if [ "$part" = share ]; then
  {
    echo "expect scene Brenvik"
    echo "wait 2"
    cat "$work/solution.txt"
    echo "expect shown ShareResult"
    echo "layout $work/win.tsv"
    echo "screenshot $work/win.png"
    echo "click ShareResult"
    echo "wait 0.5"
    echo "layout $work/shared.tsv"
    # Back on the title, which names the state of today's pond.
    echo "click GoToMenu"
    echo "expect scene Titlescreen"
    echo "wait 2"
    echo "layout $work/title.tsv"
    echo "quit"
  } > "$work/share.txt"
  "$brenvik" --window 1280x720 --data-dir "$work/data" --daily "$day" --seed 1 --script "$work/share.txt"
  line=$(awk -F'\t' '$2 == "ShareLine" { print $11 }' "$work/win.tsv")
  case "$line" in
    "Brenvik daily pond $day — $moves/$fewest moves in "??:??" ★"*) ;;
    *) echo "the win shows no share line of the day: '$line'" >&2; exit 1 ;;
  esac
  # Without a website to link to, the line ends in the code itself, which pastes on the title.
  if [ -n "$code" ] && [ "${line%" $code"}" = "$line" ]; then
    echo "the share line does not end in the code: '$line'" >&2
    exit 1
  fi
  if ! awk -F'\t' '$4 == "ShareResult" && $11 == "Copied" { found = 1 } END { exit !found }' "$work/shared.tsv"; then
    echo "Share did not say the line was copied" >&2
    exit 1
  fi
  # The title shows today's state: won when the fixed day is today, else new.
  state=$(awk -F'\t' '$2 == "DailyState" { print $11 }' "$work/title.tsv")
  expected=New
  [ "$(date +%F)" != "$day" ] || expected=Won
  [ "$state" = "$expected" ] || { echo "the title's daily pond says '$state', not '$expected'" >&2; exit 1; }
  record=$(tr -d ' \n' < "$work/data/Ponds.json")
  case "$record" in
    *"{\"date\":\"$day\",\"moves\":$moves,"*"\"won\":true}"*) ;;
    *) echo "the pond record does not hold the win: $record" >&2; exit 1 ;;
  esac
  # No slot was chosen or played for the pond.
  case "$(gzip -dc "$work/data/Brenvik.gz")" in
    *'"currentSaveSlot":-1'*) ;;
    *) echo "the pond changed the save file" >&2; exit 1 ;;
  esac
  echo "the daily pond's win shows: $line"
  exit 0
fi

{
  echo "expect scene Brenvik"
  echo "wait 2"
  echo "click HandleSettingsPopupShow"
  echo "click CopyCode"
  echo "click GoToMenu"
  echo "expect scene Titlescreen"
  echo "wait 2"
  echo "click GoToPuzzleCode"
  echo "click PasteCode"
  echo "click PlayCode"
  echo "expect scene Brenvik"
  echo "wait 2"
  echo "expect state playing"
  # A code's level: its pieces' difficulty on the top bar, '#' for its number.
  echo 'expect text Level "#"'
  echo "expect text MovesInPlay \"0 / $fewest\""
  echo "screenshot $work/pasted.png"
  echo "quit"
} > "$work/paste.txt"
"$brenvik" --window 1280x720 --data-dir "$work/data" --daily "$day" --seed 1 --script "$work/paste.txt"
echo "the pasted code $code opened its level"

#!/usr/bin/env bash
# One script, two ways: in a window on a virtual 1920x1080 X display, and headless. Both step
# the same fixed clock, so their pictures must match: a level in a window smaller than the
# screen, a portrait window, a window the size of the screen, a story screen in a 4:3 window,
# a window resized while a level plays, and fullscreen toggled on and back
# (on the title and in a level, where the pause button must still answer afterwards).
#   window_match.sh BRENVIK CHECKER WORK_DIR
set -euo pipefail
brenvik=$1 checker=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb "$work" 1920x1080

# Mesa's GL driver leaves allocations behind at exit that are not the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# case NAME WINDOW_SIZE HEADLESS_SIZE_FOR_FULLSCREEN ARGS... with the script in $work/NAME.txt;
# every "screenshot X" line there names a picture that both runs write.
play() {
  local name=$1 mode=$2 size=$3; shift 3
  local out="$work/$name-$mode-$size"
  mkdir -p "$out"
  sed "s|^screenshot |screenshot $out/|" "$work/$name.txt" > "$out/script.txt"
  local view=(--window "$size")
  [ "$mode" = window ] || view+=(--headless)
  if ! "$brenvik" "${view[@]}" --seed 7 --data-dir "$out/data" --script "$out/script.txt" "$@" >"$out/run.log" 2>&1; then
    echo "window_match: $name ($mode, $size) failed:" >&2
    cat "$out/run.log" >&2
    return 1
  fi
}

cat > "$work/title.txt" <<'SCRIPT'
wait 3
screenshot a.png
key f11
wait 1
screenshot full.png
key f11
wait 1
screenshot c.png
quit
SCRIPT
cat > "$work/level.txt" <<'SCRIPT'
wait 4
screenshot a.png
key f11
wait 1
screenshot full.png
key f11
wait 1
screenshot c.png
click HandleSettingsPopupShow
wait 1
screenshot paused.png
quit
SCRIPT
cat > "$work/still.txt" <<'SCRIPT'
wait 4
screenshot a.png
quit
SCRIPT
cp "$work/still.txt" "$work/story.txt"
cat > "$work/resize.txt" <<'SCRIPT'
wait 3
screenshot a.png
wait 3
screenshot b.png
quit
SCRIPT

# A window resized by the desktop while a level plays refits at once: its picture then is the
# one a window of the new size shows.
resized() {
  play resize window 1280x720 --level 29 &
  local game=$!
  local shot="$work/resize-window-1280x720/a.png"
  for _ in $(seq 600); do
    [ -s "$shot" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  xdotool search --sync --name '^Brenvik$' | head -n 1 | xargs -I{} xdotool windowsize {} 600 900
  wait "$game"
}

pids=()
play title window 1280x720 & pids+=($!)
play title headless 1280x720 & pids+=($!)
play title headless 1920x1080 & pids+=($!)
play level window 1280x720 --level 17 & pids+=($!)
play level headless 1280x720 --level 17 & pids+=($!)
play level headless 1920x1080 --level 17 & pids+=($!)
play still window 540x960 --level 41 & pids+=($!)
play still headless 540x960 --level 41 & pids+=($!)
play story window 800x600 --level 24 & pids+=($!)
play story headless 800x600 --level 24 & pids+=($!)
play still window 1920x1080 --level 53 & pids+=($!)
play resize headless 600x900 --level 29 & pids+=($!)
play still headless 1920x1080 --level 53 & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
# Alone on the display, so the one window there is the one to resize.
resized

pair() { echo "$work/$1-window-$2/$3=$work/$1-headless-${4:-$2}/$3"; }
pairs=(
  "$(pair title 1280x720 a.png)" "$(pair title 1280x720 full.png 1920x1080)" "$(pair title 1280x720 c.png)"
  "$(pair level 1280x720 a.png)" "$(pair level 1280x720 full.png 1920x1080)" "$(pair level 1280x720 c.png)"
  "$(pair level 1280x720 paused.png)" "$(pair still 540x960 a.png)" "$(pair story 800x600 a.png)"
  "$(pair resize 1280x720 b.png 600x900)" "$(pair still 1920x1080 a.png)"
)
BRENVIK_MATCH_SCREENSHOTS=$(IFS=:; echo "${pairs[*]}") "$checker" --gtest_filter='ScreenshotCheck.WindowAndHeadless*'
echo "window_match: passed"

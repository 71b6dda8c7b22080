#!/usr/bin/env bash
# End-to-end smoke run of the real program with the showcase and a script.
#   smoke.sh xvfb|headless BRENVIK CHECKER WORKDIR
# xvfb: in a window on a virtual X display started here and stopped again by its PID;
# headless: with no display at all. Either way the exit status and the pictures are checked.
set -euo pipefail

mode=$1
brenvik=$2
checker=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
cd "$work"

xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

fail() {
  echo "smoke ($mode): $*" >&2
  exit 1
}

unset WAYLAND_DISPLAY
if [ "$mode" = xvfb ]; then
  command -v Xvfb >/dev/null || fail "Xvfb is missing: install the Debian package xvfb"
  # Xvfb picks a free display itself and writes its number: tests may run side by side.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start within 10 s"
  export DISPLAY=":$(head -n 1 "$work/display")"
  view=(--window 1280x720)
else
  unset DISPLAY
  view=(--headless)
fi

run() {
  set +e
  # In the sanitizer build, the GL driver (Mesa, loaded and unloaded by SDL) leaves
  # allocations behind at exit that are not the program's; its own code is leak-checked by
  # the unit tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$brenvik" "$@" >"$work/run.log" 2>&1
  status=$?
  set -e
  cat "$work/run.log"
}

run --demo "${view[@]}" --data-dir "$work/data" --seed 1 --script "$here/demo.txt" --screenshot final.png
[ "$status" -eq 0 ] || fail "the scripted showcase exited with status $status"
BRENVIK_SMOKE_SCREENSHOTS="$work/scripted.png:$work/final.png" "$checker" --gtest_filter='ScreenshotCheck.SmokeRun*' \
  || fail "the screenshots are missing or blank"

run --demo "${view[@]}" --data-dir "$work/data" --script "$here/fail.txt"
[ "$status" -eq 1 ] || fail "a failed expectation exited with status $status, not 1"
grep -q "fail.txt:2: expect text Caption" "$work/run.log" || fail "the failure does not name the script's line"

if [ "$mode" = xvfb ]; then
  # A recording made in a window (nobody touches it here) replays headless to its end.
  run --demo "${view[@]}" --data-dir "$work/data" --record recorded.txt --frames 20
  [ "$status" -eq 0 ] || fail "recording exited with status $status"
  grep -q '^frames 20$' recorded.txt || fail "the recording does not hold the 20 frames: $(cat recorded.txt)"
  seed=$(sed -n 's/.*--seed \([0-9]*\).*/\1/p' recorded.txt | head -n 1)
  [ -n "$seed" ] || fail "the recording does not say its seed"
  run --demo --headless --data-dir "$work/data" --seed "$seed" --script recorded.txt
  [ "$status" -eq 0 ] || fail "the recording did not replay (status $status)"
fi

run --frames
[ "$status" -eq 2 ] || fail "a flag without its value exited with status $status, not 2"

echo "smoke ($mode): passed"

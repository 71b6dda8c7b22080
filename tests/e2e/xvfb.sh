# Sourced by the end-to-end scripts: starts a virtual X display of the given size, and stops it
# by its PID when the script exits. Xvfb picks a free display itself, so tests may run side by
# side.   start_xvfb WORK_DIR WIDTHxHEIGHT
xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

start_xvfb() {
  local work=$1 size=$2
  command -v Xvfb >/dev/null || { echo "Xvfb is missing: install the Debian package xvfb" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb stopped: $(cat "$work/xvfb.log")" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start within 10 s" >&2; return 1; }
  unset WAYLAND_DISPLAY
  export DISPLAY=":$(head -n 1 "$work/display")"
}

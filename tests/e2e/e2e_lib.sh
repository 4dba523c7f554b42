# Shared steps of the end-to-end tests: a private X server, the program started in
# it, its windows found and clicked with xdotool, and a clean close.
set -euo pipefail

E2E_TMP=$(mktemp -d)
XVFB_PID=""
PROGRAM_PID=""

e2e_cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display number it picks itself, so that parallel tests never collide.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$E2E_TMP/display" ] && break
    sleep 0.1
  done
  [ -s "$E2E_TMP/display" ] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  export QT_QPA_PLATFORM=xcb
}

start_program() {
  "$1" >"$E2E_TMP/program.log" 2>&1 &
  PROGRAM_PID=$!
}

# Prints the id of the visible window whose title is exactly $1, waiting up to $2 seconds.
wait_for_window() {
  local id
  id=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) ||
    fail "no window titled '$1'"
  echo "$id"
}

window_count() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# Sets WIDTH, HEIGHT, X and Y of a window.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Clicks at (x, y) inside the window, then waits longer than the double-click
# interval, so that two clicks on one cell stay two clicks.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.7
}

program_alive() {
  kill -0 "$PROGRAM_PID" 2>/dev/null
}

# Closes the window as a window manager would and expects a clean exit within 15 s.
close_and_expect_exit_0() {
  "$CLOSER" "$1" || fail "could not send the close request"
  for _ in $(seq 150); do
    program_alive || break
    sleep 0.1
  done
  program_alive && fail "the program did not end after its window was closed"
  local rc=0
  wait "$PROGRAM_PID" || rc=$?
  PROGRAM_PID=""
  [ "$rc" -eq 0 ] || fail "exit code $rc; log: $(cat "$E2E_TMP/program.log")"
}

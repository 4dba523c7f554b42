# Shared steps of the end-to-end tests: a private X server, with or without a window
# manager and at a chosen scale factor, the program started in it, its windows found,
# measured and clicked with xdotool, and a clean close.
set -euo pipefail

E2E_TMP=$(mktemp -d)
# The program's per-user settings in a scratch folder: a tester's own never reach a test.
export XDG_CONFIG_HOME=$E2E_TMP/config
XVFB_PID=""
WM_PID=""
PROGRAM_PID=""
# The scale factor of the desktop in use; window coordinates are logical pixels times it.
SCALE=1
DESKTOP="no window manager, scale 1"

# Waits up to 5 s for the process $1 to end after its signal, then ends it for good, so
# that a process stuck on a dead X server cannot hold the test up.
reap() {
  local _tenth
  for _tenth in $(seq 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

stop_desktop() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  # A window manager started through a session bus ends with its X server.
  [ -n "$WM_PID" ] && reap "$WM_PID"
  [ -n "$XVFB_PID" ] && reap "$XVFB_PID"
  PROGRAM_PID="" WM_PID="" XVFB_PID=""
}

e2e_cleanup() {
  stop_desktop
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL ($DESKTOP): $*" >&2
  exit 1
}

# Starts Xvfb on a display number it picks itself, so that parallel tests never collide.
# The screen holds the window at twice the pixel density with its frame.
start_x_server() {
  rm -f "$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$E2E_TMP/display" ] && break
    sleep 0.1
  done
  [ -s "$E2E_TMP/display" ] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  export QT_QPA_PLATFORM=xcb
}

# The window managers the desktops are tried with ("none" for none) and the scale
# factors, unless the environment names others.
E2E_WINDOW_MANAGERS=${E2E_WINDOW_MANAGERS:-none openbox}
E2E_SCALES=${E2E_SCALES:-1 2}

# Starts the window manager $1 (openbox when none is named) with a home of its own and
# waits until it manages the screen and, where it speaks EWMH, has announced itself on
# the root window and its panel has taken its room. A window manager that has not
# announced itself within 10 s is started once more, afresh: now and then one misses a
# new X server's first moments on a busy machine (icewm that it cannot open the
# display, fluxbox that never announces itself).
start_window_manager() {
  set -- "${1:-openbox}"
  local attempt
  for attempt in 1 2; do
    launch_window_manager "$1" "$attempt"
    if [ "$1" = twm ]; then
      # twm announces itself nowhere: the root's redirection tells that it runs.
      "${E2E_WAIT_FOR_WM:?the path of wait_for_window_manager}" 20 && return 0
    else
      for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
      done
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wait_for_steady_work_area
        return 0
      fi
    fi
    echo "  $1 did not start (attempt $attempt): $(cat "$E2E_TMP/$1-$attempt.log")" >&2
    kill "$WM_PID" 2>/dev/null || true
    reap "$WM_PID"
    WM_PID=""
  done
  fail "$1 did not start or announce itself twice"
}

# Starts the window manager $1 in the background with a fresh home, its output in
# $E2E_TMP/$1-$2.log.
launch_window_manager() {
  local home="$E2E_TMP/home-$1-$SCALE-$2" log="$E2E_TMP/$1-$2.log"
  mkdir -p "$home"
  case $1 in
    openbox) HOME=$home openbox --sm-disable >"$log" 2>&1 & ;;
    fluxbox) HOME=$home fluxbox >"$log" 2>&1 & ;;
    icewm) HOME=$home icewm >"$log" 2>&1 & ;;
    # Compositors are off: a compositing window manager paints the screen the tests read
    # itself, late when the machine is busy. xfwm4 reads its settings from xfconfd over a
    # session bus of its own.
    xfwm4) HOME=$home dbus-run-session -- xfwm4 --compositor=off >"$log" 2>&1 & ;;
    metacity) HOME=$home metacity --no-composite >"$log" 2>&1 & ;;
    marco) HOME=$home marco --no-composite >"$log" 2>&1 & ;;
    twm) HOME=$home twm >"$log" 2>&1 & ;;
    *) fail "no such window manager: $1" ;;
  esac
  WM_PID=$!
}

# Waits until the work area, which a window manager's panel shrinks once it is up, has
# kept one value for half a second (ten seconds at most).
wait_for_steady_work_area() {
  local area last="" steady=0
  for _ in $(seq 100); do
    area=$(xprop -root _NET_WORKAREA 2>/dev/null || true)
    if [ -n "$area" ] && [ "$area" = "$last" ]; then
      steady=$((steady + 1))
      [ "$steady" -ge 5 ] && return 0
    else
      steady=0
    fi
    last=$area
    sleep 0.1
  done
}

# Runs "$1" once on each desktop: each window manager at each scale factor, each on a
# fresh X server. The program's settings come from its own directory only.
for_each_desktop() {
  local wm scale
  for wm in $E2E_WINDOW_MANAGERS; do
    for scale in $E2E_SCALES; do
      DESKTOP="$( [ "$wm" = none ] && echo "no window manager" || echo "$wm"), scale $scale"
      echo "  starting: $DESKTOP"
      SCALE=$scale
      export QT_SCALE_FACTOR=$scale
      start_x_server
      [ "$wm" = none ] || start_window_manager "$wm"
      "$1"
      stop_desktop
      echo "  passed: $DESKTOP"
    done
  done
}

# Logical pixels as the X server counts them on the desktop in use.
px() {
  echo $(($1 * SCALE))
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

# Sets CLIENT_X, CLIENT_Y (on the screen), CLIENT_W and CLIENT_H of a window's client area.
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  CLIENT_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  CLIENT_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  CLIENT_W=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  CLIENT_H=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# Sets FRAME_LEFT, FRAME_RIGHT, FRAME_TOP and FRAME_BOTTOM: the window manager's frame
# around the window, 0 without one. A window manager that publishes no extents (twm)
# has its frame read from the window tree: the window's outermost ancestor below the
# root, border included.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -z "$extents" ]; then
    local outer=$1 info parent
    while info=$(xwininfo -children -id "$outer") &&
      parent=$(awk '/Parent window id:/ {print $4}' <<<"$info") &&
      [ "$parent" != "$(awk '/Root window id:/ {print $4}' <<<"$info")" ]; do
      outer=$parent
    done
    if [ "$outer" != "$1" ]; then
      client_geometry "$1"
      info=$(xwininfo -id "$outer")
      local x y w h border
      x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
      y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
      w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
      h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
      border=$(awk '/Border width:/ {print $3}' <<<"$info")
      extents="$((CLIENT_X - x)),$((x + w + 2 * border - CLIENT_X - CLIENT_W)),$((CLIENT_Y - y)),$((y + h + 2 * border - CLIENT_Y - CLIENT_H))"
    fi
  fi
  IFS=, read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"${extents:-0,0,0,0}"
}

# Sets AREA_X, AREA_Y, AREA_W and AREA_H: the screen's work area, or the whole screen.
available_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4)
  if [ -z "$area" ]; then
    area="0,0,$(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ,)"
  fi
  IFS=, read -r AREA_X AREA_Y AREA_W AREA_H <<<"$area"
}

# Sets FRAME_DX and FRAME_DY: twice the distance of the middle of the window's frame
# from the middle of the screen's available area, in pixels.
frame_offset() {
  client_geometry "$1"
  frame_extents "$1"
  available_area
  FRAME_DX=$((2 * (CLIENT_X - FRAME_LEFT) + FRAME_LEFT + CLIENT_W + FRAME_RIGHT - 2 * AREA_X - AREA_W))
  FRAME_DY=$((2 * (CLIENT_Y - FRAME_TOP) + FRAME_TOP + CLIENT_H + FRAME_BOTTOM - 2 * AREA_Y - AREA_H))
}

# A half-pixel figure from twice its value: 3 as 1.5, -1 as -0.5.
halves() {
  local sign="" value=$1
  [ "$value" -lt 0 ] && sign=- value=$((-value))
  echo "$sign$((value / 2))$([ $((value % 2)) -eq 1 ] && echo .5)"
}

# Fails unless the middle of the window's frame lies within 2 pixels of the middle of
# the screen's available area. Prints the figures when E2E_FIGURES names a file.
expect_frame_centred() {
  frame_offset "$1"
  [ -n "${E2E_FIGURES:-}" ] &&
    echo "$DESKTOP: $2: client ${CLIENT_W}x${CLIENT_H}, frame centre off by ($(halves "$FRAME_DX"), $(halves "$FRAME_DY"))" >>"$E2E_FIGURES"
  [ "${FRAME_DX#-}" -le 4 ] && [ "${FRAME_DY#-}" -le 4 ] ||
    fail "$2: the frame's middle is ($(halves "$FRAME_DX"), $(halves "$FRAME_DY")) pixels off the screen's middle"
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

# Succeeds once $2 visible windows are titled exactly $1, waiting up to $3 tenths of a
# second; fails when they do not come.
wait_for_window_count() {
  local _tenth
  for _tenth in $(seq "$3"); do
    [ "$(window_count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# Presses Enter on the box that has just opened beside the main window and fails
# unless it closes; $1 names the box.
close_box_with_enter() {
  sleep 0.3
  xdotool key Return
  sleep 0.5
  [ "$(window_count Cylindra)" -eq 1 ] || fail "the $1 box did not close with Enter"
}

#!/usr/bin/env bash
# The real program on Qt's Wayland platform under weston, its requests read from
# WAYLAND_DEBUG. With the headless back end: it starts, its app id is the desktop
# entry's name, and its surface is the 744 x 507 client area (Qt's own title bar
# left out). The headless back end has no seat, so nothing ever gets the keyboard
# there; weston's X11 back end in Xvfb has one, fed by the X server's keyboard, and
# weston's kiosk shell gives it to the newest window: there the window is activated;
# the program alone in a folder asks for its dictionary in a file dialog and, after
# Escape, gives notice that none was found, both children of the main window; after
# Enter the board's letters are drawn.
# Usage: e2e_wayland.sh <Cylindra> <count_pixels>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
COUNT_PIXELS=$2
DESKTOP="weston"
WESTON_PID=""
ENTRY=${E2E_DESKTOP_ENTRY:?the path of the desktop entry}

# weston, run as root too, wants a runtime folder that only its user may enter.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_WAYLAND_DISABLE_WINDOWDECORATION=1 QT_SCALE_FACTOR=1
unset WAYLAND_DISPLAY

stop_weston() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && wait "$WESTON_PID" 2>/dev/null || true
  PROGRAM_PID="" WESTON_PID=""
}
trap 'stop_weston; e2e_cleanup' EXIT

# Starts weston with back end $1 and shell $2 on socket $3 and waits for the socket.
# Older westons name back end and shell by their modules and draw with --use-pixman;
# newer ones take the bare names and --renderer=pixman: both are tried.
start_weston() {
  local options
  for options in "--backend=$1-backend.so --shell=$2-shell.so --use-pixman" "--backend=$1 --shell=$2 --renderer=pixman"; do
    # shellcheck disable=SC2086
    weston $options --socket="$3" --width=1024 --height=768 --idle-time=0 --no-config \
      >"$E2E_TMP/weston-$3.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do
      [ -S "$XDG_RUNTIME_DIR/$3" ] && return 0
      kill -0 "$WESTON_PID" 2>/dev/null || break
      sleep 0.1
    done
    stop_weston
  done
  fail "weston ($1) did not start: $(cat "$E2E_TMP/weston-$3.log")"
}

# Starts $1 on the Wayland socket $2, its protocol log in $E2E_TMP/$2.log.
start_wayland_program() {
  WAYLAND_DISPLAY=$2 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$1" >"$E2E_TMP/$2.log" 2>&1 &
  PROGRAM_PID=$!
}

# Waits up to 20 s for the protocol log of socket $1 to show a line matching $2.
wait_for_request() {
  for _ in $(seq 200); do
    grep -qE "$2" "$E2E_TMP/$1.log" && return 0
    program_alive || fail "the program ended: $(tail -n 5 "$E2E_TMP/$1.log")"
    sleep 0.1
  done
  fail "no '$2' in the program's Wayland requests"
}

# The first toplevel's id in the protocol log of socket $1. Objects are written as
# interface@id, or interface#id by newer libwayland (Debian 13).
main_toplevel() {
  sed -n 's/.*get_toplevel(new id \(xdg_toplevel[@#][0-9]*\)).*/\1/p' "$E2E_TMP/$1.log" | head -n1
}

headless() {
  start_weston headless desktop headless
  start_wayland_program "$PROGRAM" headless
  wait_for_request headless 'set_window_geometry\('
  local app_id wanted
  app_id=$(sed -n 's/.*set_app_id("\(.*\)").*/\1/p' "$E2E_TMP/headless.log" | head -n1)
  wanted=$(basename "$ENTRY" .desktop)
  [ "$app_id" = "$wanted" ] || fail "the app id is '$app_id', not the desktop entry's name '$wanted'"
  wait_for_request headless 'create_buffer\('
  grep -q "set_window_geometry(0, 0, 744, 507)" "$E2E_TMP/headless.log" &&
    grep -qE "create_buffer\(new id wl_buffer[@#][0-9]+, [0-9]+, 744, 507," "$E2E_TMP/headless.log" ||
    fail "the window is not 744 x 507: $(grep -E 'set_window_geometry|create_buffer' "$E2E_TMP/headless.log" | head -n 3)"
  sleep 1
  program_alive || fail "the program ended on the headless desktop"
  stop_weston
  echo "  passed: weston, headless"
}

# weston's X window, found by its class: it has no WM_NAME for xdotool to match.
weston_window() {
  timeout 20 xdotool search --sync --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n1 ||
    fail "weston's window did not appear"
}

# Dark pixels of the board, 48, 288 to 257, 465 in the window that fills weston's
# output, as weston shows it in its X window.
board_dark_pixels() {
  client_geometry "$(weston_window)"
  "$COUNT_PIXELS" $((CLIENT_X + 48)) $((CLIENT_Y + 288)) 209 177 | awk '{print $4}'
}

# The toplevel that the n-th set_parent request in the log of socket $1 gives a parent,
# once that request has come; fails unless the parent is the main window.
nth_child_of_main() {
  local n=$2 main parent child
  for _ in $(seq 200); do
    [ "$(grep -c 'set_parent(' "$E2E_TMP/$1.log")" -ge "$n" ] && break
    program_alive || fail "the program ended"
    sleep 0.1
  done
  main=$(main_toplevel "$1")
  read -r child parent < <(grep -E 'set_parent\(' "$E2E_TMP/$1.log" | sed -n "${n}s/.*-> \(xdg_toplevel[@#][0-9]*\)\.set_parent(\(.*\))$/\1 \2/p")
  [ -n "$child" ] || fail "window $n after the main window did not come, or came without a parent"
  [ "$parent" = "$main" ] || fail "window $n's parent is '$parent', not the main window '$main'"
  echo "$child"
}

# Presses key $2 until the toplevel $3 is gone (it takes the key once it has the
# keyboard, a moment after it appears).
close_child_with() {
  for _ in $(seq 10); do
    sleep 0.5
    xdotool key "$2"
    for _ in $(seq 10); do
      grep -q "$3\.destroy()" "$E2E_TMP/$1.log" && return 0
      sleep 0.1
    done
  done
  fail "$2 did not close $3"
}

with_a_seat() {
  start_x_server
  local alone="$E2E_TMP/alone"
  mkdir -p "$alone"
  cp "$PROGRAM" "$alone/"
  start_weston x11 kiosk seated
  # With no X window manager, keys go to the X window under the pointer: weston's.
  xdotool mousemove --window "$(weston_window)" 5 5
  start_wayland_program "$alone/$(basename "$PROGRAM")" seated
  wait_for_request seated 'wl_keyboard[@#][0-9]+\.enter'
  # Without Dic.ini the activation asks for the large dictionary; after Escape, the
  # notice that no file was found.
  close_child_with seated Escape "$(nth_child_of_main seated 1)"
  close_child_with seated Return "$(nth_child_of_main seated 2)"
  local dark=0
  for _ in $(seq 50); do
    dark=$(board_dark_pixels)
    [ "$dark" -ge 1500 ] && break
    sleep 0.2
  done
  [ "$dark" -ge 1500 ] || fail "the board shows no letters after the notice ($dark dark pixels)"
  program_alive || fail "the program ended after the notice"
  stop_weston
  stop_desktop
  echo "  passed: weston, X11 back end with a seat"
}

headless
with_a_seat
echo "e2e wayland: passed"

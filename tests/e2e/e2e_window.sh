#!/usr/bin/env bash
# The real program under Xvfb: its window "Cylindra" appears at 760 x 545, clicks on a
# top and a bottom cell of the board leave it running, and closing the window ends
# the process with exit code 0.
# Usage: e2e_window.sh <Cylindra> <close_window>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2

start_x_server
start_program "$PROGRAM"
window=$(wait_for_window Cylindra)
window_geometry "$window"
[ "$WIDTH" -eq 760 ] && [ "$HEIGHT" -eq 545 ] || fail "window is ${WIDTH}x${HEIGHT}, not 760x545"
sleep 0.5

# The board's cells are 36 pixels square inside a one-pixel border, the board at (48, 288).
click_at "$window" 139 307   # top cell of column 2
click_at "$window" 139 415   # bottom cell of column 2
program_alive || fail "the program ended after the clicks"
[ "$(window_count Cylindra)" -eq 1 ] || fail "the main window is gone or doubled after the clicks"

close_and_expect_exit_0 "$window"
echo "e2e window: passed"

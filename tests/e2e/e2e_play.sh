#!/usr/bin/env bash
# The real program under Xvfb with its bundled dictionary: the six clicks that solve
# the built-in puzzle bring up the winner message as a window of its own, which Enter
# closes while the main window goes on; the search button then brings up "Solved!"
# the same way; closing the main window ends the process with exit code 0.
# Usage: e2e_play.sh <Cylindra> <close_window>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
[ -f "$(dirname "$PROGRAM")/Full.Dic" ] || fail "no Full.Dic beside $PROGRAM"

start_x_server
start_program "$PROGRAM"
window=$(wait_for_window Cylindra)
sleep 0.5

# Boxes carry the application's title, "Cylindra", like the main window.
expect_box_then_enter() {
  for _ in $(seq 100); do
    [ "$(window_count Cylindra)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(window_count Cylindra)" -eq 2 ] || fail "no $1 box appeared"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(window_count Cylindra)" -eq 1 ] && break
    sleep 0.1
  done
  [ "$(window_count Cylindra)" -eq 1 ] || fail "the $1 box did not close with Enter"
  program_alive || fail "the program ended with the $1 box"
}

# Top cells of columns 1, 1, 2, 3, 3, 4: cells are 36 pixels inside a one-pixel border.
top_row_y=307
for col in 1 1 2 3 3; do
  click_at "$window" $((48 + 1 + 36 * col + 18)) $top_row_y
  [ "$(window_count Cylindra)" -eq 1 ] || fail "a box appeared before the board was solved"
done
click_at "$window" $((48 + 1 + 36 * 4 + 18)) $top_row_y
expect_box_then_enter winner

click_at "$window" $((280 + 96)) $((328 + 12))   # the search button
expect_box_then_enter "Solved!"

close_and_expect_exit_0 "$window"
echo "e2e play: passed"

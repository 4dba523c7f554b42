#!/usr/bin/env bash
# The real program under Xvfb with its bundled dictionary, without and with a window
# manager, at scale 1 and 2: the six clicks that solve the built-in puzzle bring up the
# winner message as a window of its own, centred by its frame and wide enough for its
# title, whose client area shows its text on the screen, and which Enter
# closes while the main window goes on; Enter on the focused search button then brings
# up "Solved!" the same way; closing the main window ends the process with exit code 0.
# Keys go through XTest as a keyboard sends them.
# Usage: e2e_play.sh <Cylindra> <close_window> <count_pixels>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
COUNT_PIXELS=$3
[ -f "$(dirname "$PROGRAM")/Full.Dic" ] || fail "no Full.Dic beside $PROGRAM"

# Prints the id of the visible window titled "Cylindra" other than the main window $1.
box_window() {
  xdotool search --onlyvisible --name '^Cylindra$' 2>/dev/null | grep -vx "$1" | head -n1
}

# Waits until the box's client area, as the screen shows it when read from the root
# window, holds dark text on a light face (within 2 s); fails if it never does: a box
# left black, or never drawn.
# xwd -root is no judge here: on a screen with several visuals it reads each colormap's
# windows apart and leaves a window black that lies wholly over another with the same
# private colormap, as Qt gives all its windows one.
expect_box_text_on_screen() {
  client_geometry "$1"
  local area=$((CLIENT_W * CLIENT_H)) dark pixels
  for _ in $(seq 10); do
    pixels=$("$COUNT_PIXELS" --all "$CLIENT_X" "$CLIENT_Y" "$CLIENT_W" "$CLIENT_H")
    read -r _ _ _ dark _ <<<"$pixels"
    if [ "$dark" -ge $((50 * SCALE * SCALE)) ] && [ "$dark" -le $((area / 4)) ]; then
      [ -n "${E2E_FIGURES:-}" ] && echo "$DESKTOP: the $2 box: ${CLIENT_W}x${CLIENT_H}, $pixels" >>"$E2E_FIGURES"
      return 0
    fi
    sleep 0.2
  done
  fail "the $2 box's client area shows no text on the screen ($pixels)"
}

# Boxes carry the application's title, "Cylindra", like the main window. The box
# leaves room for a title bar's icon and buttons beside the title.
expect_box_then_enter() {
  for _ in $(seq 100); do
    [ "$(window_count Cylindra)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(window_count Cylindra)" -eq 2 ] || fail "no $2 box appeared"
  local box
  box=$(box_window "$1")
  sleep 0.3
  client_geometry "$box"
  [ "$CLIENT_W" -ge "$(px 200)" ] || fail "the $2 box is $CLIENT_W pixels wide, too narrow for its title"
  expect_frame_centred "$box" "the $2 box"
  expect_box_text_on_screen "$box" "$2"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(window_count Cylindra)" -eq 1 ] && break
    sleep 0.1
  done
  [ "$(window_count Cylindra)" -eq 1 ] || fail "the $2 box did not close with Enter"
  program_alive || fail "the program ended with the $2 box"
}

play() {
  start_program "$PROGRAM"
  local window
  window=$(wait_for_window Cylindra)
  sleep 0.5

  # Top cells of columns 1, 1, 2, 3, 3, 4: cells are 36 pixels inside a one-pixel border.
  local top_row_y col
  top_row_y=$(px 307)
  for col in 1 1 2 3 3; do
    click_at "$window" "$(px $((48 + 1 + 36 * col + 18)))" "$top_row_y"
    [ "$(window_count Cylindra)" -eq 1 ] || fail "a box appeared before the board was solved"
  done
  click_at "$window" "$(px $((48 + 1 + 36 * 4 + 18)))" "$top_row_y"
  expect_box_then_enter "$window" winner

  # A click on a middle cell moves nothing and leaves the focus on the board; Tab takes
  # it to the search button, and Enter presses that.
  click_at "$window" "$(px $((48 + 1 + 18)))" "$(px $((288 + 1 + 36 + 18)))"
  xdotool key Tab
  sleep 0.3
  [ "$(window_count Cylindra)" -eq 1 ] || fail "Tab brought up a box"
  xdotool key Return
  expect_box_then_enter "$window" "Solved!"

  close_and_expect_exit_0 "$window"
}

for_each_desktop play
echo "e2e play: passed"

#!/usr/bin/env bash
# The board's context menu and its keys in the real program under Xvfb with openbox,
# at scale 1 and 2, keys given through XTest as a keyboard sends them: Ctrl+C puts the
# built-in puzzle's code on the clipboard, also after a move; Ctrl+Z after a move
# shows the board as it was; the Menu key, Shift+F10 and the right button open the
# menu and Escape closes it; Ctrl+V
# of a 5 x 6 code shows a 5 x 6 board whose grid stops short of the buttons, which
# look as before; Ctrl+N twice gives two different boards, and the search solves the
# second. That last check needs the list of answer words, Common.txt, beside the
# program and is skipped, saying so, while it is not there.
# Usage: e2e_puzzles.sh <Cylindra> <close_window> <count_pixels>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
COUNT_PIXELS=$3
PROGRAM_DIR=$(dirname "$PROGRAM")
[ -f "$PROGRAM_DIR/Full.Dic" ] || fail "no Full.Dic beside $PROGRAM"
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps.sh installs it)"

BUILT_IN=AREWD-CIGNE-DLRAM-FAOON
WIDE=POCVET-GLTKEE-SAATET-RIRNLN-BOLDER
# The board's place: at (48, 288) in the client area, 36-pixel cells inside a one-pixel
# border; at 5 x 6 it is 218 x 182 pixels, and the buttons begin at x = 280.
BOARD="48 288 218 182"
BUTTONS="280 288 193 65"

# Prints "blue <n> dark <n> white <n> hash <h>" of a rectangle of the window's client area given
# in logical pixels.
stats_of() {
  client_geometry "$1"
  "$COUNT_PIXELS" --all $((CLIENT_X + $(px "$2"))) $((CLIENT_Y + $(px "$3"))) "$(px "$4")" "$(px "$5")"
}

hash_of() {
  stats_of "$@" | awk '{print $8}'
}

white_in() {
  stats_of "$@" | awk '{print $6}'
}

press() {
  xdotool key "$1"
  sleep 0.6
}

clipboard() {
  timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# The program's windows on the screen: the main window, its menu, its boxes.
shown_windows() {
  xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | wc -l
}

# Cell (col, row) of the board, in logical pixels of the client area.
cell_x() { echo $((48 + 1 + 36 * $1 + 18)); }
cell_y() { echo $((288 + 1 + 36 * $1 + 18)); }

check_code_and_undo() {
  local window=$1 start moved
  # A click on a middle cell of the first column gives the board the keyboard and
  # revolves nothing.
  click_at "$window" "$(px "$(cell_x 0)")" "$(px "$(cell_y 1)")"
  start=$(hash_of "$window" $BOARD)
  press ctrl+c
  [ "$(clipboard)" = "$BUILT_IN" ] || fail "Ctrl+C put '$(clipboard)' on the clipboard, not $BUILT_IN"

  click_at "$window" "$(px "$(cell_x 2)")" "$(px "$(cell_y 0)")"
  click_at "$window" "$(px "$(cell_x 0)")" "$(px "$(cell_y 1)")"
  moved=$(hash_of "$window" $BOARD)
  [ "$moved" != "$start" ] || fail "a click on a top cell changed nothing on the screen"
  printf 'stale' | xclip -selection clipboard >/dev/null 2>&1
  press ctrl+c
  [ "$(clipboard)" = "$BUILT_IN" ] || fail "Ctrl+C after a move gave '$(clipboard)', not the start's code"
  press ctrl+z
  [ "$(hash_of "$window" $BOARD)" = "$start" ] || fail "Ctrl+Z after a move did not show the board as it was"
}

# The Menu key and Shift+F10 on the board, and the right button on a cell, open the
# menu; Escape closes it.
check_menu_opens() {
  local window=$1 before way
  before=$(shown_windows)
  for way in Menu shift+F10 right-click; do
    if [ "$way" = right-click ]; then
      xdotool mousemove --window "$window" "$(px "$(cell_x 3)")" "$(px "$(cell_y 1)")" click 3
      sleep 0.6
    else
      press "$way"
    fi
    [ "$(shown_windows)" -gt "$before" ] || fail "$way opened no menu"
    press Escape
    [ "$(shown_windows)" -eq "$before" ] || fail "Escape did not close the menu opened by $way"
  done
}

check_wide_paste() {
  local window=$1 buttons
  buttons=$(hash_of "$window" $BUTTONS)
  printf '%s' "$WIDE" | xclip -selection clipboard >/dev/null 2>&1
  press ctrl+v
  # The bundled dictionary may solve it not exactly once, which a notice says.
  wait_for_window_count Cylindra 2 15 && close_box_with_enter "solution count"
  [ "$(window_count Cylindra)" -eq 1 ] || fail "a box is still open after Ctrl+V"
  # The sixth column and the fifth row hold cells; nothing of the board lies between it
  # and the buttons or below it, and the buttons look as they did.
  [ "$(white_in "$window" $((48 + 1 + 36 * 5)) 290 34 178)" -gt 0 ] || fail "no sixth column after Ctrl+V of $WIDE"
  [ "$(white_in "$window" 50 $((288 + 1 + 36 * 4)) 214 34)" -gt 0 ] || fail "no fifth row after Ctrl+V of $WIDE"
  [ "$(white_in "$window" 266 288 14 190)" -eq 0 ] || fail "the 5 x 6 board reaches beyond 218 pixels, towards the buttons"
  [ "$(white_in "$window" 48 470 218 13)" -eq 0 ] || fail "the 5 x 6 board reaches beyond 182 pixels down"
  [ "$(hash_of "$window" $BUTTONS)" = "$buttons" ] || fail "the buttons look different beside the 5 x 6 board"
  press ctrl+c
  [ "$(clipboard)" = "$WIDE" ] || fail "Ctrl+C after Ctrl+V gave '$(clipboard)', not $WIDE"
}

check_new_puzzles() {
  local window=$1 first second
  if [ ! -f "$PROGRAM_DIR/Common.txt" ]; then
    echo "  skipped on $DESKTOP: Ctrl+N needs the list of answer words Common.txt beside the program"
    return 0
  fi
  press ctrl+n
  [ "$(window_count Cylindra)" -eq 1 ] || fail "Ctrl+N made no puzzle: a notice opened"
  first=$(hash_of "$window" $BOARD)
  press ctrl+n
  [ "$(window_count Cylindra)" -eq 1 ] || fail "the second Ctrl+N made no puzzle: a notice opened"
  second=$(hash_of "$window" $BOARD)
  [ "$first" != "$second" ] || fail "two Ctrl+N gave the same board"
  click_at "$window" "$(px 376)" "$(px 340)"  # the search button
  wait_for_window_count Cylindra 2 100 || fail "no Solved! box appeared"
  close_box_with_enter "Solved!"
}

play_puzzles() {
  start_program "$PROGRAM"
  local window
  window=$(wait_for_window Cylindra)
  sleep 0.7
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  check_code_and_undo "$window"
  check_menu_opens "$window"
  check_wide_paste "$window"
  check_new_puzzles "$window"
  close_and_expect_exit_0 "$window"
}

for scale in 1 2; do
  DESKTOP="openbox, scale $scale"
  SCALE=$scale
  export QT_SCALE_FACTOR=$scale
  start_x_server
  start_window_manager
  play_puzzles
  stop_desktop
  echo "  passed: $DESKTOP"
done
echo "e2e puzzles: passed"

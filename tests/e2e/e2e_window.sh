#!/usr/bin/env bash
# The real program under Xvfb, on every desktop E2E_WINDOW_MANAGERS names, at scale 1
# and 2: its window "Cylindra" has the client area of 744 x 507 logical pixels that
# its controls are laid out for, from the first look on and after the first
# activation; its frame stands in the middle of the screen, where it was first seen
# on it; the footer's text is drawn blue; the window carries the program's own icon
# and the class and name of its desktop entry; a double click on the footer opens the
# page once (a stand-in xdg-open first on PATH records it), and without any program
# to open it the click does no harm; clicks on a top and a bottom cell of the board
# leave it running, and closing the window ends the process with exit code 0.
# Usage: e2e_window.sh <Cylindra> <close_window> <count_pixels>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
COUNT_PIXELS=$3

mkdir -p "$E2E_TMP/opener" "$E2E_TMP/no-opener"
cat >"$E2E_TMP/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/opened"
OPENER
chmod +x "$E2E_TMP/opener/xdg-open"
# Whatever the desktop, the page is opened through xdg-open.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER DEFAULT_BROWSER

expect_client_area() {
  client_geometry "$1"
  [ "$CLIENT_W" -eq "$(px 744)" ] && [ "$CLIENT_H" -eq "$(px 507)" ] ||
    fail "$2: the client area is ${CLIENT_W}x${CLIENT_H}, not $(px 744)x$(px 507)"
}

# The footer's 744 x 22 strip at the window's bottom: its text and underline blue,
# hardly anything of it black, once the window has been drawn (within 5 s).
expect_blue_footer() {
  client_geometry "$1"
  local counts blue dark
  for _ in $(seq 25); do
    counts=$("$COUNT_PIXELS" "$CLIENT_X" $((CLIENT_Y + $(px 485))) "$(px 744)" "$(px 22)")
    read -r _ blue _ dark <<<"$counts"
    [ "$blue" -ge $((300 * SCALE * SCALE)) ] && [ "$dark" -lt $((blue / 20)) ] && return 0
    sleep 0.2
  done
  fail "the footer is not drawn blue ($counts)"
}

# _NET_WM_ICON holds the icon in several sizes; the largest has the program's yellow
# middle row of tiles at its centre.
expect_own_icon() {
  local found
  found=$(xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr -d ' ' | tr , '\n' |
    awk 'NR == 1 || NR == next_at { w = $1; size_line = NR; next }
         NR == size_line + 1 { h = $1; next_at = NR + w * h + 1; sizes++;
                               if (w > best) { best = w; centre_at = NR + (h / 2) * w + w / 2 + 1 } next }
         NR == centre_at { centre = $1 }
         END { printf "%d %d %.0f\n", sizes, best, centre }')
  local sizes best centre
  read -r sizes best centre <<<"$found"
  local r=$(((centre >> 16) & 255)) g=$(((centre >> 8) & 255)) b=$((centre & 255))
  [ "$sizes" -ge 4 ] && [ "$best" -ge 64 ] && [ "$r" -ge 200 ] && [ "$g" -ge 150 ] && [ "$b" -le 120 ] ||
    fail "the window has not the program's icon ($sizes sizes up to $best, centre rgb $r,$g,$b)"
}

# A desktop shell matches the window to its desktop entry by WM_CLASS, whose class is
# the entry's StartupWMClass, or by the entry's name in _GTK_APPLICATION_ID (GNOME) and
# _KDE_NET_WM_DESKTOP_FILE (Plasma).
expect_class_of_desktop_entry() {
  local entry=${E2E_DESKTOP_ENTRY:?the path of the desktop entry} class wanted property id
  class=$(xprop -id "$1" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$class" ] && [ "$class" = "$wanted" ] ||
    fail "the window's class is '$class', the desktop entry's StartupWMClass '$wanted'"
  for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
    id=$(xprop -id "$1" "$property" | sed -n 's/.*= "\(.*\)"$/\1/p')
    [ "$id" = "$(basename "$entry" .desktop)" ] || fail "the window's $property is '$id', not the desktop entry's name"
  done
}

# The footer's middle, twice within the double-click interval.
double_click_footer() {
  xdotool mousemove --window "$1" "$(px 372)" "$(px 496)" click --repeat 2 --delay 100 1
  sleep 1
}

check_window() {
  rm -f "$E2E_TMP/opened"
  PATH="$E2E_TMP/opener:$PATH" start_program "$PROGRAM"
  local window
  window=$(wait_for_window Cylindra)
  expect_client_area "$window" "when first shown"
  local first_x=$CLIENT_X first_y=$CLIENT_Y
  sleep 0.7
  expect_client_area "$window" "after the first activation"
  # Once on the screen it stays where it was first seen: no second jump.
  [ "$first_x" -lt 0 ] || [ "$first_y" -lt 0 ] || { [ "$CLIENT_X" -eq "$first_x" ] && [ "$CLIENT_Y" -eq "$first_y" ]; } ||
    fail "the window moved from ($first_x, $first_y) to ($CLIENT_X, $CLIENT_Y) after it was first shown"
  expect_frame_centred "$window" "the main window"
  expect_blue_footer "$window"
  expect_own_icon "$window"
  expect_class_of_desktop_entry "$window"

  double_click_footer "$window"
  [ -f "$E2E_TMP/opened" ] && [ "$(cat "$E2E_TMP/opened")" = "https://example.org/cylindra/" ] ||
    fail "a double click on the footer opened '$(cat "$E2E_TMP/opened" 2>/dev/null)', not the page once"

  # The board's cells are 36 pixels square inside a one-pixel border, the board at (48, 288).
  click_at "$window" "$(px 139)" "$(px 307)"   # top cell of column 2
  click_at "$window" "$(px 139)" "$(px 415)"   # bottom cell of column 2
  program_alive || fail "the program ended after the clicks"
  [ "$(window_count Cylindra)" -eq 1 ] || fail "the main window is gone or doubled after the clicks"
  expect_client_area "$window" "after the clicks"
  close_and_expect_exit_0 "$window"
}

# With no program on PATH that opens a web address, a click on the footer changes nothing.
check_footer_without_opener() {
  PATH="$E2E_TMP/no-opener" start_program "$PROGRAM"
  local window
  window=$(wait_for_window Cylindra)
  sleep 0.5
  click_at "$window" "$(px 372)" "$(px 496)"
  program_alive || fail "the program ended after a click on the footer without xdg-open"
  [ "$(window_count Cylindra)" -eq 1 ] || fail "a window came or went after a click on the footer without xdg-open"
  close_and_expect_exit_0 "$window"
}

on_desktop() {
  check_window
  if [ "$SCALE" -eq 1 ] && [ -z "$WM_PID" ]; then check_footer_without_opener; fi
}

for_each_desktop on_desktop
echo "e2e window: passed"

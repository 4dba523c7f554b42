#!/usr/bin/env bash
# The real program, copied with Full.Dic into a folder of its own, beside a sparse
# Dic.ini of 64 GiB and under a limit of its address space: it shows a notice that
# the settings file is too large, and once that is closed, its window with the
# puzzle, which the six solving clicks solve with the dictionary of the defaults.
# Usage: e2e_settings.sh <Cylindra> <close_window>
source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
[ -f "$(dirname "$PROGRAM")/Full.Dic" ] || fail "no Full.Dic beside $PROGRAM"

copy=$E2E_TMP/portable
mkdir -p "$copy" "$E2E_TMP/config"
cp "$PROGRAM" "$(dirname "$PROGRAM")/Full.Dic" "$copy/"
truncate -s 64G "$copy/Dic.ini"

# Prints the ids of the visible windows titled "Cylindra" and their widths.
windows_and_widths() {
  { xdotool search --onlyvisible --name '^Cylindra$' 2>/dev/null || true; } | while read -r id; do
    echo "$id $(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')"
  done
}

huge_settings() {
  # 4 GiB of address space: far too little for the file, plenty for the program.
  (ulimit -v 4194304 && exec "$copy/Cylindra") >"$E2E_TMP/program.log" 2>&1 &
  PROGRAM_PID=$!
  local box=
  for _ in $(seq 200); do
    program_alive || fail "the program ended at start-up; log: $(cat "$E2E_TMP/program.log")"
    box=$(windows_and_widths | awk '$2 < 700 { print $1; exit }' || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no notice about the settings file appeared"
  sleep 0.3
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  local window
  window=$(wait_for_window Cylindra)
  window_geometry "$window"
  [ "$WIDTH" -ge 700 ] || fail "the window left is $WIDTH pixels wide, not the main window"
  sleep 0.5
  local top_row_y col
  top_row_y=$(px 307)
  for col in 1 1 2 3 3 4; do
    click_at "$window" "$(px $((48 + 1 + 36 * col + 18)))" "$top_row_y"
  done
  for _ in $(seq 50); do
    [ "$(window_count Cylindra)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(window_count Cylindra)" -eq 2 ] || fail "the puzzle was not solved with the default dictionary"
  xdotool key Return
  sleep 0.3
  close_and_expect_exit_0 "$window"
}

start_x_server
huge_settings
stop_desktop
echo "e2e settings: passed"

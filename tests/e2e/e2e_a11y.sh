#!/usr/bin/env bash
# The real program as a screen reader meets it: a private Xvfb and D-Bus session, the
# AT-SPI bus, the program with accessibility on, and a11y_reader.py reading it through
# libatspi's main loop and cache. A stand-in xdg-open first on PATH records the page
# the footer link opens. Closing the main window then ends the process with exit code 0.
# Usage: e2e_a11y.sh <Cylindra> <close_window>
set -euo pipefail
if [ -z "${CYLINDRA_A11Y_SESSION:-}" ]; then
  export CYLINDRA_A11Y_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/e2e_lib.sh"
PROGRAM=$1
CLOSER=$2
READER="$(dirname "$0")/a11y_reader.py"
[ -f "$(dirname "$PROGRAM")/Full.Dic" ] || fail "no Full.Dic beside $PROGRAM"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' || fail "python3-pyatspi is missing"

mkdir -p "$E2E_TMP/bin" "$E2E_TMP/runtime"
chmod 700 "$E2E_TMP/runtime"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >"$E2E_TMP/opened.tmp" && mv "$E2E_TMP/opened.tmp" "$E2E_TMP/opened"
EOF
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

start_x_server
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_SCALE_FACTOR=1  # the reader clicks at the layout's own coordinates
start_program "$PROGRAM"
window=$(wait_for_window Cylindra)

/usr/bin/python3 "$READER" "$window" "$E2E_TMP/opened" ||
  fail "the reader's checks failed; program log: $(cat "$E2E_TMP/program.log")"

close_and_expect_exit_0 "$window"
echo "e2e a11y: passed"

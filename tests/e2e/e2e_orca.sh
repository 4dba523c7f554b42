#!/usr/bin/env bash
# The program as a blind player meets it: Orca itself, with its default settings and
# speech-dispatcher's dummy output module, in a private D-Bus session with the AT-SPI
# bus, on a private Xvfb with openbox. orca_player.py plays a whole game by keyboard
# (XTest keys) and reads what Orca says from Orca's debug log. Then the same program
# built without its own announcements plays the opening, and the checks must fail.
#
# Orca refuses to start while another Orca of the same user runs anywhere on the
# machine, so the test runs alone (a lock file) and, when started as root, as a user
# of its own; started as another user while that user has an Orca running, it is skipped.
# Usage: e2e_orca.sh <Cylindra> <Cylindra without announcements> <close_window>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ORCA_USER=cylindra-orca
LOCK=/tmp/cylindra-e2e-orca.lock
SKIP=77

# ---------------------------------------------------------------- inside the session
if [ "${1:-}" = --session ]; then
  shift
  WORK=$1 PROGRAM=$2 QUIET=$3 CLOSER=$4
  source "$HERE/e2e_lib.sh"
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # The dummy module plays into libao's null driver: no sound device is needed.
  echo "default_driver=null" >"$HOME/.libao"
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogDir "$WORK"
Timeout 2
EOF
  start_x_server
  start_window_manager
  DESKTOP="openbox, scale 1"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR=1
  # Orca writes its debug log line by line only to a terminal: script gives it one and
  # copies every line into orca.log at once.
  : >"$WORK/orca.out"
  script -q -f -c "exec orca --debug --debug-file=/dev/tty 2>'$WORK/orca.out'" "$WORK/orca.log" >/dev/null 2>&1 </dev/null &
  ORCA_PID=$!
  trap 'kill "$ORCA_PID" 2>/dev/null || true; e2e_cleanup' EXIT
  for _ in $(seq 200); do
    grep -q "SPEECH OUTPUT" "$WORK/orca.log" 2>/dev/null && break
    kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca ended: $(cat "$WORK/orca.out")"
    sleep 0.1
  done
  grep -q "SPEECH OUTPUT" "$WORK/orca.log" || fail "Orca said nothing within 20 s: $(tail -20 "$WORK/orca.out") $(tail -20 "$WORK/orca.log")"

  echo "== a whole game by keyboard, with the program's announcements"
  rc=0
  /usr/bin/python3 "$HERE/orca_player.py" "$PROGRAM" "$CLOSER" "$WORK/orca.log" game || rc=$?
  [ "$rc" -eq 0 ] || fail "the game's checks failed (exit $rc); Orca: $(tail -20 "$WORK/orca.out")"

  echo "== the opening again, without them: the checks must fail"
  rc=0
  /usr/bin/python3 "$HERE/orca_player.py" "$QUIET" "$CLOSER" "$WORK/orca.log" opening || rc=$?
  [ "$rc" -eq 1 ] || fail "without the program's announcements the checks gave exit $rc, not 1"
  echo "e2e orca: passed"
  exit 0
fi

# ---------------------------------------------------------------- outside
PROGRAM=$1 QUIET=$2 CLOSER=$3
for tool in orca speech-dispatcher dbus-run-session flock; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing" >&2; exit 1; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || { echo "FAIL: speech-dispatcher's dummy module is missing" >&2; exit 1; }
[ -f "$(dirname "$PROGRAM")/Full.Dic" ] || { echo "FAIL: no Full.Dic beside $PROGRAM" >&2; exit 1; }

# One Orca test at a time on the machine, whoever runs it.
exec 9>>"$LOCK"
chmod 666 "$LOCK" 2>/dev/null || true
flock -w 600 9 || { echo "FAIL: another Orca test held $LOCK for 10 minutes" >&2; exit 1; }

WORK=$(mktemp -d /tmp/cylindra-orca.XXXXXX)
# CYLINDRA_KEEP_ORCA_LOGS=1 keeps the logs of Orca, speech-dispatcher and the program.
trap '[ -n "${CYLINDRA_KEEP_ORCA_LOGS:-}" ] && echo "logs kept in $WORK" || rm -rf "$WORK"' EXIT
chmod 755 "$WORK"
mkdir -p "$WORK/bin" "$WORK/home" "$WORK/runtime"
cp "$PROGRAM" "$WORK/bin/Cylindra"
cp "$QUIET" "$WORK/bin/Cylindra-quiet"
cp "$(dirname "$PROGRAM")/Full.Dic" "$WORK/bin/"
cp "$CLOSER" "$WORK/bin/close_window"
# The test's own scripts too: the user the session runs as may not reach the checkout
# (a clone in root's home, mode 700).
mkdir -p "$WORK/tests"
cp "$HERE/e2e_orca.sh" "$HERE/e2e_lib.sh" "$HERE/orca_player.py" "$WORK/tests/"
# A home of the test's own, made before the session bus starts, which reads it too.
SESSION=(env -i PATH="$PATH" LANG=C.UTF-8 HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
         XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
         XDG_CACHE_HOME="$WORK/home/.cache" dbus-run-session -- bash "$WORK/tests/e2e_orca.sh" --session "$WORK" "$WORK/bin/Cylindra" "$WORK/bin/Cylindra-quiet" "$WORK/bin/close_window")

if [ "$(id -u)" -eq 0 ]; then
  id "$ORCA_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$ORCA_USER"
  chown -R "$ORCA_USER:" "$WORK"
  # An Orca of this user elsewhere on the machine (another checkout's test, or one in a
  # chroot whose user has the same id) would keep this one from starting.
  for _ in $(seq 300); do
    pgrep -u "$ORCA_USER" -x orca >/dev/null || break
    sleep 1
  done
  pgrep -u "$ORCA_USER" -x orca >/dev/null && { echo "FAIL: an Orca of $ORCA_USER is still running" >&2; exit 1; }
  rc=0
  runuser -u "$ORCA_USER" -- "${SESSION[@]}" || rc=$?
  exit "$rc"
fi

if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "SKIP: an Orca of this user is running, and Orca runs once per user" >&2
  exit "$SKIP"
fi
rc=0
"${SESSION[@]}" || rc=$?
exit "$rc"

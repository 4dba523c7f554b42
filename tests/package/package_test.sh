#!/usr/bin/env bash
# Builds the Debian package from a finished build, runs lintian on it, unpacks it into
# a scratch root and checks what a user gets: the package's dependencies, the program
# with Full.Dic beside it and its hardening, the launcher, the desktop entry, the
# AppStream data, the icons, the manual page, the changelog and the copyright file
# with the word list's notice; then starts the unpacked program through its launcher
# under Xvfb, waits for its window and ends it. Then the system-wide settings in /etc,
# and, as root, the package installed into a scratch root, used by another user who
# chooses a word list of their own, and purged.
#
# usage: package_test.sh <build directory>
set -uo pipefail

build=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/cylindra-package.XXXXXX")
xvfb_pid=
program_pid=
lint=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
  [ -n "$lint" ] && rm -rf "$lint"
}
trap cleanup EXIT

failures=0
pass() { echo "ok    $1"; }
fail() { echo "FAIL  $1" >&2; failures=$((failures + 1)); }
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
fatal() { echo "FAIL  $1" >&2; exit 1; }

# --- the package --------------------------------------------------------------------
echo "== cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fatal "cpack -G DEB builds the package"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fatal "cpack makes exactly one .deb (found: ${debs[*]})"
deb=${debs[0]}
pass "cpack -G DEB builds $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
depends=$(field Depends)
echo "   Depends: $depends"
# Each name must stand as a whole package name in the list, not inside another one;
# any of several names will do (Debian 13 renamed libqt6core6 to libqt6core6t64).
depends_on() { tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$(printf '%s\n' "$@")"; }
for packages in libqt6widgets6 libqt6gui6 "libqt6core6 libqt6core6t64" libstdc++6 libc6 fonts-liberation; do
  check "the package depends on ${packages// / or }" depends_on $packages  # one word a name
done
check "the package recommends xdg-utils (Recommends: $(field Recommends))" \
  test "$(field Recommends)" = xdg-utils
check "the package is named cylindra" test "$(field Package)" = cylindra
check "the package is built for this machine's architecture" \
  test "$(field Architecture)" = "$(dpkg --print-architecture)"

# Everything the package holds lives under /usr, but for its system-wide settings.
outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' |
  grep -Ev '^\./((usr/.*)|etc/|etc/cylindra/|etc/cylindra/Dic\.ini)?$' || true)
check "the package installs nothing outside /usr and /etc/cylindra/Dic.ini" test -z "$outside"

# --- lintian ------------------------------------------------------------------------
# lintian is not meant to run as root: as root it runs as nobody, on a copy of the
# package in a folder of nobody's own under /tmp (which nobody can always reach). Any
# error or warning fails; overrides, if the package ever needs one, carry a comment
# that says why.
echo "== lintian --pedantic"
if [ "$(id -u)" -eq 0 ]; then
  lint=$(mktemp -d /tmp/cylindra-lintian.XXXXXX)
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  lint=$(mktemp -d "${TMPDIR:-/tmp}/cylindra-lintian.XXXXXX")
  as_user=()
fi
mkdir -p "$lint/tmp"
cp "$deb" "$lint/"
lint_deb=$lint/$(basename "$deb")
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$lint"
# It starts in its own folder too: the build may lie where nobody cannot enter.
"${as_user[@]}" env -C "$lint" HOME="$lint" TMPDIR="$lint/tmp" \
  lintian --pedantic --fail-on error,warning "$lint_deb" >"$scratch/lintian.log" 2>&1
lintian_status=$?
cat "$scratch/lintian.log"
check "lintian --pedantic finds no error or warning" \
  bash -c '[ "$1" -eq 0 ] && ! grep -q "^[EW]: " "$2"' _ "$lintian_status" "$scratch/lintian.log"

# --- the unpacked files -------------------------------------------------------------
root=$scratch/root
dpkg -x "$deb" "$root" || fatal "dpkg -x unpacks the package"
program_dir=$root/usr/lib/cylindra
program=$program_dir/Cylindra
launcher=$root/usr/games/cylindra
app_id=org.example.cylindra
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
icon=$root/usr/share/icons/hicolor/scalable/apps/cylindra.svg
manual=$root/usr/share/man/man6/cylindra.6.gz
doc=$root/usr/share/doc/cylindra

check "the program is an executable at usr/lib/cylindra/Cylindra" test -f "$program" -a -x "$program"
check "Full.Dic lies beside the program" test -f "$program_dir/Full.Dic" -a -s "$program_dir/Full.Dic"
check "Common.txt lies beside the program" test -f "$program_dir/Common.txt" -a -s "$program_dir/Common.txt"
# A compressed dictionary begins with a flag byte of 128 or more.
first_byte=$(head -c 1 "$program_dir/Full.Dic" 2>/dev/null | od -An -tu1 | tr -d ' ')
check "Full.Dic is a compressed dictionary (first byte $first_byte)" test "${first_byte:-0}" -ge 128
runpath=$(readelf -d "$program" 2>/dev/null | grep -E 'RPATH|RUNPATH' || true)
check "the program carries no run path into the build tree" test -z "$runpath"
# PIE, stack protector, fortified calls, read-only relocations bound at start-up. The
# program's own code has control-flow protection where the compiler can give it, but the
# C library's start-up files carry no mark of it, so the program as a whole never shows
# it. Branch protection is an ARM feature that Debian 13's hardening-check asks of every
# architecture unless told not to (Debian 12's knows no such option).
hardening_help=$(hardening-check --help 2>&1)  # exits 1 even so
skip_branch_protection=()
[[ $hardening_help == *--nobranchprotection* ]] && [ "$(dpkg --print-architecture)" != arm64 ] &&
  skip_branch_protection=(--nobranchprotection)
check "the program is built with the usual hardening flags" \
  hardening-check --quiet --nocfprotection "${skip_branch_protection[@]}" "$program"

check "the launcher usr/games/cylindra is a symbolic link" test -L "$launcher"
check "nothing is installed in usr/bin (a game's command lives in usr/games)" test ! -e "$root/usr/bin"
link=$(readlink "$launcher")
check "the launcher's link is relative ($link)" test "${link#/}" = "$link"
check "the launcher resolves to the program" test "$(readlink -f "$launcher")" = "$(readlink -f "$program")"

check "the desktop entry is at usr/share/applications/$app_id.desktop" test -f "$desktop"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the desktop entry starts the launcher" test "$(entry Exec)" = cylindra
check "the desktop entry lists Game and LogicGame" test "$(entry Categories)" = "Game;LogicGame;"
check "the desktop entry names a comment" test -n "$(entry Comment)"
check "the desktop entry's icon is the installed one" test "$(entry Icon)" = "$(basename "$icon" .svg)"
check "the icon is at usr/share/icons/hicolor/scalable/apps/cylindra.svg" test -f "$icon"
check "the icon is well-formed SVG" \
  bash -c 'xmllint --noout "$1" && grep -q "<svg" "$1"' _ "$icon"
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/cylindra.png
  check "the icon is rendered as a ${size}x${size} PNG" \
    bash -c 'file -b "$1" | grep -q "^PNG image data, $2 x $2,"' _ "$png" "$size"
done

# The AppStream data: valid, and naming the desktop entry by the same id.
check "appstreamcli validates the metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
xpath() { xmllint --xpath "string($1)" "$metainfo" 2>/dev/null; }
check "the metainfo's id is the desktop entry's name ($(xpath /component/id))" \
  test "$(xpath /component/id)" = "$app_id"
check "the metainfo launches the desktop entry" \
  test "$(xpath "/component/launchable[@type='desktop-id']")" = "$(basename "$desktop")"

# The manual page renders without a warning and tells where the files are.
manual_text=$scratch/cylindra.6.txt
man_errors=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >"$manual_text")
man_status=$?
check "man renders cylindra(6) without warnings${man_errors:+ ($man_errors)}" \
  test "$man_status" -eq 0 -a -z "$man_errors" -a -s "$manual_text"
for words in "cylindra - letter-column rotation puzzle" "/usr/lib/cylindra/Full.Dic" \
  "/usr/lib/cylindra/Dic.ini" "[Files]" "Small Dictionary" "Medium Dictionary" "Large Dictionary"; do
  check "the manual page tells of $words" grep -qF -- "$words" "$manual_text"
done

# The changelog carries the package's version.
changelog_version=$(zcat "$doc/changelog.gz" 2>/dev/null | dpkg-parsechangelog -l - -S Version 2>/dev/null)
check "changelog.gz is of version $(field Version) (it says ${changelog_version:-nothing})" \
  test "$changelog_version" = "$(field Version)"

# The copyright file: machine-readable, and its word-list licence is the word list's
# own copyright file, word for word once the format's indentation is taken off (a line
# of blanks can only be written as an empty line).
copyright=$doc/copyright
check "the copyright file is in the machine-readable format" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "the copyright file says that no licence has been chosen" \
  grep -q 'have not chosen a licence' "$copyright"
word_list_notice=/usr/share/doc/wamerican-huge/copyright
shipped_notice=$scratch/shipped-notice
# shipped_licence <licence name>: the text of that licence field, its indentation taken off.
shipped_licence() {
  awk -v field="License: $1" '$0 == field { inside = 1; next }
       inside && /^ / { line = substr($0, 2); print (line == "." ? "" : line); next }
       inside { exit }' "$copyright"
}
shipped_licence word-list-notice >"$shipped_notice"
check "the copyright file carries the word list's notice word for word" \
  cmp -s "$shipped_notice" <(sed 's/^[[:space:]]*$//' "$word_list_notice")
check "the copyright file carries the answer words' (scowl's) notice word for word" \
  cmp -s <(shipped_licence answer-words-notice) <(sed 's/^[[:space:]]*$//' /usr/share/doc/scowl/copyright)
check "the copyright file carries the word list's permission notice" \
  grep -q 'Permission to use, copy, modify, distribute and sell these word' "$shipped_notice"

# --- the unpacked program under Xvfb ------------------------------------------------
echo "== start the unpacked program under Xvfb"
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; fatal "Xvfb starts"; }
export DISPLAY=":$(head -n 1 "$scratch/display")"

# The user's own PATH would find the launcher in /usr/games; here it is the scratch one.
env QT_QPA_PLATFORM=xcb HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
  "$launcher" >"$scratch/program.log" 2>&1 &
program_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Cylindra$' 2>/dev/null | head -n 1)
if [ -n "$window" ]; then
  pass "the program's window appears"
  # Give the first activation (dictionary and puzzle) time to run; the program must
  # still be there afterwards, with its main window and no notice or file dialog
  # beside it (a missing or unreadable Full.Dic would bring up one of them).
  sleep 3
  check "the program is still running after its window appeared" kill -0 "$program_pid"
  shown=$(xdotool search --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null |
    while read -r id; do xdotool getwindowname "$id"; done | paste -sd '|')
  check "only the main window is shown, no notice or dialog (shown: $shown)" test "$shown" = Cylindra
  width=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p')
  check "the window is the main window (width ${width:-?})" test "${width:-0}" -ge 700
else
  fail "the program's window appears within 30 seconds"
fi

if kill -0 "$program_pid" 2>/dev/null; then
  kill -TERM "$program_pid"
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  check "the program ends when asked to" bash -c '! kill -0 "$1" 2>/dev/null' _ "$program_pid"
fi
wait "$program_pid" 2>/dev/null
program_pid=

# --- the system-wide settings -------------------------------------------------------
# /etc/cylindra/Dic.ini is a configuration file whose keys are all commented out, and
# the program's folder reaches it through a link.
check_settings_files() {
  check "the package's only configuration file is /etc/cylindra/Dic.ini" \
    test "$(dpkg-deb --info "$deb" conffiles 2>/dev/null)" = /etc/cylindra/Dic.ini
  local shipped=$root/etc/cylindra/Dic.ini
  check "/etc/cylindra/Dic.ini has the section [Files]" grep -qx '\[Files\]' "$shipped"
  check "/etc/cylindra/Dic.ini sets no key (all are commented out)" \
    bash -c '! grep -Ev "^[[:space:]]*([;#].*|\[Files\])?$" "$1"' _ "$shipped"
  check "/etc/cylindra/Dic.ini shows the default of Large Dictionary" \
    grep -qx ';Large Dictionary=/usr/lib/cylindra/Full.Dic' "$shipped"
  check "usr/lib/cylindra/Dic.ini is a link to /etc/cylindra/Dic.ini" \
    test "$(readlink "$program_dir/Dic.ini")" = /etc/cylindra/Dic.ini
  local words
  for words in "/etc/cylindra/Dic.ini" "~/.config/cylindra/Dic.ini" "XDG_CONFIG_HOME" "Choose dictionary"; do
    check "the manual page tells of $words" grep -qF -- "$words" "$manual_text"
  done
}
check_settings_files

# --- installed use by a user without root, and a purge -------------------------------
# The package is installed with dpkg into a scratch root of its own (its dependencies
# are the machine's). A user other than root chooses a word list of four words that
# solve the built-in puzzle: through the board's menu entry "Choose dictionary…" when
# the program has one, else through the dialog that a missing large dictionary brings
# up at start-up. The choice lands in the user's own settings, since the program's
# folder is root's; after a restart the word list is loaded again from there, without a
# dialog, and the six solving clicks bring up the winner message.
user_windows() {  # the visible windows of the user's program, by title
  xdotool search --onlyvisible --pid "$user_pid" --name '.' 2>/dev/null |
    while read -r id; do xdotool getwindowname "$id"; done | paste -sd '|'
}
user_window_count() { xdotool search --onlyvisible --pid "$user_pid" --name '' 2>/dev/null | wc -l; }
wait_user_window() {  # wait_user_window <title>: prints its id
  # A search ends with an X error when a window it walks goes away (a menu closing),
  # so it is asked again until the deadline rather than left to --sync.
  local id deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --pid "$user_pid" --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
}
start_user_program() {
  "${as_nobody[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb HOME="$user_home" \
    XDG_RUNTIME_DIR="$user_runtime" "$installed/usr/games/cylindra" >>"$scratch/user-program.log" 2>&1 &
  user_pid=$!
  program_pid=$user_pid
}
stop_user_program() {
  kill -TERM "$user_pid" 2>/dev/null
  wait "$user_pid" 2>/dev/null
  program_pid=
}
choose_in_dialog() {  # choose_in_dialog <dialog title> <file>
  local dialog
  dialog=$(wait_user_window "$1")
  [ -n "$dialog" ] || { fail "the dialog \"$1\" opens (shown: $(user_windows))"; return 1; }
  pass "the dialog \"$1\" opens"
  # The dialog has the keyboard, on its file name.
  sleep 0.5
  xdotool type --delay 5 "$2"
  xdotool key Return
  for _ in $(seq 50); do [ "$(user_windows)" = Cylindra ] && break; sleep 0.1; done
}
user_boxes() { xdotool search --onlyvisible --pid "$user_pid" --name '^Cylindra$' 2>/dev/null | wc -l; }
solve_in_window() {  # the six clicks on top cells of columns 1, 1, 2, 3, 3, 4 bring a box
  local window=$1 col before
  before=$(user_boxes)
  for col in 1 1 2 3 3 4; do
    xdotool mousemove --window "$window" $((48 + 1 + 36 * col + 18)) 307 click 1
    sleep 0.7
  done
  for _ in $(seq 50); do
    [ "$(user_boxes)" -gt "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
check_installed_use_and_purge() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "skip  installing with dpkg and running as another user need root; not run"
    return
  fi
  installed=$scratch/installed
  mkdir -p "$installed/var/lib/dpkg/info" "$installed/var/lib/dpkg/updates"
  touch "$installed/var/lib/dpkg/status"
  dpkg --root="$installed" --force-depends --log=/dev/null -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; fail "dpkg installs the package"; return; }
  pass "dpkg installs the package into a scratch root"
  check "dpkg records /etc/cylindra/Dic.ini as a configuration file" \
    bash -c 'dpkg --root="$1" -s cylindra | sed -n "/^Conffiles:/,/^[^ ]/p" | grep -q "^ /etc/cylindra/Dic.ini "' \
    _ "$installed"

  chmod 755 "$scratch"
  user_home=$scratch/user-home
  user_runtime=$scratch/user-runtime
  mkdir -p "$user_home" "$user_runtime"
  printf 'algae carom\ndrown fiend\n' >"$user_home/words.txt"
  chown -R nobody:nogroup "$user_home" "$user_runtime"
  chmod 700 "$user_runtime"
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  local user_ini=$user_home/.config/cylindra/Dic.ini window listing
  listing=$(ls -A "$installed/usr/lib/cylindra" | paste -sd ' ')
  if grep -qa 'Choose dictionary' "$installed/usr/lib/cylindra/Cylindra"; then
    echo "   the board's menu has \"Choose dictionary…\""
    start_user_program
    window=$(wait_user_window Cylindra)
    sleep 2
    # The menu's last entry: a right click on the board, then Up from no entry.
    local before
    before=$(user_window_count)
    xdotool mousemove --window "$window" $((48 + 1 + 18)) $((288 + 1 + 36 + 18)) click 3
    # Keys only once the menu is on the screen: on a loaded machine it comes late.
    for _ in $(seq 100); do [ "$(user_window_count)" -gt "$before" ] && break; sleep 0.1; done
    sleep 0.3
    xdotool key Up Return
    choose_in_dialog "Select a dictionary" "$user_home/words.txt"
  else
    echo "   the board's menu has no \"Choose dictionary…\" yet: the start-up dialog is used"
    "${as_nobody[@]}" mkdir -p "$(dirname "$user_ini")"
    printf '[Files]\nLarge Dictionary=%s/gone.dic\n' "$user_home" | "${as_nobody[@]}" tee "$user_ini" >/dev/null
    start_user_program
    choose_in_dialog "Select Large dictionary" "$user_home/words.txt"
  fi
  check "after the choice only the main window is shown, no notice (shown: $(user_windows))" \
    test "$(user_windows)" = Cylindra
  check "the choice is in the user's own Dic.ini" \
    grep -qxF "Large Dictionary=$user_home/words.txt" "$user_ini"
  check "the user's Dic.ini belongs to the user" test "$(stat -c %U "$user_ini")" = nobody
  check "the program's folder took no file" \
    test "$(ls -A "$installed/usr/lib/cylindra" | paste -sd ' ')" = "$listing"
  stop_user_program

  start_user_program
  window=$(wait_user_window Cylindra)
  sleep 2
  check "after a restart only the main window is shown (shown: $(user_windows))" test "$(user_windows)" = Cylindra
  check "after a restart the chosen word list solves the puzzle" solve_in_window "$window"
  stop_user_program

  # An administrator's edit survives a reinstall; a purge removes it and everything else.
  echo 'Large Dictionary=/srv/words.dic' >>"$installed/etc/cylindra/Dic.ini"
  dpkg --root="$installed" --force-depends --force-confold --log=/dev/null -i "$deb" >>"$scratch/dpkg.log" 2>&1
  check "an edit of /etc/cylindra/Dic.ini survives a reinstall" \
    grep -qx 'Large Dictionary=/srv/words.dic' "$installed/etc/cylindra/Dic.ini"
  dpkg --root="$installed" --log=/dev/null --purge cylindra >>"$scratch/dpkg.log" 2>&1
  local left
  left=$(cd "$installed" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg*' | paste -sd ' ')
  check "a purge leaves nothing behind${left:+ (left: $left)}" test -z "$left"
}
check_installed_use_and_purge

if [ "$failures" -ne 0 ]; then
  echo "--- program output" >&2
  cat "$scratch/program.log" >&2
  [ -f "$scratch/user-program.log" ] && cat "$scratch/user-program.log" >&2
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all package checks passed"

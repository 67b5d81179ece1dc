#!/usr/bin/env bash
# The end-to-end driver, sourced by each scenario: a private Xvfb display, the real editor on it,
# the keyboard through xdotool. Everything started here is stopped on exit and every wait is
# bounded, so a scenario fails instead of hanging.
# A scenario runs as: bash scenario.sh <path of kestal-notepad>
#
# Keys are not followed by a pause: the X server keeps them in order for the window that has the
# keyboard, so a step only has to wait for what it causes and what the next step needs (a dialog
# shown or closed, the keyboard on a window, a file written, the clipboard's text).
set -euo pipefail
# shellcheck source=../../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb.sh"

EDITOR_BIN="$(realpath "$1")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/kestal-e2e.XXXXXX")"
# Unsaved text kept for recovery stays inside the scenario: shared by its editors, never the user's.
export XDG_STATE_HOME="$WORK/state"
# The editor shows its English texts and its default code page whatever the locale of the machine
# running the scenarios; a scenario that wants another sets it for its editor.
unset LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE KESTAL_CODE_PAGE
export LANG=C.UTF-8
BUS_PID=""
EDITOR_PID=""
MAIN_WINDOW=""

cleanup() {
  local status=$?
  if [ -n "$EDITOR_PID" ] && kill -0 "$EDITOR_PID" 2>/dev/null; then
    kill "$EDITOR_PID" 2>/dev/null || true
    timeout 5 tail --pid="$EDITOR_PID" -f /dev/null 2>/dev/null || kill -9 "$EDITOR_PID" 2>/dev/null || true
  fi
  # The accessibility bus and its registry, started on demand by this bus, end with it.
  if [ -n "$BUS_PID" ]; then
    kill "$BUS_PID" 2>/dev/null || true
    wait "$BUS_PID" 2>/dev/null || true
  fi
  stop_xvfb
  if [ $status -ne 0 ] && [ -f "$WORK/editor.log" ]; then
    echo "--- editor output" >&2
    cat "$WORK/editor.log" >&2
  fi
  if [ $status -ne 0 ] && [ -s "$WORK/xvfb.log" ]; then
    echo "--- Xvfb output" >&2
    cat "$WORK/xvfb.log" >&2
  fi
  rm -rf "$WORK"
  exit $status
}
trap cleanup EXIT

# seen: what a failed step saw, so that a failure under load says whose fault it is: the windows
# on the display and the files in the state folder.
seen() {
  local id
  echo "--- windows on ${DISPLAY:-no display}" >&2
  if [ -n "${DISPLAY:-}" ]; then
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2
    done
  fi
  echo "--- state folder" >&2
  find "$XDG_STATE_HOME" -printf '  %M %s %P\n' >&2 2>/dev/null || true
}

# fail MESSAGE: ends the scenario, naming the lines of the calls that led here and what it saw.
fail() {
  local trace="" i
  for ((i = 1; i < ${#BASH_SOURCE[@]}; i++)); do trace+=" ${BASH_SOURCE[i]##*/}:${BASH_LINENO[i - 1]}"; done
  echo "FAIL: $*" >&2
  echo "  at$trace" >&2
  seen
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; fails once SECONDS
# of real time have passed, however slowly each try ran.
wait_until() {
  local deadline
  deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  while true; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts the private display and waits until it answers.
start_display() {
  start_xvfb "$WORK" || fail "Xvfb did not start"
  wait_until 10 xdotool getmouselocation || fail "display $DISPLAY does not answer"
}

# A session bus of the scenario's own, on which the accessibility bus is started when the editor
# asks for it; the editor then always reports its widgets there.
start_session_bus() {
  : >"$WORK/bus"
  dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$WORK/bus" 2>>"$WORK/bus.log" &
  BUS_PID=$!
  wait_until 10 test -s "$WORK/bus" || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$WORK/bus")"
  export DBUS_SESSION_BUS_ADDRESS
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# start_editor ARG...: the editor with those arguments, in a home of its own.
start_editor() {
  mkdir -p "$WORK/home" "$WORK/runtime"
  chmod 700 "$WORK/runtime"
  (cd "$WORK" && HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    exec "$EDITOR_BIN" "$@") >"$WORK/editor.log" 2>&1 &
  EDITOR_PID=$!
}

# window_named TITLE: the visible windows of the editor whose title is exactly TITLE.
window_named() {
  xdotool search --all --onlyvisible --pid "$EDITOR_PID" --name "^$(printf '%s' "$1" | sed 's/[][().*^$?+|\\]/\\&/g')\$"
}

# Waits for the main window and gives it the keyboard.
main_window_or_ended() { window_named "Kestal Notepad" || ! kill -0 "$EDITOR_PID"; }
wait_main_window() {
  wait_until "${1:-20}" main_window_or_ended || fail "the main window did not appear"
  kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended before its main window appeared"
  MAIN_WINDOW="$(window_named "Kestal Notepad" | head -n1)"
  focus "$MAIN_WINDOW"
}

# focus WINDOW: the keyboard and the pointer go to that window (there is no window manager), and
# the keyboard is there before the next step.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus() {
  xdotool windowfocus "$1"
  xdotool mousemove --window "$1" 300 200
  wait_until 5 has_focus "$1" || fail "window $1 ($(xdotool getwindowname "$1" 2>&1)) did not get" \
    "the keyboard, which is on $(xdotool getwindowfocus getwindowname 2>&1)"
}

# wait_dialog TITLE: waits for a window with that title other than the main window, focuses it,
# leaves its id in DIALOG and prints it.
DIALOG=""
dialog_named() { window_named "$1" | grep -vx "$MAIN_WINDOW" | head -n1 | grep .; }
wait_dialog() {
  wait_until 10 dialog_named "$1" || fail "no dialog \"$1\" appeared"
  DIALOG="$(dialog_named "$1")"
  focus "$DIALOG"
  echo "$DIALOG"
}

# wait_closed [WINDOW]: waits until that window (by default the dialog last waited for) is no
# longer shown.
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
closed() { ! shown "$1"; }
wait_closed() {
  local id="${1:-$DIALOG}"
  wait_until 10 closed "$id" || fail "window $id stayed open"
}

# answer KEY...: the keys to the dialog last waited for, which they close.
answer() {
  keys "$@"
  wait_closed "$DIALOG"
}

keys() { xdotool key --delay 20 "$@"; }
type_text() { xdotool type --delay 10 "$1"; }

# expect_clipboard TEXT: the clipboard comes to hold exactly TEXT within five seconds (the editor
# takes the keys that copy at its own pace).
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
expect_clipboard() {
  wait_until 5 clipboard_holds "$1" ||
    fail "clipboard holds \"$(xclip -o -selection clipboard 2>&1)\", expected \"$1\""
}

# expect_selection NAME BYTES: the X selection NAME comes to hold exactly BYTES (backslash escapes).
selection_is() { [ "$(xclip -o -selection "$1" | od -An -c)" = "$(printf '%b' "$2" | od -An -c)" ]; }
expect_selection() {
  wait_until 5 selection_is "$1" "$2" ||
    fail "$1 holds:$(xclip -o -selection "$1" 2>&1 | od -An -c), expected:$(printf '%b' "$2" | od -An -c)"
}
# offer NAME BYTES: another program comes to own the X selection NAME, holding BYTES.
offer() {
  printf '%b' "$2" | xclip -i -selection "$1" >/dev/null 2>&1
  expect_selection "$1" "$2"
}

# Waits until the editor has ended by itself and leaves its exit status in EDITOR_STATUS. Call it
# in this shell, never inside $(...): only the shell that started the editor can collect its status,
# and a subshell's wait for it fails whenever the editor ends after the subshell was made.
# shellcheck disable=SC2034 # read by the scenarios
EDITOR_STATUS=""
# shellcheck disable=SC2034
wait_editor_exit() {
  # This shell reaps the editor as soon as it ends (the sleeps in wait_until let it), so kill -0
  # stops answering then.
  wait_until "${1:-10}" bash -c "! kill -0 $EDITOR_PID" || fail "the editor did not end"
  EDITOR_STATUS=0
  wait "$EDITOR_PID" || EDITOR_STATUS=$?
  EDITOR_PID=""
}

# expect_file PATH BYTES: the file comes to hold exactly BYTES (printf escapes allowed) within ten
# seconds (the editor writes files on a worker thread).
od_of_file() { od -An -c <"$1"; }
file_holds() { [ -f "$1" ] && [ "$(od_of_file "$1")" = "$2" ]; }
expect_file() {
  local expected
  # shellcheck disable=SC2059 # BYTES is a printf format on purpose
  expected="$(printf "$2" | od -An -c)"
  wait_until 10 file_holds "$1" "$expected" && return 0
  [ -f "$1" ] || fail "$1 was not written"
  fail "$1 holds:$(od_of_file "$1"), expected:$expected"
}

start_display

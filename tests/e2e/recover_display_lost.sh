#!/usr/bin/env bash
# The X server goes away under an editor with unsaved text (the toolkit ends the program on its
# own); on a new X server the next start brings the text back, and Ctrl+S writes it to its file.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

journals_hold() { grep -rqa -- "$1" "$XDG_STATE_HOME"; }

printf 'world\n' >"$WORK/letter.txt"
start_editor "$WORK/letter.txt"
wait_main_window
keys ctrl+Home
printf 'hello ' | xclip -selection clipboard -i
expect_clipboard "hello "
keys ctrl+v
wait_until 10 journals_hold "hello " || fail "the changes were not kept"

kill "$XVFB_PID"
wait "$XVFB_PID" || true
XVFB_PID=""
wait_editor_exit 10
expect_file "$WORK/letter.txt" 'world\n'

start_display
start_editor
wait_dialog "Kestal Notepad " >/dev/null
answer Return
wait_main_window
keys ctrl+s
expect_file "$WORK/letter.txt" 'hello world\r\n'
keys alt+f x
wait_editor_exit 10
left="$(find "$XDG_STATE_HOME" -type f)"
[ -z "$left" ] || fail "a normal end left: $left"
echo "PASS"

#!/usr/bin/env bash
# Open a file, F9 and Yes encode it under a password, Save as writes the shifted text; opened again
# through F3 it is offered decoding at once: a wrong password leaves the shifted text, the right one
# gives the text back.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

printf 'secret text\r\nline two\r\n' >"$WORK/plain.txt"

# There is no window manager to give the keyboard back to the main window when a dialog closes.
# Only a step that starts from the main window takes it back: right after a dialog closes another
# may be on its way, and the editor gives that one the keyboard.
refocus() { focus "$MAIN_WINDOW"; }
# open_file PATH: F3, the name typed into the Open dialog, Enter.
open_file() {
  refocus
  keys F3
  wait_dialog "Open" >/dev/null
  keys ctrl+a
  type_text "$1"
  answer Return
}
# answer_password PASSWORD: Yes to the question, then the password and Enter.
answer_password() {
  wait_dialog "Kestal Notepad" >/dev/null
  answer Return
  wait_dialog "Kestal Notepad" >/dev/null
  type_text "$1"
  answer Return
}
# save_as NAME: Save as from the File menu, the name typed, Enter.
save_as() {
  refocus
  keys alt+f a
  wait_dialog "Spara som..." >/dev/null
  type_text "$WORK/$1"
  answer Return
  wait_until 5 test -f "$WORK/$1.txt" || fail "Save as did not write $1.txt"
}

start_editor
wait_main_window
open_file "$WORK/plain.txt"
refocus
keys F9
answer_password "pass word"
save_as coded

# The stored first line starts with the marker A5 6F 64 and the key "pass " (70 61 73 73 20), every
# byte raised by the shift of 3.
header="$(head -c 8 "$WORK/coded.txt" | od -An -tx1 | tr -d ' \n')"
[ "$header" = "a872677364767623" ] || fail "encoded header is $header"
grep -q "secret" "$WORK/coded.txt" && fail "the encoded file holds the plain text"

open_file "$WORK/coded.txt"
answer_password "wrong"
wait_dialog "Kestal Notepad " >/dev/null
answer Return
save_as still
cmp -s "$WORK/still.txt" "$WORK/coded.txt" || fail "a wrong password changed the text"

open_file "$WORK/coded.txt"
answer_password "pass word"
save_as decoded
expect_file "$WORK/decoded.txt" 'secret text\r\nline two\r\n'
echo "PASS"

#!/usr/bin/env bash
# Typing into a document and leaving by Exit asks to save; Yes writes the file and the editor ends.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

printf 'world\n' >"$WORK/letter.txt"
start_editor "$WORK/letter.txt"
wait_main_window
keys ctrl+Home
type_text "hello "
keys alt+f x
wait_dialog "Kestal Notepad" >/dev/null
keys Return
wait_editor_exit 15
expect_file "$WORK/letter.txt" 'hello world\r\n'
[ "$EDITOR_STATUS" = 0 ] || fail "the editor ended with status $EDITOR_STATUS"
echo "PASS"

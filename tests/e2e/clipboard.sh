#!/usr/bin/env bash
# F2 twice, type, Ctrl+M, Ctrl+C, F2, Ctrl+V: the text reaches the clipboard and the third new
# document, and saving that document on the way out writes it.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

start_editor
wait_main_window
keys F2 F2
type_text "copy me"
keys ctrl+m ctrl+c
expect_clipboard "copy me"
keys F2 ctrl+v

keys alt+f x
wait_dialog "Kestal Notepad" >/dev/null
answer Return
wait_dialog "Spara som..." >/dev/null
type_text "$WORK/pasted"
answer Return
wait_dialog "Kestal Notepad" >/dev/null
answer Escape
expect_file "$WORK/pasted.txt" 'copy me'
echo "PASS"

#!/usr/bin/env bash
# Started with two files, the editor shows its splash alone, then both documents, the second one
# active: what is typed goes to b.txt, and after switching windows to the first; Exit saves both.
# The first name is given as three arguments, one of them a word the toolkit has options for.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

printf 'alpha\r\n' >"$WORK/a -style b.txt"
printf 'beta\n' >"$WORK/b.txt"
start_editor "$WORK/a" -style b.txt "$WORK/b.txt"

wait_until 10 window_named "About Kestal Notepad (Version 1.1)" || fail "no splash"
window_named "Kestal Notepad" && fail "the main window showed during the splash"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^About Kestal'" || fail "the splash stayed"
wait_main_window

keys ctrl+Home
type_text "B"
keys ctrl+Tab ctrl+Home
type_text "A"
keys alt+f x
wait_dialog "Kestal Notepad" >/dev/null
answer Return
wait_dialog "Kestal Notepad" >/dev/null
keys Return
wait_editor_exit 15
expect_file "$WORK/a -style b.txt" 'Aalpha\r\n'
expect_file "$WORK/b.txt" 'Bbeta\r\n'
echo "PASS"

#!/usr/bin/env bash
# A save past the file size limit (4 KiB here, standing for a full disk) shows the create error;
# the editor goes on with its text and the file on disk is as it was.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

head -c 10000 /dev/zero | tr '\0' 'w' >"$WORK/big.txt"
cp "$WORK/big.txt" "$WORK/before.txt"
ulimit -f 4
start_editor "$WORK/big.txt"
wait_main_window
keys ctrl+Home
type_text "x"
keys ctrl+s
wait_dialog "Kestal Notepad " >/dev/null
answer Return
kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended"
shown "$MAIN_WINDOW" || fail "the main window closed"
cmp -s "$WORK/big.txt" "$WORK/before.txt" || fail "the file changed"
compgen -G "$WORK/.big*" >/dev/null && fail "a temporary file was left"
echo "PASS"

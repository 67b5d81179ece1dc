#!/usr/bin/env bash
# F7 opens the find dialog, the typed text and Enter find the first match; F8 twice goes on below
# it. The selected line is read back by selecting it whole and copying it to the clipboard.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

printf 'alpha\r\nbeta Needle one\r\ngamma\r\nneedle two\r\nepsilon\r\nthe last NEEDLE\r\nomega\r\n' \
  >"$WORK/haystack.txt"

start_editor "$WORK/haystack.txt"
wait_main_window
keys F7
wait_dialog "Find" >/dev/null
type_text "needle"
keys Return
wait_until 5 closed "$DIALOG" || fail "the find dialog stayed open after a match"
keys ctrl+c
expect_clipboard "Needle"
keys F8 F8
keys ctrl+c
expect_clipboard "NEEDLE"
keys Home shift+End ctrl+c
expect_clipboard "the last NEEDLE"
echo "PASS"

#!/usr/bin/env bash
# The program as installed (cmake --install into a prefix of its own) starts with a file, shows it,
# and saves what was typed into it.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

build="$(dirname "$(dirname "$EDITOR_BIN")")"
cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "install failed: $(cat "$WORK/install.log")"
EDITOR_BIN="$WORK/prefix/bin/kestal-notepad"
[ -x "$EDITOR_BIN" ] || fail "no installed program at $EDITOR_BIN"

printf 'installed\r\n' >"$WORK/note.txt"
start_editor "$WORK/note.txt"
wait_main_window 20

keys ctrl+End
type_text "ok"
keys alt+f x
wait_dialog "Kestal Notepad" >/dev/null
keys Return
wait_editor_exit 15
expect_file "$WORK/note.txt" 'installed\r\nok'
echo "PASS"

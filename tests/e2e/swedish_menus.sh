#!/usr/bin/env bash
# Started under a Swedish locale (only LANG names it; the locale itself need not be installed), the
# editor shows its Swedish texts: the splash's title, and the File menu's captions as the
# accessibility bus tells them to a screen reader. The menu's accelerators are the Swedish ones:
# Alt+A opens Arkiv and V in it is Avsluta, which ends the editor.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

start_session_bus
LANG=sv_SE.UTF-8 start_editor

wait_until 10 window_named "Om Kestal Notepad (version 1.1)" || fail "no Swedish splash"
wait_main_window

expected="$(printf '%s\n' Ny Öppna Stäng Spara "Spara som..." Systemfiler "Skriv ut" Avsluta)"
file_menu() { /usr/bin/python3 "$(dirname "$0")/lib/atspi_menu.py" "$EDITOR_PID" Arkiv; }
file_menu_is_swedish() { [ "$(file_menu 2>/dev/null)" = "$expected" ]; }
wait_until 20 file_menu_is_swedish ||
  fail "the File menu on the accessibility bus: $(file_menu 2>&1 | tr '\n' '|')"

keys alt+a
keys v
wait_editor_exit 15
echo "PASS"

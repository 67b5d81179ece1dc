#!/usr/bin/env bash
# Started under a Swedish locale (only LANG names it; the locale itself need not be installed), the
# editor shows its Swedish texts: the splash's title, the message for a file that does not exist
# with its name kept, and the File menu's captions, as the accessibility bus tells them to a
# screen reader, and the About box's components with their names, the picture's too. The menu's
# accelerators are the Swedish ones: Alt+H opens Hjälp and O in it is Om; Alt+A opens Arkiv and V
# in it is Avsluta, which ends the editor.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

names() { /usr/bin/python3 "$(dirname "$0")/lib/atspi_names.py" "$EDITOR_PID" "$@"; }
# names_are KIND TITLE EXPECTED: what the bus tells is EXPECTED, one name a line.
names_are() { [ "$(names "$1" "$2" 2>/dev/null)" = "$3" ]; }

start_session_bus
LANG=sv_SE.UTF-8 start_editor "$WORK/saknas.txt"

wait_until 10 window_named "Om Kestal Notepad (version 1.1)" || fail "no Swedish splash"
wait_dialog "Kestal Notepad " >/dev/null
wait_until 20 names_are labels "Kestal Notepad " "Filen $WORK/saknas.txt hittades inte" ||
  fail "the message on the accessibility bus: $(names labels "Kestal Notepad " 2>&1 | tr '\n' '|')"
answer Return
wait_main_window

expected="$(printf '%s\n' Ny Öppna Stäng Spara "Spara som..." Systemfiler "Skriv ut" Avsluta)"
wait_until 20 names_are menu Arkiv "$expected" ||
  fail "the File menu on the accessibility bus: $(names menu Arkiv 2>&1 | tr '\n' '|')"

# Help > About: every component of the box is on the bus by a name, the picture by its own.
keys alt+h o
wait_dialog "Om Kestal Notepad (version 1.1)" >/dev/null
about_is_named() {
  local all
  all="$(names all "Om Kestal Notepad (version 1.1)" 2>/dev/null)" || return 1
  grep -qx "graphic: Kestal Notepad 1.1: en tornfalk bredvid ett anteckningsblock" <<<"$all" &&
    ! grep -q ': $' <<<"$all"
}
wait_until 20 about_is_named ||
  fail "the About box on the accessibility bus: $(names all "Om Kestal Notepad (version 1.1)" 2>&1 | tr '\n' '|')"
answer Return
focus "$MAIN_WINDOW"

keys alt+a
keys v
wait_editor_exit 15
echo "PASS"

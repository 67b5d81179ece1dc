#!/usr/bin/env bash
# The code page follows the locale: under ru_RU a Windows-1251 file goes to another program (xclip)
# as Cyrillic on the clipboard and as PRIMARY, and Cyrillic from it is saved as Windows-1251 bytes;
# the same file opened under another code page (KESTAL_CODE_PAGE=1253) shows and hands out its
# Greek letters and is saved with every byte it had. An unknown override is named on standard
# error. LANGUAGE=en keeps the menus English, so that File, Exit stays Alt+F X. Typed Cyrillic is
# left to the text control's tests: xdotool types a letter missing from the keyboard map by
# remapping a key, which races with the editor reading the new map.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

# expect_saved BYTES: Save writes exactly BYTES (printf escapes) to a.txt.
expect_saved() {
  keys ctrl+s
  expect_file "$WORK/a.txt" "$1"
}
quit_editor() {
  keys alt+f x
  wait_editor_exit
  [ "$EDITOR_STATUS" = 0 ] || fail "the editor ended with status $EDITOR_STATUS"
}

# "Привет" and "мир" in Windows-1251.
text='\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0'
printf '%b' "$text" >"$WORK/a.txt"
LANGUAGE=en LC_ALL=ru_RU.UTF-8 start_editor "$WORK/a.txt"
wait_main_window
keys ctrl+m ctrl+c
expect_selection clipboard 'Привет\nмир'
expect_selection primary 'Привет\nмир'
offer clipboard 'Да ёж\r\n€'
keys ctrl+End ctrl+v
text="$text"'\xc4\xe0 \xb8\xe6\r\n\x88'
expect_saved "$text"
quit_editor

# The same bytes are Greek letters under Windows-1253; what is not touched is saved as it was.
LANGUAGE=en LC_ALL=ru_RU.UTF-8 KESTAL_CODE_PAGE=1253 start_editor "$WORK/a.txt"
wait_main_window
keys ctrl+m ctrl+c
expect_selection clipboard 'Οπθβες\nμθπΔΰ Έζ\n\xc2\x88'
offer clipboard 'αβγ'
keys ctrl+End ctrl+v
text="$text"'\xe1\xe2\xe3'
expect_saved "$text"
quit_editor

# An override that names no code page is named on standard error, and Windows-1252 serves.
KESTAL_CODE_PAGE=koi8-r LANGUAGE=en LC_ALL=ru_RU.UTF-8 start_editor "$WORK/a.txt"
wait_main_window
grep -q 'KESTAL_CODE_PAGE=koi8-r' "$WORK/editor.log" || fail "the unknown code page was not named"
keys ctrl+Home shift+End ctrl+c
expect_selection clipboard 'Ïðèâåò'
quit_editor
echo "PASS"

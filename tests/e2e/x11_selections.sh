#!/usr/bin/env bash
# The clipboard and the PRIMARY selection shared with another program (xclip): the editor hands out
# LF between lines and takes CR LF, LF and CR as breaks; selecting with the keys, Mark all or the
# mouse offers the selection as PRIMARY without touching the clipboard, and a middle click pastes
# PRIMARY at the pointer as one undo step.
source "$(dirname "$0")/lib/driver.sh" "$1"

saved_is() { [ "$(od -An -c <"$WORK/a.txt")" = "$(printf '%b' "$1" | od -An -c)" ]; }
expect_saved() {
  keys ctrl+s
  wait_until 5 saved_is "$1" || fail "a.txt holds:$(od -An -c <"$WORK/a.txt"), expected:$(printf '%b' "$1" | od -An -c)"
}

printf 'one two three\r\nfour five six\r\nseven' >"$WORK/a.txt"
start_editor "$WORK/a.txt"
wait_main_window

# The clipboard, both ways.
keys ctrl+m ctrl+c
expect_selection clipboard 'one two three\nfour five six\nseven'
offer clipboard 'A\r\nB\nC\rD'
keys ctrl+End ctrl+v
expect_saved 'one two three\r\nfour five six\r\nsevenA\r\nB\r\nC\r\nD'
keys ctrl+z
expect_saved 'one two three\r\nfour five six\r\nseven'

# Selecting offers PRIMARY and leaves the clipboard alone.
offer clipboard 'clip'
keys ctrl+m
expect_selection primary 'one two three\nfour five six\nseven'
keys ctrl+Home shift+End
expect_selection primary 'one two three'
# The document window's second line, dragged over from its right to its left end.
xdotool mousemove --window "$MAIN_WINDOW" 440 95 mousedown 1 mousemove --window "$MAIN_WINDOW" 8 95 mouseup 1
expect_selection primary 'four five six'
expect_selection clipboard 'clip'

# The editor's own selection, pasted by a middle click within it, stays on offer as it was.
keys ctrl+Home shift+End
xdotool mousemove --window "$MAIN_WINDOW" 440 110 click 2
expect_saved 'one two three\r\nfour five six\r\nsevenone two three'
expect_selection primary 'one two three'
keys ctrl+z
expect_saved 'one two three\r\nfour five six\r\nseven'

# A middle click below the text's right end pastes another program's PRIMARY there; one Undo
# takes it back, and the clipboard still pastes its own text.
offer primary 'X\r\nY'
xdotool mousemove --window "$MAIN_WINDOW" 440 110 click 2
expect_saved 'one two three\r\nfour five six\r\nsevenX\r\nY'
keys ctrl+z
expect_saved 'one two three\r\nfour five six\r\nseven'
keys ctrl+End ctrl+v
expect_saved 'one two three\r\nfour five six\r\nsevenclip'

# A large text of another program's, which comes over in increments, arrives whole, every
# character through the code page (an e acute and a euro sign, in UTF-8, on each line).
{ yes $'0123456789 abcdefghijklmnopqrstuvwxyz \xc3\xa9\xe2\x82\xac 0123456789' || true; } |
  head -n 400000 >"$WORK/big.txt"
xclip -i -selection clipboard "$WORK/big.txt"
{
  printf 'one two three\r\nfour five six\r\nsevenclip'
  LC_ALL=C sed 's/$/\r/; s/\xc3\xa9/\xe9/; s/\xe2\x82\xac/\x80/' "$WORK/big.txt"
} >"$WORK/expected.txt"
keys ctrl+End ctrl+v ctrl+s
saved_big() { cmp -s "$WORK/a.txt" "$WORK/expected.txt"; }
wait_until 30 saved_big ||
  fail "the large paste was saved as $(stat -c %s "$WORK/a.txt") bytes, expected $(stat -c %s "$WORK/expected.txt")"
echo "PASS"

#!/usr/bin/env bash
# Two documents with unsaved text, then the editor is ended by SIGTERM (promptly, asking nothing)
# or killed outright: the next start brings both back, modified, the file's one still its file's,
# the new one still without a name; saving them on the way out leaves no recovery data behind.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

journals_hold() { grep -rqa -- "$1" "$XDG_STATE_HOME"; }
# paste TEXT: one change that brings TEXT whole, so that a journal holds it in one piece.
paste() {
  printf '%s' "$1" | xclip -selection clipboard -i
  expect_clipboard "$1"
  keys ctrl+v
}

# next_dialog: waits for the next close question or Save as dialog and leaves its kind in KIND
# ("ask" or "save") and its id in DIALOG; KIND is "ended" once the editor has ended.
KIND=""
next_shown() {
  DIALOG="$(dialog_named "Spara som...")" && KIND=save && return
  DIALOG="$(dialog_named "Kestal Notepad")" && KIND=ask && return
  ! kill -0 "$EDITOR_PID" 2>/dev/null && KIND=ended
}
next_dialog() {
  KIND=""
  wait_until 10 next_shown || fail "no question, no Save as dialog and no end"
  next_shown || true
}

for signal in TERM KILL; do
  printf 'world\n' >"$WORK/letter.txt"
  rm -f "$WORK/draft.txt"
  start_editor "$WORK/letter.txt"
  wait_main_window
  keys ctrl+Home
  if [ "$signal" = TERM ]; then
    type_text "hello "
    keys F2
    type_text "draft"
    # Once the copy is there every key before it has reached the editor; the signal follows.
    keys ctrl+m ctrl+c
    expect_clipboard "draft"
  else
    paste "hello "
    keys F2
    paste "draft"
    # A kill gives no warning: it costs what the last second or so brought.
    wait_until 10 journals_hold "draft" || fail "the new document's text was not kept"
    wait_until 10 journals_hold "hello " || fail "the file's changes were not kept"
  fi
  kill -"$signal" "$EDITOR_PID"
  wait_editor_exit 10
  expect_file "$WORK/letter.txt" 'world\n'

  start_editor
  wait_dialog "Kestal Notepad " >/dev/null
  answer Return
  wait_main_window
  keys alt+f x
  asked=0
  while next_dialog && [ "$KIND" != ended ]; do
    focus "$DIALOG"
    if [ "$KIND" = ask ]; then
      asked=$((asked + 1))
    else
      type_text "$WORK/draft"
    fi
    answer Return
  done
  wait_editor_exit 10
  [ "$asked" = 2 ] || fail "after SIG$signal: $asked documents asked to be saved, expected 2"
  expect_file "$WORK/letter.txt" 'hello world\r\n'
  expect_file "$WORK/draft.txt" 'draft'
  left="$(find "$XDG_STATE_HOME" -type f)"
  [ -z "$left" ] || fail "after SIG$signal a normal end left: $left"
done
echo "PASS"

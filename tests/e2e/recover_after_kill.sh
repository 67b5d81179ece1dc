# Two documents with unsaved text, then the editor is ended by SIGTERM (promptly, asking nothing)
# or killed outright: the next start brings both back, modified, the file's one still its file's,
# the new one still without a name; saving them on the way out leaves no recovery data behind.
source "$(dirname "$0")/lib/driver.sh" "$1"

# any_dialog: waits for the next question or the Save as dialog and prints "ask ID" or "save ID",
# or "ended" once the editor has ended.
any_dialog() {
  local id
  for ((i = 0; i < 100; i++)); do
    id="$(window_named "Spara som..." 2>/dev/null | head -n1 || true)"
    if [ -n "$id" ]; then echo "save $id"; return; fi
    id="$(window_named "Kestal Notepad" 2>/dev/null | grep -vx "$MAIN_WINDOW" | head -n1 || true)"
    if [ -n "$id" ]; then echo "ask $id"; return; fi
    kill -0 "$EDITOR_PID" 2>/dev/null || { echo ended; return; }
    sleep 0.1
  done
  fail "nothing followed"
}
gone() { ! xdotool search --all --onlyvisible --pid "$EDITOR_PID" --name '' | grep -qx "$1"; }

journals_hold() { grep -rqa -- "$1" "$XDG_STATE_HOME"; }
# paste TEXT: one change that brings TEXT whole, so that a journal holds it in one piece.
paste() {
  printf '%s' "$1" | xclip -selection clipboard -i
  expect_clipboard "$1"
  keys ctrl+v
}

for signal in TERM KILL; do
  printf 'world\n' >"$WORK/letter.txt"
  rm -f "$WORK/draft.txt"
  start_editor "$WORK/letter.txt"
  wait_main_window
  keys ctrl+Home
  paste "hello "
  keys F2
  paste "draft"
  if [ "$signal" = KILL ]; then
    # A kill gives no warning: it costs what the last second or so brought.
    wait_until 10 journals_hold "draft" || fail "the new document's text was not kept"
    wait_until 10 journals_hold "hello " || fail "the file's changes were not kept"
  fi
  kill -"$signal" "$EDITOR_PID"
  wait_editor_exit 10
  expect_file "$WORK/letter.txt" 'world\n'

  start_editor
  wait_dialog "Kestal Notepad " >/dev/null
  keys Return
  wait_main_window
  keys alt+f x
  asked=0
  while read -r kind id < <(any_dialog) && [ "$kind" != ended ]; do
    focus "$id"
    if [ "$kind" = ask ]; then
      asked=$((asked + 1))
    else
      type_text "$WORK/draft"
    fi
    keys Return
    wait_until 10 gone "$id" || fail "a dialog stayed"
  done
  wait_editor_exit 10
  [ "$asked" = 2 ] || fail "after SIG$signal: $asked documents asked to be saved, expected 2"
  expect_file "$WORK/letter.txt" 'hello world\r\n'
  expect_file "$WORK/draft.txt" 'draft'
  left="$(find "$XDG_STATE_HOME" -type f)"
  [ -z "$left" ] || fail "after SIG$signal a normal end left: $left"
done
echo "PASS"

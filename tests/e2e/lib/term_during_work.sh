#!/usr/bin/env bash
# SIGTERM while long work runs on a worker (a save, Encode, a paste of a text of some tens of MB):
# the next start on the same state folder brings back every change made before the work began.
# The moments of the signal are spread over how long the work and its journal write took in a
# first run without one.
# Sourced by a scenario after lib/driver.sh, which then calls: term_during_work save|encode|paste
#
# Each run: the file is opened and changed, then the work starts with its key; with a delay the
# editor is sent SIGTERM and must end by itself.

LINES_OF_TEXT=450000  # 80-byte lines: about 36 MB, past what is read or written at once
PASSWORD="pass"

make_text() {
  { yes "0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 ab" || true; } |
    head -n "$LINES_OF_TEXT" >"$WORK/text.txt"
  # What each run's text is once saved: the same lines with CR LF and a Z at the end.
  sed 's/$/\r/' "$WORK/text.txt" >"$WORK/expected.txt"
  printf 'Z' >>"$WORK/expected.txt"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
journal_bytes() { find "$XDG_STATE_HOME" -name '*.journal' -printf '%s\n' 2>/dev/null | sort -n | tail -n1; }
journal_whole() { [ "$(journal_bytes)" -ge "$(stat -c %s "$WORK/text.txt")" ]; }
journal_kept() { [ -n "$(journal_bytes)" ]; }
ends_with_z() { [ "$(tail -c 1 "$WORK/big.txt")" = Z ]; }

# Opens big.txt and puts a Z at its end. Before a save the whole text is pasted over itself first,
# so that a whole snapshot is still to be written when the save starts; otherwise the Z is kept
# before the work starts.
open_and_change() {
  cp "$WORK/text.txt" "$WORK/big.txt"
  rm -rf "$XDG_STATE_HOME" "$WORK/out.txt"
  start_editor "$WORK/big.txt"
  wait_main_window 60
  case "$1" in
    save)
      # A paste of all of it over all of it: the journal then waits for a whole snapshot.
      keys ctrl+m ctrl+c ctrl+v
      ;;
    paste)
      keys ctrl+m ctrl+c F2
      ;;
  esac
  keys ctrl+End
  type_text "Z"
  [ "$1" = save ] || wait_until 60 journal_kept || fail "the change was not kept"
}

# Starts the work; returns once its last key is sent.
start_work() {
  case "$1" in
    save) keys ctrl+s ;;
    encode)
      keys F9
      wait_dialog "Kestal Notepad" >/dev/null
      answer Return
      wait_dialog "Kestal Notepad" >/dev/null
      type_text "$PASSWORD"
      keys Return
      ;;
    paste)
      # Over the Z: the whole text replaced by one of about 36 MB.
      keys ctrl+m ctrl+v
      ;;
  esac
}

work_done() {
  case "$1" in
    save) ends_with_z ;;
    *) journal_whole ;;
  esac
}

# Saves whatever came back, on the way out: named texts under their name, others as out.txt.
KIND=""
next_shown() {
  DIALOG="$(dialog_named "Spara som...")" && KIND=save && return
  DIALOG="$(dialog_named "Kestal Notepad")" && KIND=ask && return
  ! kill -0 "$EDITOR_PID" 2>/dev/null && KIND=ended
}
told_or_shown() { dialog_named "Kestal Notepad " || window_named "Kestal Notepad"; }
CAME_BACK=""
save_what_came_back() {
  CAME_BACK=""
  start_editor
  # A start that brought something back (or settled a killed save) says so before the main
  # window shows.
  wait_until 60 told_or_shown || fail "neither a message nor the main window appeared"
  if dialog_named "Kestal Notepad " >/dev/null; then
    wait_dialog "Kestal Notepad " >/dev/null
    answer Return
    CAME_BACK=yes
  fi
  wait_main_window 60
  keys alt+f x
  while KIND="" && wait_until 60 next_shown && next_shown && [ "$KIND" != ended ]; do
    focus "$DIALOG"
    [ "$KIND" = save ] && type_text "$WORK/out"
    keys Return
    wait_until 60 closed "$DIALOG" || fail "the dialog stayed"
  done
  wait_editor_exit 120
}

decoded() { tail -c +9 "$1" | tr '\023-\377' '\020-\374'; }

# The text as it was before the work, or as the work made it (which decodes to it), is back.
check_text_back() {
  local moment="$1" what="$2"
  if [ -f "$WORK/out.txt" ]; then
    [ "$what" = encode ] || fail "$what at $moment ms: the text lost its name"
    cmp -s <(decoded "$WORK/out.txt") "$WORK/expected.txt" ||
      fail "encode at $moment ms: the text that came back does not decode to the text"
  else
    cmp -s "$WORK/big.txt" "$WORK/expected.txt" ||
      fail "$what at $moment ms: big.txt holds $(stat -c %s "$WORK/big.txt") bytes, not the text"
  fi
}

term_during_work() {
  local what="$1" started took moment
  make_text
  open_and_change "$what"
  started="$(now_ms)"
  start_work "$what"
  wait_until 100 work_done "$what" || fail "$what was not done"
  took=$(($(now_ms) - started))
  echo "$what: done $took ms after its key"
  kill -TERM "$EDITOR_PID"
  wait_editor_exit 120
  for fraction in 10 45 80; do
    moment=$((took * fraction / 100))
    open_and_change "$what"
    start_work "$what"
    sleep "$((moment / 1000)).$(printf '%03d' $((moment % 1000)))"
    kill -TERM "$EDITOR_PID"
    wait_editor_exit 120
    [ "$EDITOR_STATUS" -ne 0 ] || fail "$what at $moment ms: the editor ended normally"
    # What a killed save left is settled by the next start; that start says so.
    save_what_came_back
    echo "SIGTERM $moment ms after the key: ${CAME_BACK:-nothing} came back"
    if [ "$what" = paste ]; then
      # The new document is the one that comes back; the file itself was never changed.
      [ -f "$WORK/out.txt" ] || fail "paste at $moment ms: the pasted text did not come back"
      cmp -s "$WORK/out.txt" <(sed 's/$/\r/' "$WORK/text.txt") ||
        cmp -s "$WORK/out.txt" <(printf 'Z') ||
        fail "paste at $moment ms: out.txt holds $(stat -c %s "$WORK/out.txt") bytes"
    else
      check_text_back "$moment" "$what"
    fi
  done
}

#!/usr/bin/env bash
# A recovery folder as a hostile machine leaves it, for the real editor: a FIFO where a journal and
# its replacement belong, a journal that is a link to another file, a zero-filled journal, and a
# saves folder that is a link. The start neither hangs nor follows anything: it shows its message
# and its window, the linked-to files keep every byte, the FIFOs and links stay where they are,
# and the damaged journal is set aside byte for byte.
# shellcheck source=lib/driver.sh
source "$(dirname "$0")/lib/driver.sh" "$1"

state="$XDG_STATE_HOME/kestal-notepad"
run="$state/recovery/session-Ended1"
mkdir -p "$run" "$WORK/games"
chmod 700 "$XDG_STATE_HOME" "$state" "$state/recovery" "$run"
: >"$run/lock"
mkfifo "$run/document-1.journal" "$run/document-2.journal.new"
head -c 2068 /dev/urandom >"$WORK/victim.bin"
cp "$WORK/victim.bin" "$WORK/victim.before"
ln -s "$WORK/victim.bin" "$run/document-3.journal"
head -c 4096 /dev/zero >"$run/document-4.journal"
printf 'kestal-save\0' >"$WORK/games/game.save"
printf 'progress' >"$WORK/games/game.text"
ln -s "$WORK/games" "$state/saves"

start_editor
wait_dialog "Kestal Notepad " >/dev/null
answer Return
wait_main_window

cmp -s "$WORK/victim.bin" "$WORK/victim.before" || fail "the linked-to file changed"
[ -p "$run/document-1.journal" ] || fail "the FIFO journal was moved or removed"
[ -p "$run/document-2.journal.new" ] || fail "the FIFO replacement was moved or removed"
[ -L "$run/document-3.journal" ] || fail "the linked journal was moved or removed"
[ -L "$state/saves" ] || fail "the linked saves folder was changed"
[ "$(cat "$WORK/games/game.text")" = progress ] || fail "a file behind the saves link went"
kept="$(find "$state/recovery" -maxdepth 1 -name 'kept-*document-4.journal')"
[ -n "$kept" ] || fail "the zero-filled journal was not set aside"
cmp -s "$kept" <(head -c 4096 /dev/zero) || fail "the set-aside journal was changed"

# Typing writes this run's own journal, never through what was planted.
keys ctrl+Home
type_text "typed"
own_journal() { find "$state/recovery" -path '*/session-*' ! -path "$run/*" -name '*.journal' -size +0 | grep -q .; }
wait_until 10 own_journal || fail "the typed text was not kept"
kill -KILL "$EDITOR_PID"
wait_editor_exit 10
cmp -s "$WORK/victim.bin" "$WORK/victim.before" || fail "the linked-to file changed after typing"
echo "planted recovery folder: OK"

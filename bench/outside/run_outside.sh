#!/usr/bin/env bash
# Runs the real editor of a build (journal on, a private display and state folder) through the
# commands that touch a whole large text, keyboard driven, while kestal_outside_probe pings its
# windows every 10 ms from another process; prints the longest stretch each step went unanswered
# against its bound, and the open's time from the key to the text drawn against a plain read and
# split of the same file timed just before it.
# Usage: bench/outside/run_outside.sh <build dir> [100M|1G|4G|empty ...]   (default: 100M 1G empty)
# Inputs are generated into <build dir>/outside-data on first use (4G: 4 GiB of disk). A 4G run
# leaves out the clipboard and Encode steps unless the machine has 3 times the file free.
# OUTSIDE_STEPS="save search" runs only those steps after the start-up and the Open; "foreign"
# (another program's copy of the file pasted over the text) is left out unless named there.
# OUTSIDE_STACKS=1 takes the window thread's stack with gdb in every stretch of more than 50 ms
# without an answer, into <build dir>/outside-stacks.txt (gdb stops the editor: no figures then).
set -euo pipefail
build="$(realpath "$1")"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100M 1G empty)
# shellcheck source=../../tests/e2e/lib/driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib/driver.sh" "$build/shell/kestal-notepad"
probe_bin="$build/bench/outside/kestal_outside_probe"
split_bin="$build/bench/outside/kestal_read_split"
data="$build/outside-data"
mkdir -p "$data"

PROBE_PID=""
OFFER_PID=""
outside_cleanup() {
  local status=$?
  [ -z "$PROBE_PID" ] || kill "$PROBE_PID" 2>/dev/null || true
  [ -z "$OFFER_PID" ] || kill "$OFFER_PID" 2>/dev/null || true
  (exit $status)
  cleanup
}
trap outside_cleanup EXIT

mkfifo "$WORK/probe.in"
"$probe_bin" <"$WORK/probe.in" >"$WORK/probe.out" &
PROBE_PID=$!
exec 7>"$WORK/probe.in"
probe() { printf '%s\n' "$@" >&7; }
if [ -n "${OUTSIDE_STACKS:-}" ]; then
  : >"$build/outside-stacks.txt"
  sampler="{ echo \"=== \$KESTAL_OUTSIDE_STEP\"; gdb -p \$KESTAL_OUTSIDE_PID -batch"
  probe "sample 50 $sampler -ex 'thread apply 1 bt 30'; } >>$build/outside-stacks.txt 2>&1"
fi
probe_said() { grep -q "$1" "$WORK/probe.out"; }

# make_input NAME: the file of that size, generated once (80-byte CR LF lines; empty: 130 M LF).
make_input() {
  local file="$data/$1.txt" lines
  case "$1" in
    100M) lines=1310720 ;;
    1G) lines=13421772 ;;
    4G) lines=53687091 ;;
    empty)
      [ "$(stat -c %s "$file" 2>/dev/null)" = 130000000 ] ||
        head -c 130000000 /dev/zero | tr '\0' '\n' >"$file"
      echo "$file"
      return
      ;;
    *) fail "unknown size $1" ;;
  esac
  [ "$(stat -c %s "$file" 2>/dev/null)" = $((lines * 80)) ] ||
    yes "$(printf 'The quick brown fox jumps over the lazy dog; %-32s\r' 'a line of eighty bytes')" |
    head -n "$lines" >"$file"
  echo "$file"
}

# Only the main window is shown: no dialog and no progress window.
only_main() { [ "$(xdotool search --all --onlyvisible --pid "$EDITOR_PID" --name '' | wc -l)" = 1 ]; }
journal_holds() { [ "$(du -sb "$XDG_STATE_HOME" | cut -f1)" -ge "$1" ]; }
# settle: the step's work done (its progress window, shown after half a second, gone), then the
# journal's timed write and snapshot about a second after a change.
settle() {
  sleep 0.7
  wait_until 900 only_main || fail "the editor stayed busy"
  sleep 2.5
}

# The first lines of a document's text, inside the main window (the window is centred on the
# display and every document window opens at the top left of the main window's client area).
TEXT_AREA=""
text_area() {
  local x y
  x="$(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left X/ {print $4}')"
  y="$(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left Y/ {print $4}')"
  TEXT_AREA="$((x + 6)) $((y + 74)) 200 26"
}

calibrate() {
  probe "step launch"
  start_editor
  probe "pid $EDITOR_PID"
  wait_main_window
  text_area
  local seconds
  for seconds in 0.1 0.25 1.0; do
    probe "step stop-$seconds" "stop $seconds"
    sleep "$seconds"
    sleep 0.5
  done
  probe "step idle"
  sleep 2
  probe "step between"
  kill "$EDITOR_PID"
  wait "$EDITOR_PID" 2>/dev/null || true
}

# read_split FILE STEP: the best of two plain reads and splits of FILE, the baseline of STEP.
declare -A BASELINE=()
read_split() {
  BASELINE[$2]="$("$split_bin" "$1" "$1" | awk 'NR == 1 || $3 < best {best = $3} END {print best}')"
}

run_size() {
  local name="$1" file steps
  file="$(make_input "$name")"
  if [ "$name" = empty ]; then
    cp "$file" "$WORK/empty.txt"
    file="$WORK/empty.txt"
  fi
  steps="${OUTSIDE_STEPS:-copy paste save encode decode undo search}"
  if [ "$name" = 4G ] &&
    [ "$(awk '/MemAvailable/ {print $2}' /proc/meminfo)" -lt $((3 * $(stat -c %s "$file") / 1024)) ]; then
    steps="${OUTSIDE_STEPS:-save search}"
  fi
  export XDG_STATE_HOME="$WORK/state-$name"
  # Drawn: dark pixels of text on a white page (before the first window the screen is black); the
  # empty lines draw no text, so there the page alone, which an opened document's window shows
  # before its text is read: their Open is not timed.
  local drawn="110 2000"
  [ "$name" != empty ] || drawn="0 4000"
  read_split "$file" "start-$name"
  probe "step start-$name"
  start_editor "$file"
  probe "pid $EDITOR_PID" "draw $TEXT_AREA $drawn"
  wait_until 900 probe_said "^drawn start-$name " || fail "the text of $file was not drawn"
  wait_main_window 60
  settle
  probe "step close-$name"
  keys alt+f c
  settle
  probe "step dialog-$name"
  keys F3
  wait_dialog "Open" >/dev/null
  keys ctrl+a
  type_text "$file"
  # The baseline right before the key: on a virtual machine, memory freed a while ago costs much
  # more at its first touch than memory freed just now.
  read_split "$file" "open-$name"
  probe "step open-$name"
  [ "$name" = empty ] || probe "draw $TEXT_AREA $drawn"
  # One key without the driver's delay after it: the clock runs from just before xdotool starts.
  xdotool key Return
  [ "$name" = empty ] || wait_until 900 probe_said "^drawn open-$name " ||
    fail "the opened text was not drawn"
  focus "$MAIN_WINDOW"
  settle
  local step
  for step in $steps; do
    probe "step $step-$name"
    case "$step" in
      copy) keys ctrl+m ctrl+c ;;
      paste) keys ctrl+v ;;
      # Another program's copy of the whole file pasted over all the text.
      foreign)
        xclip -quiet -i -selection clipboard "$file" >/dev/null 2>&1 &
        OFFER_PID=$!
        wait_until 60 bash -c "xclip -o -selection clipboard -t TARGETS | grep -q STRING" ||
          fail "xclip did not take the clipboard"
        keys ctrl+m ctrl+v
        # Its text comes in while the window goes on serving, with no window of its own: it is
        # in once the journal holds the whole text.
        wait_until 900 journal_holds "$(stat -c %s "$file")" || fail "the paste did not come in"
        ;;
      save) keys ctrl+s ;;
      encode | decode)
        keys F9
        wait_dialog "Kestal Notepad" >/dev/null
        answer Return
        wait_dialog "Kestal Notepad" >/dev/null
        type_text "pass word"
        answer Return
        ;;
      undo) keys ctrl+z ;;
      search)
        keys F7
        wait_dialog "Find" >/dev/null
        type_text "needle"
        keys Return
        wait_until 900 dialog_named "Kestal Notepad " || fail "no message after the search"
        wait_dialog "Kestal Notepad " >/dev/null
        answer Return
        wait_dialog "Find" >/dev/null
        answer Escape
        ;;
    esac
    focus "$MAIN_WINDOW"
    settle
    [ -z "$OFFER_PID" ] || kill "$OFFER_PID" 2>/dev/null || true
    OFFER_PID=""
  done
  probe "step between"
  kill -9 "$EDITOR_PID"
  wait "$EDITOR_PID" 2>/dev/null || true
  EDITOR_PID=""
  rm -rf "$XDG_STATE_HOME" "$WORK/empty.txt"
}

calibrate
for size in "${sizes[@]}"; do run_size "$size"; done
probe report
wait_until 10 probe_said "^hold between" || fail "the probe did not report"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v baselines="$(for k in "${!BASELINE[@]}"; do echo "$k=${BASELINE[$k]}"; done)" '
  BEGIN {
    n = split(baselines, pairs, "\n")
    for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); base[kv[1]] = kv[2] }
    print "step                 longest hold   bound   ratio   drawn after   read and split"
  }
  /^window start-/ && / -About/ { splash[$2] = $3 }
  /^hold / {
    name = $2
    for (i = 3; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
    if (name ~ /^(before|launch|close-|dialog-|between)/) next
    bound = name ~ /-100M$/ ? 0.1 : 0.25
    if (name ~ /^(stop-|idle)/) bound = 0
    line = sprintf("%-20s %8.3f s   %5.2f   %5s", name, f["longest"], bound,
                   bound ? sprintf("%.2f", f["longest"] / bound) : "-")
    if (f["drawn"] >= 0) {
      drawn = f["drawn"]
      if (name in splash) drawn -= splash[name]
      line = line sprintf("   %8.3f s   %.3f s (%.2f x)", drawn, base[name], drawn / base[name])
    }
    if (f["stopped"] > 0) line = line sprintf("   stopped %.3f s", f["stopped"])
    if (f["late"] > 0.02) line = line sprintf("   (probe late %.3f s)", f["late"])
    if (f["unwatched"] > 0.02) line = line sprintf("   (no window to ping for %.3f s)", f["unwatched"])
    print line
  }' "$WORK/probe.out"
cp "$WORK/probe.out" "$build/outside-probe.out"

#!/bin/bash
# terminal_use.sh EDITOR: the real program on a terminal. A sole --help or --version is answered
# on standard output without a window (there is no display to open one on); arguments that open
# nothing are named on standard error while the editor starts as before.
set -euo pipefail
editor="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/kestal-terminal.XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The usage opens the help, which goes on to say how arguments become names.
usage="Usage: kestal-notepad [name...]
       kestal-notepad --help | --version"
for request in "--help|$usage" "--version|Kestal Notepad 1.1"; do
  argument="${request%%|*}"
  expected="${request#*|}"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$editor" "$argument" \
    >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$argument: exit status $status: $(cat "$work/err")"
  printed="$(cat "$work/out")"
  if [ "$argument" = --help ]; then
    [ "$(head -n 2 "$work/out")" = "$expected" ] || fail "--help: printed '$printed'"
    grep -qF 'A name that is not a full path opens nothing' "$work/out" ||
      fail "--help does not say that a name must be a full path: '$printed'"
  else
    [ "$printed" = "$expected" ] || fail "$argument: printed '$printed'"
  fi
  [ ! -s "$work/err" ] || fail "$argument: wrote on standard error: $(cat "$work/err")"
done

QT_QPA_PLATFORM=offscreen "$editor" notes.txt --version >"$work/out" 2>"$work/err" &
pid=$!
for ((i = 0; i < 200; i++)); do
  [ "$(grep -c 'not opened' "$work/err" || true)" -ge 2 ] && break
  kill -0 "$pid" 2>/dev/null || fail "the editor ended: $(cat "$work/err")"
  sleep 0.1
done
# The hint is the shell's own words, to be typed as it stands.
# shellcheck disable=SC2016
grep -qxF 'kestal-notepad: notes.txt: not opened: a name starts with "/" or a drive letter; give a full path, for example "$PWD/notes.txt"' "$work/err" ||
  fail "notes.txt not named: $(cat "$work/err")"
grep -qF 'kestal-notepad: --version: not opened' "$work/err" || fail "--version beside a name was not taken as a name"
[ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"

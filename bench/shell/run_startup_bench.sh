#!/usr/bin/env bash
# Runs the start-up benchmark on a private Xvfb display.
# Usage: bench/shell/run_startup_bench.sh <build dir> [benchmark options]
set -euo pipefail
build="$(realpath "$1")"
shift
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" "$build/bench/shell/shell_startup_bench" "$@"

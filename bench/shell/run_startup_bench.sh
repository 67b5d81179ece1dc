#!/usr/bin/env bash
# Runs the start-up benchmark on a private Xvfb display.
# Usage: bench/shell/run_startup_bench.sh <build dir> [benchmark options]
set -euo pipefail
# shellcheck source=../../tests/support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/xvfb.sh"
build="$(realpath "$1")"
shift
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024x24
QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" "$build/bench/shell/shell_startup_bench" "$@"

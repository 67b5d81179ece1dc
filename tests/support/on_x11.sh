#!/bin/bash
# on_x11.sh PROGRAM ARG...: runs a test program on a private Xvfb display through Qt's xcb
# platform, for what must hold on a real X server and not only offscreen.
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/kestal-x11.XXXXXX")"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
QT_QPA_PLATFORM=xcb "$@"

#!/usr/bin/env bash
# Sourced by every script that needs a private X server: start_xvfb WORK [SCREEN] starts Xvfb on a
# free display it picks itself (-displayfd), waits for it within a real-time deadline, sets
# XVFB_PID and exports DISPLAY; stop_xvfb stops it. Without -noreset the server resets when its
# last client leaves, and a client that connects during the reset may be refused.
# shellcheck shell=bash

XVFB_PID=""

start_xvfb() {
  local work="$1" screen="${2:-1024x768x24}" deadline
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  deadline=$((SECONDS + 10))
  until [ -s "$work/display" ]; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
      return 1
    fi
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# run_under_x.sh PROGRAM [ARG...]: runs a window test as a clerk has the window, on an X
# server of its own (Xvfb, on a display number it picks itself) with a window manager
# (openbox), so that the window is framed, activated and given keyboard focus. Both are
# ended when the program ends, whatever its outcome; its status is the script's.
set -euo pipefail

state=$(mktemp -d)
server="" manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$state"
}
trap cleanup EXIT

# Large enough for the window at twice its size; -displayfd names a free display itself.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$state/display" 2>"$state/server.log" &
server=$!
for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
[ -s "$state/display" ] || { cat "$state/server.log" >&2; echo "run_under_x: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$state/display")"

openbox --sm-disable --config-file /dev/null >"$state/manager.log" 2>&1 &
manager=$!
# The manager is up once it has claimed the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { cat "$state/manager.log" >&2; echo "run_under_x: openbox did not start" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"

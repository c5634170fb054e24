#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a client of Openbox on an Xvfb display of its own, both started here and
# ended when the command ends, so that a test reads what a real window manager makes of the
# program's windows.
#   under_openbox.sh COMMAND [ARGUMENT...]
# Exits 77 (a skip) with the reason when Xvfb, openbox or xprop is missing; otherwise with the
# command's status (1 when the display or the window manager cannot start).
set -euo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it); no check under" \
      "a window manager ran"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-openbox.XXXXXX")
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT

# give_up WHAT LOG: what did not start, with its log.
give_up() {
  echo "FAIL: $1 did not start. Its log:" >&2
  cat "$2" >&2
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
deadline=$((SECONDS + 30))
until [ -s "$work/display" ]; do
  if ! kill -0 "${pids[0]}" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    give_up Xvfb "$work/xvfb.log"
  fi
  sleep 0.05
done
export DISPLAY=":$(cat "$work/display")"

# Openbox's own defaults, not a configuration of the user's.
mkdir -p "$work/config"
XDG_CONFIG_HOME=$work/config openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it names its check window on the root.
manager_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
until manager_is_up; do
  if ! kill -0 "${pids[1]}" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    give_up openbox "$work/openbox.log"
  fi
  sleep 0.05
done

status=0
ONDREL_TEST_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"

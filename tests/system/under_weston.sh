#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a native Wayland client of a headless weston of its own, started here
# with a private runtime directory and ended when the command ends. Weston draws with its CPU
# renderer and offers its debug protocols, so that weston-screenshooter reads back what it shows.
#   under_weston.sh COMMAND [ARGUMENT...]
# Exits 77 (a skip) with the reason when weston is missing or cannot start; otherwise with the
# command's status.
set -euo pipefail

if ! command -v weston > /dev/null; then
  echo "SKIP: weston is not installed (scripts/install-deps.sh installs it); no Wayland check ran"
  exit 77
fi
runtime=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-weston.XXXXXX")
# Wayland clients refuse a runtime directory that others may enter.
chmod 0700 "$runtime"
socket=ondrel-weston-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --debug \
  --socket="$socket" --idle-time=0 > "$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2> /dev/null || true; wait "$weston_pid" 2> /dev/null || true; rm -rf "$runtime"' EXIT

deadline=$((SECONDS + 30))
until [ -S "$runtime/$socket" ]; do
  if ! kill -0 "$weston_pid" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "SKIP: weston could not start; no Wayland check ran. Its log:"
    cat "$runtime/weston.log"
    exit 77
  fi
  sleep 0.1
done

status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"

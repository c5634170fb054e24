#!/usr/bin/env bash
# Starts the built program. Without a display it says how to run it anyway.
set -euo pipefail
build=${1:-build/release}
program="$build/ui/ondrel"
if [ ! -x "$program" ]; then
  echo "The main window is not built yet: $program does not exist." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run Ondrel on a desktop, or in a virtual display:  xvfb-run $program" >&2
  exit 1
fi
exec "$program"

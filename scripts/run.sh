#!/usr/bin/env bash
# Starts the built program. Without a display it says how to run it anyway, instead of letting
# the toolkit fail with its own message.
set -euo pipefail
build=${1:-build/release}
program="$build/ui/ondrel"
if [ ! -x "$program" ]; then
  echo "Ondrel is not built: $program does not exist. Run 'make run' or 'make build' first." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: neither DISPLAY nor WAYLAND_DISPLAY is set, so Ondrel's window" >&2
  echo "cannot be shown here. Run it on a desktop, or in a virtual display:" >&2
  echo "    xvfb-run -a $program" >&2
  echo "(xvfb-run comes with the Debian package xvfb.) Stop it with Ctrl+C or 'kill';" >&2
  echo "it then ends as if its window had been closed." >&2
  exit 1
fi
exec "$program"

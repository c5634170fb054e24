#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program. Without a display it runs the watcher alone (--headless), saying
# so.
set -euo pipefail
build=${1:-build/release}
program="$build/ui/ondrel"
if [ ! -x "$program" ]; then
  echo "Ondrel is not built: $program does not exist. Run 'make run' or 'make build' first." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Ondrel runs without" >&2
  echo "its window (--headless) on your profile, and writes each message it would show here." >&2
  echo "Stop it with Ctrl+C." >&2
  exec "$program" --headless
fi
exec "$program"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A headless start says nothing on standard error but Ondrel's own lines: the real program
# started without a display, a change launched, ended by a signal; once with a runtime folder
# (not a line), once without XDG_RUNTIME_DIR (the one line of Ondrel's that says what that
# costs).
#   quiet_start.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
make_file "$watched" "2026-01-01 10:00:00"
write_profile "$watched"

# run_headless NAME [ENV_ARGUMENT...]: a headless copy started, one change launched, ended by
# SIGTERM; its standard error in $work/NAME.err.
launched=0
run_headless() {
  local name=$1
  shift
  sed -i '/^Version=/d' "$profile"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$ondrel" --headless \
    > "$work/$name.out" 2> "$work/$name.err" &
  pid=$!
  wait_for "$START_DEADLINE" "the start of the $name copy" program_is_up
  launched=$((launched + 1))
  touch -d "2026-01-01 1$launched:00:00 UTC" "$watched"
  expect_launches "$launched"
  terminate_program
}

# expect_error_lines NAME LINE...: the copy's standard error holds exactly these lines, beside
# the lines that report each launch's start and end (their own test is launch_stories.sh).
expect_error_lines() {
  local name=$1
  shift
  local expected="" others
  [ "$#" -eq 0 ] || expected=$(printf '%s\n' "$@")
  others=$(grep -v -e '^ondrel: started: ' -e '^ondrel: exited [0-9]*: ' "$work/$name.err" || true)
  [ "$others" = "$expected" ] ||
    fail "the $name copy's standard error is not Ondrel's own lines:
$(cat "$work/$name.err")"
}

run_headless with-runtime
expect_error_lines with-runtime

run_headless without-runtime -u XDG_RUNTIME_DIR
expect_error_lines without-runtime \
  "ondrel: XDG_RUNTIME_DIR is not set to an absolute path, so later starts cannot reach this copy"
echo "passed: a headless start, a launch and an exit wrote only Ondrel's own lines"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the real program tells the commands it launches, and what it says of them, one story a
# run:
#   launch_stories.sh <story> <ondrel program> <recorder program>
# environment   a launched command finds the watched file and the reason in its environment
# headless      without a window, each launch's start, end and failure is a line on standard
#               error that names the watched file and the command line
set -euo pipefail
story=$1
ondrel=$2
recorder=$3
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"

# A command that writes the ONDREL_ variables of its environment to the file its first
# argument names (aside first, so that the script never reads half of it).
write_environment_printer() {  # path
  printf '#!/bin/sh\nenv | grep "^ONDREL_[A-Z_]*=" | grep -v "^ONDREL_RECORDER_LOG=" | sort > "$1.part"\nmv "$1.part" "$1"\n' > "$1"
  chmod +x "$1"
}

environment() {
  local printer="$files/print environment" printed="$files/environment.txt"
  write_environment_printer "$printer"
  make_file "$watched" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n' "$watched"
    entry "$watched" "\"$printer\" $printed"
  } > "$profile"
  start_program
  touch -d "2026-01-01 11:00:00 UTC" "$watched"
  printed_it() { [ -f "$printed" ]; }
  wait_for "$LAUNCH_DEADLINE" "the command's environment" printed_it
  terminate_program
  grep -qxF "ONDREL_FILE=$watched" "$printed" || fail "no ONDREL_FILE: $(cat "$printed")"
  grep -qxF "ONDREL_REASON=changed" "$printed" || fail "no ONDREL_REASON: $(cat "$printed")"
  grep -qxF "ONDREL_STAMP=01/01/2026 11:00:00" "$printed" || fail "no ONDREL_STAMP: $(cat "$printed")"
  grep -qxF "ONDREL_PREVIOUS_STAMP=01/01/2026 10:00:00" "$printed" ||
    fail "no ONDREL_PREVIOUS_STAMP: $(cat "$printed")"
}

headless() {
  local failing="$files/fails.sh" missing="$files/no-such-program" other="$files/other.dat"
  printf '#!/bin/sh\necho "cannot frob $1" >&2\nexit 3\n' > "$failing"
  chmod +x "$failing"
  make_file "$watched" "2026-01-01 10:00:00"
  make_file "$other" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n1=%s\n' \
      "$watched" "$other"
    entry "$watched" "$failing widget now"
    entry "$other" "$missing -v"
  } > "$profile"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ondrel" --headless \
    >> "$work/headless.out" 2>&1 &
  pid=$!
  wait_for "$START_DEADLINE" "the headless program's start" program_is_up
  said() { grep -qE "$1" "$work/headless.out"; }
  local process='\(process [0-9]+\)'
  touch -d "2026-01-01 11:00:00 UTC" "$watched"
  wait_for "$LAUNCH_DEADLINE" "the line of the end" said \
    "^ondrel: exited 3: $watched: $failing widget now $process\$"
  said "^ondrel: started: $watched: $failing widget now $process\$" || fail "no line of the start"
  touch -d "2026-01-01 11:00:00 UTC" "$other"
  wait_for "$LAUNCH_DEADLINE" "the line of the failure" said \
    "^ondrel: failed to start: $other: $missing -v: the file is not there \(2\)\$"
  said "^ondrel: Error: File not found\$" || fail "the failure's box line is gone"
  terminate_program
}

case $story in
  environment) environment ;;
  headless) headless ;;
  *) echo "unknown story: $story" >&2; exit 2 ;;
esac
echo "$story: passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual display, watching a file on a mount that answers each request
# after half a second, so that every pass waits about a second for it:
#   ping_during_wait.sh <ondrel program> <recorder program> <slow file system program> <pinger>
# Pinged as a window manager pings, the window answers within a fraction of the wait.
set -euo pipefail
ondrel=$1
recorder=$2
slow_fs=$3
pinger=$4
source "$(dirname "$0")/support.sh"

REQUEST_MICROSECONDS=500000
# Far below the second a pass waits, far above the few milliseconds an answer takes.
LONGEST_ANSWER_MS=250
PING_SECONDS=4

mount_slow_fs "$slow_fs" "$REQUEST_MICROSECONDS"
start_virtual_display

mkdir -p "$work/backing/slow"
slow="$mounted/slow/file.txt"
make_file "$work/backing/slow/file.txt" "2026-01-01 10:00:00"
write_profile "$slow"
start_program
"$pinger" Ondrel "$PING_SECONDS" "$LONGEST_ANSWER_MS" > "$work/pinger.out" 2>&1 ||
  fail "the window did not answer every ping within $LONGEST_ANSWER_MS ms: $(cat "$work/pinger.out")"
cat "$work/pinger.out"
terminate_program

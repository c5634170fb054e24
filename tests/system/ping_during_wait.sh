#!/usr/bin/env bash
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

if [ ! -r /dev/fuse ] || [ ! -w /dev/fuse ]; then
  echo "skipped: /dev/fuse cannot be opened, so the slow file system cannot be mounted"
  exit 0
fi
REQUEST_MICROSECONDS=500000
# Far below the second a pass waits, far above the few milliseconds an answer takes.
LONGEST_ANSWER_MS=250
PING_SECONDS=4

mounted="$work/mount"
mkdir -p "$work/backing/slow" "$mounted" "$work/control"
"$slow_fs" "$work/backing" "$mounted" "$work/control" "$REQUEST_MICROSECONDS" \
  >> "$work/slow_fs.out" 2>&1 &
pids+=($!)
is_mounted() { grep -qF " $mounted " /proc/self/mountinfo; }
wait_for 10 "the slow file system's mount" is_mounted

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
extra_cleanup="fusermount3 -uz '$mounted' || true"
display_is_up() { [ -s "$work/display" ]; }
wait_for "$START_DEADLINE" "the virtual display" display_is_up
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

slow="$mounted/slow/file.txt"
make_file "$work/backing/slow/file.txt" "2026-01-01 10:00:00"
write_profile "$slow"
start_program
"$pinger" Ondrel "$PING_SECONDS" "$LONGEST_ANSWER_MS" > "$work/pinger.out" 2>&1 ||
  fail "the window did not answer every ping within $LONGEST_ANSWER_MS ms: $(cat "$work/pinger.out")"
cat "$work/pinger.out"
terminate_program

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with a watched file on a mount whose server does not answer:
#   hung_mount.sh <ondrel program> <recorder program> <slow file system program>
# The program starts, keeps launching its other file, and on SIGTERM saves and ends its loop
# while the kernel still holds the hung request; the process is gone once the request is let go.
set -euo pipefail
ondrel=$1
recorder=$2
slow_fs=$3
source "$(dirname "$0")/support.sh"

mount_slow_fs "$slow_fs" 0
mkdir -p "$work/backing/hung"
hung="$mounted/hung/file.txt"
watched="$files/watched.dat"
make_file "$work/backing/hung/file.txt" "2026-01-01 10:00:00"
make_file "$watched" "2026-01-01 10:00:00"
touch "$control/hung%file.txt.hang"
write_profile "$watched" "$hung"
start_program
[ -e "$control/hung%file.txt.held" ] || fail "the hung file was never asked for"

touch -d "2026-01-01 11:00:00 UTC" "$watched"
expect_launches 1

# The main thread ends (the process is left a zombie whose held thread the kernel keeps).
kill -TERM "$pid"
main_thread_ended() { [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || echo Z)" = Z ]; }
wait_for "$EXIT_DEADLINE" "the end of the program's main thread after SIGTERM" main_thread_ended
has_value "$watched" Date/Time "01/01/2026 11:00:00" || fail "the change was not saved"
has_value FILES 1 "$hung" || fail "the hung file left the list"

rm "$control/hung%file.txt.hang"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with code $status after SIGTERM"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program starting on files of a mount that answers each request after 0.3 s, so
# that its load waits for them:
#   requests_during_wait.sh <ondrel program> <recorder program> <slow file system program>
# A later start's request that comes while the load waits is answered once the load is done:
# a removal finds the entry it names, and a listing shows the whole list.
set -euo pipefail
ondrel=$1
recorder=$2
slow_fs=$3
source "$(dirname "$0")/support.sh"

REQUEST_MICROSECONDS=300000

mount_slow_fs "$slow_fs" "$REQUEST_MICROSECONDS"
mkdir -p "$work/backing/slow"
for name in a b c; do
  make_file "$work/backing/slow/$name.txt" "2026-01-01 10:00:00"
done
slow="$mounted/slow"
write_profile "$slow/a.txt" "$slow/b.txt" "$slow/c.txt"
sed -i '/^Version=/d' "$profile"
"$ondrel" >> "$work/program.out" 2>&1 &
pid=$!
pids+=("$pid")

# The copy listens before its load; the load then waits some seconds for the mount.
listening() { [ -n "$(find "$runtime" -name '*.socket' 2>/dev/null)" ]; }
wait_for "$START_DEADLINE" "the copy's socket" listening
"$ondrel" --remove "$slow/b.txt" > "$work/remove.out" 2>&1 ||
  fail "--remove during the load failed: $(cat "$work/remove.out")"
listed=$("$ondrel" --list | cut -f 1)
[ "$listed" = "$(printf '%s\n%s' "$slow/a.txt" "$slow/c.txt")" ] ||
  fail "after the removal --list gave: $listed"
wait_for "$START_DEADLINE" "the program's start" program_is_up
terminate_program
echo "requests_during_wait: passed"

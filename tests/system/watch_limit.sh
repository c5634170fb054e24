#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with Instant Reaction in a user namespace whose inotify watch limit is below
# the machine's: the message names the limit that was reached and the sysctl that sets it.
#   watch_limit.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"
STEP_DEADLINE=15  # from the start until the limit is told

if ! unshare --user --map-root-user sh -c 'echo 20 > /proc/sys/user/max_inotify_watches'; then
  echo "skipped: no user namespace whose inotify watch limit can be set"
  exit 0
fi
paths=()
for i in $(seq 40); do
  mkdir "$files/folder-$i"
  make_file "$files/folder-$i/watched.txt" "2026-01-01 10:00:00"
  paths+=("$files/folder-$i/watched.txt")
done
write_profile "${paths[@]}"
sed -i 's/^\[ONDREL\]$/[ONDREL]\nInstant=1/' "$profile"

unshare --user --map-root-user sh -c \
  'echo 20 > /proc/sys/user/max_inotify_watches && exec "$0" --headless' "$ondrel" \
  >> "$work/program.out" 2>&1 &
pid=$!
wait_for "$START_DEADLINE" "the program's start" program_is_up
told() {
  grep -qF "limit of 20 inotify watches (user.max_inotify_watches) is reached" \
    "$work/program.out"
}
wait_for "$STEP_DEADLINE" "the limit of the user namespace named" told
grep -qF 'sudo sysctl user.max_inotify_watches=524288' "$work/program.out" ||
  fail "the way to raise the limit does not name the user namespace's sysctl"
terminate_program
echo "watch limit: passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pausing the real program from the outside: with no copy running, `ondrel --pause` starts one
# paused; `ondrel --resume` and `ondrel --pause` reach the running copy; a change made while it
# is paused launches nothing, and its stamp is taken on resume without a launch.
#   pause.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"

# Runs a command; its exit code must be the expected one. Its standard error is in $said.
expect_exit() {
  local expected=$1 status=0
  shift
  said=$("$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq "$expected" ] || fail "'$*' ended with $status, not $expected: $said"
}
no_launch_while_quiet() {
  sleep "$QUIET_SECONDS"  # passes of 1 s each
  [ "$(launches)" -eq "$1" ] || fail "$(launches) launches while paused, not $1"
}

watched="$files/watched.dat"
make_file "$watched" "2026-01-01 10:00:00"
write_profile "$watched"

# --- No copy runs: the started copy starts paused and keeps the key.
sed -i '/^Version=/d' "$profile"
"$ondrel" --headless --pause >> "$work/program.out" 2>&1 &
pid=$!
wait_for "$START_DEADLINE" "the start of the paused copy" program_is_up
has_value ONDREL Paused 1 || fail "the copy started with --pause did not keep Paused=1"
touch -d "2026-01-01 11:00:00 UTC" "$watched"
no_launch_while_quiet 0
has_value "$watched" Date/Time "" || fail "a change while paused was saved"

# --- The running copy resumes: the change is taken without a launch, the key goes.
expect_exit 0 "$ondrel" --resume
wait_for "$SAVE_DEADLINE" "the stamp taken on resume" \
  has_value "$watched" Date/Time "01/01/2026 11:00:00"
has_value ONDREL Paused "" || fail "resumed, the key Paused stayed"
no_launch_while_quiet 0
touch -d "2026-01-01 12:00:00 UTC" "$watched"
expect_launches 1

# --- The running copy pauses: it is paused once the request is answered.
expect_exit 0 "$ondrel" --pause
touch -d "2026-01-01 13:00:00 UTC" "$watched"
wait_for "$SAVE_DEADLINE" "the key Paused written" has_value ONDREL Paused 1
no_launch_while_quiet 1
has_value "$watched" Date/Time "01/01/2026 12:00:00" || fail "a change while paused was saved"
expect_exit 0 "$ondrel" --resume
wait_for "$SAVE_DEADLINE" "the stamp taken on the second resume" \
  has_value "$watched" Date/Time "01/01/2026 13:00:00"
no_launch_while_quiet 1
terminate_program

# --- No copy runs: --resume starts one resumed, whatever the profile said.
sed -i 's/^\[ONDREL\]$/[ONDREL]\nPaused=1/' "$profile"
sed -i '/^Version=/d' "$profile"
"$ondrel" --headless --resume >> "$work/program.out" 2>&1 &
pid=$!
wait_for "$START_DEADLINE" "the start of the resumed copy" program_is_up
has_value ONDREL Paused "" || fail "the copy started with --resume kept Paused"
touch -d "2026-01-01 14:00:00 UTC" "$watched"
expect_launches 2
terminate_program
echo "pause: passed"

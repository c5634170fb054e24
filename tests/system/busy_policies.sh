#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The busy policies through the real program, one per run:
#   busy_policies.sh <scenario> <ondrel program> <recorder program>
# Each watches one file with "Instant" on, whose command is a job that runs until the script
# lets it end; three changes come while the first job runs.
# start-another  Busy=0: three jobs run at once
# queue          Busy=1: one job, then once it has ended one more, noted as queued
# restart        Busy=2: three jobs start, the first two stopped by the SIGTERM they see
# restart-grace  Busy=2, a job that ignores SIGTERM: killed once the grace (5 s) has passed;
#                the changes that came meanwhile start one job, not two
# skip           Busy=3: one job, and the other changes are recorded as skipped
set -euo pipefail
scenario=$1
ondrel=$2
recorder=$3
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
runs="$work/runs"
release="$work/release"
job="$files/job.sh"

# write_job TRAP: the job writes "start PID" to $runs, takes SIGTERM as TRAP says, and ends
# ("end PID") once $release exists.
write_job() {
  cat > "$job" <<JOB
#!/bin/sh
echo "start \$\$" >> "$runs"
$1
while [ ! -e "$release" ]; do sleep 0.05; done
echo "end \$\$" >> "$runs"
JOB
  chmod +x "$job"
}

# watch_with BUSY [GRACE]: the profile, Instant on, the job as the command.
watch_with() {
  make_file "$watched" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=60\nInstant=1\nAssociationWarning=0\nHideIcon=0\n'
    printf '[FILES]\n0=%s\n' "$watched"
    entry "$watched" "$job"
    printf 'Busy=%s\n' "$1"
    if [ $# -gt 1 ]; then printf 'Grace=%s\n' "$2"; fi
  } > "$profile"
}

# The number of lines in FILE that hold TEXT (0 when there is no file).
lines_with() {
  if [ -f "$1" ]; then grep -cF -- "$2" "$1" || true; else echo 0; fi
}
count() { lines_with "$runs" "$1 "; }
counted() { [ "$(count "$1")" -ge "$2" ]; }
# expect_count WHAT N: waits for the N-th line WHAT, then makes sure no more follow.
expect_count() {
  wait_for "$LAUNCH_DEADLINE" "$1 number $2" counted "$1" "$2"
  sleep "$QUIET_SECONDS"
  [ "$(count "$1")" -eq "$2" ] || fail "$(count "$1") lines '$1' where $2 were expected"
}

# change HOUR: a save of the watched file at that hour, and its stamp saved, so that the
# program has made its step for it.
change() {
  touch -d "2026-01-01 $1:00:00 UTC" "$watched"
  wait_for "$SAVE_DEADLINE" "the stamp of the $1:00 save" \
    has_value "$watched" Date/Time "01/01/2026 $1:00:00"
}

in_history() { [ -f "$history" ] && grep -qF -- "$1" "$history"; }
history_count() { lines_with "$history" "$1"; }

start_another() {
  write_job ""
  watch_with 0
  start_program
  change 11
  wait_for "$LAUNCH_DEADLINE" "the first job" counted start 1
  change 12
  change 13
  expect_count start 3
  [ "$(count end)" -eq 0 ] || fail "a job ended before it was let go"
  touch "$release"
  expect_count end 3
  terminate_program
}

queue() {
  write_job ""
  watch_with 1
  start_program
  change 11
  wait_for "$LAUNCH_DEADLINE" "the first job" counted start 1
  change 12
  change 13
  sleep "$QUIET_SECONDS"
  [ "$(count start)" -eq 1 ] || fail "$(count start) jobs started while the first ran"
  touch "$release"
  expect_count start 2
  expect_count end 2
  # The queued job started after the first had ended.
  [ "$(sed -n 2p "$runs" | cut -d' ' -f1)" = end ] || fail "the queued job did not wait"
  in_history "(queued)" || fail "the history does not say that the launch was queued"
  terminate_program
}

restart() {
  write_job "trap 'echo \"term \$\$\" >> \"$runs\"; exit 0' TERM"
  watch_with 2
  start_program
  change 11
  wait_for "$LAUNCH_DEADLINE" "the first job" counted start 1
  change 12
  wait_for "$LAUNCH_DEADLINE" "the second job" counted start 2
  change 13
  expect_count start 3
  [ "$(count term)" -eq 2 ] || fail "$(count term) jobs saw SIGTERM where 2 were stopped"
  # Each term line comes from a job that had started, before the next start.
  local first second
  first=$(sed -n 1p "$runs" | cut -d' ' -f2)
  second=$(sed -n 3p "$runs" | cut -d' ' -f2)
  grep -qx "term $first" "$runs" || fail "the first job did not see SIGTERM"
  grep -qx "term $second" "$runs" || fail "the second job did not see SIGTERM"
  [ "$(history_count "(restarted: stopped process ")" -eq 2 ] ||
    fail "the history does not note the two restarts"
  touch "$release"
  expect_count end 1
  terminate_program
}

restart_grace() {
  write_job "trap 'echo \"term \$\$\" >> \"$runs\"' TERM"
  watch_with 2
  start_program
  change 11
  wait_for "$LAUNCH_DEADLINE" "the first job" counted start 1
  change 12
  wait_for "$SAVE_DEADLINE" "SIGTERM at the first job" counted term 1
  # The grace of 5 s is still running: this change is the one that waits.
  change 13
  [ "$(count start)" -eq 1 ] || fail "a job started before the first one had been stopped"
  wait_for 30 "the job after the stop" counted start 2
  expect_count start 2
  in_history "killed by signal 9: $watched" || fail "the job that ignored SIGTERM was not killed"
  in_history "(restarted: stopped process " || fail "the history does not note the restart"
  [ "$(count term)" -eq 1 ] || fail "SIGTERM was sent $(count term) times"
  touch "$release"
  expect_count end 1
  terminate_program
}

skip() {
  write_job ""
  watch_with 3
  start_program
  change 11
  wait_for "$LAUNCH_DEADLINE" "the first job" counted start 1
  change 12
  change 13
  wait_for "$SAVE_DEADLINE" "two skips in the history" \
    test "$(history_count "skipped: still running: $watched")" -eq 2
  [ "$(count start)" -eq 1 ] || fail "$(count start) jobs started where the policy skips"
  touch "$release"
  expect_count end 1
  expect_count start 1
  terminate_program
}

case $scenario in
  start-another) start_another ;;
  queue) queue ;;
  restart) restart ;;
  restart-grace) restart_grace ;;
  skip) skip ;;
  *) echo "unknown scenario: $scenario" >&2; exit 2 ;;
esac
echo "$scenario: passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program from the outside: a profile of watched files whose command lines run the
# recorder, a change to one file, exactly one launch by the next scans, then SIGTERM, and the
# profile file afterwards. A second run, in a virtual display so that its windows can be seen,
# ends by SIGTERM while a failure box is open.
#   end_to_end.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
other="$files/other.dat"
broken="$files/broken.dat"
for file in "$watched" "$other" "$broken"; do make_file "$file" "2026-01-01 10:00:00"; done
write_profile "$watched" "$other" "$broken"
# The third entry's program does not exist: its launch fails with a box.
sed -i "s|^ToLaunch=$recorder changed-broken.dat\$|ToLaunch=$files/no-such-program|" "$profile"

# --- Run 1: one change, one launch, SIGTERM.
start_program
[ "$(launches)" -eq 0 ] || fail "something was launched at start-up"
touch -d "2026-01-01 11:00:00 UTC" "$watched"
changed=$(now)
wait_for "$LAUNCH_DEADLINE" "the launch of the change" launched_at_least 1
awk -v a="$(now)" -v b="$changed" 'BEGIN { printf "launched %.2f s after the change\n", a - b }'
expect_launches 1
IFS=$'\t' read -r directory _ program argument < "$log"
[ "$program" = "$recorder" ] && [ "$argument" = "changed-watched.dat" ] ||
  fail "the wrong command line was launched: $program $argument"
[ "$directory" = "$files" ] || fail "launched in $directory, not in $files"
terminate_program

has_value "$watched" Date/Time "01/01/2026 11:00:00" || fail "the changed file's stamp text was not saved"
has_value "$other" Date/Time "" || fail "an unchanged entry was written"
has_value FILES 0 "$watched" && has_value FILES 1 "$other" && has_value FILES 2 "$broken" ||
  fail "the list of files changed"
has_value "$watched" ToLaunch "$recorder changed-watched.dat" || fail "the entry's command line changed"
has_value ONDREL Time 1 || fail "the preferences changed"
grep -q " started: $watched: $recorder changed-watched.dat in $files/ (" "$history" ||
  fail "the launch history does not have the start"
grep -q " exited 0: $watched (process " "$history" || fail "the launch history does not have the end"

# --- Run 2: a launch that fails shows its box; SIGTERM ends the program while it is open.
# A virtual display of its own, where the box can be seen as a window.
start_virtual_display
start_program
touch -d "2026-01-01 12:00:00 UTC" "$broken"
failure_box_is_open() { xwininfo -root -tree 2>/dev/null | grep -q '"Error"'; }
wait_for "$LAUNCH_DEADLINE" "the failure box of the launch" failure_box_is_open
# The entry was saved before its launch; the box's own loop writes it out.
wait_for "$SAVE_DEADLINE" "the failing launch's entry on disk" \
  has_value "$broken" Date/Time "01/01/2026 12:00:00"
failure_box_is_open || fail "the failure box closed by itself"
terminate_program
[ "$(launches)" -eq 1 ] || fail "the recorder was launched again"
grep -q " failed to start: $broken: $files/no-such-program: the file is not there (2)" "$history" ||
  fail "the launch history does not have the failed start"
echo "end to end: passed"

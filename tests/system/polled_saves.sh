#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two saves within one two-second step of the stamp text, seen by the periodic pass alone
# (Instant Reaction off, a pass every second): each is launched once, and the text saved stays
# the step's.
#   polled_saves.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
make_file "$watched" "2026-01-01 10:00:00"
write_profile "$watched"
start_program
touch -d "2026-01-01 11:00:01 UTC" "$watched"
expect_launches 1
touch -d "2026-01-01 11:00:01.5 UTC" "$watched"
expect_launches 2
terminate_program
has_value "$watched" Date/Time "01/01/2026 11:00:00" || fail "the step's stamp text was not saved"
echo "polled-saves: passed"

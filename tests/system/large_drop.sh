#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started without a display with 70,000 files on its command line: they reach
# the list as one drop, and every one of them is saved in "FILES", in the order given.
#   large_drop.sh <ondrel program>
set -euo pipefail
ondrel=$1
recorder=""
source "$(dirname "$0")/support.sh"

COUNT=70000
# From start until the whole drop is saved: 70,000 entries under the sanitizers.
DROP_DEADLINE=120

files_list() {
  awk '/^\[/ { inside = ($0 == "[FILES]") } inside && /^[0-9]+=/ { sub(/^[0-9]+=/, ""); print }' \
    "$profile"
}
all_saved() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the drop was saved"
  [ "$(files_list | wc -l)" -ge "$COUNT" ]
}

printf '[ONDREL]\nTime=60\nAssociationWarning=0\nHideIcon=0\n' > "$profile"
seq "$COUNT" | sed "s|^|$files/|" > "$work/expected"
started=$(now)
(cd "$files" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$ondrel" --headless $(seq "$COUNT") >> "$work/program.out" 2>&1) &
pid=$!
wait_for "$DROP_DEADLINE" "all $COUNT files in FILES" all_saved
echo "$COUNT files saved $(awk -v a="$(now)" -v b="$started" 'BEGIN { printf "%.2f", a - b }') s after the start"
terminate_program
files_list > "$work/saved"
cmp -s "$work/expected" "$work/saved" ||
  fail "FILES is not the $COUNT files in their order: $(diff "$work/expected" "$work/saved" | head -5)"
echo "large drop: passed"

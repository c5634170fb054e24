#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Short stories of the real program from the outside, one per run:
#   scenarios.sh <scenario> <ondrel program> <recorder program>
# missing-file-appears  a file missing at start is launched once when it appears
# deleted-file-returns  a deleted file shows the zero stamp, and is launched once when back
# sigint-ends-like-sigterm  SIGINT saves and ends the program as SIGTERM does
# hand-edited-section   a section saved by hand while the program runs gives its settings to
#                       its path when that is added, and the other hand edits stay
# two-copies-each-add   two copies on one profile each add a file: both stay listed
# instant-reaction      with "Instant" on and "Time" at 60, saves are launched at once: two
#                       within one second twice, an editor's save by renaming once
set -euo pipefail
scenario=$1
ondrel=$2
recorder=$3
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
# The stamp text of a file that cannot be found, in UTC.
zero_stamp="01/01/1970 00:00:00"

missing_file_appears() {
  write_profile "$watched"
  start_program
  sleep "$QUIET_SECONDS"
  [ "$(launches)" -eq 0 ] || fail "a missing file was launched"
  make_file "$watched" "2026-01-01 10:00:00"
  expect_launches 1
  terminate_program
  has_value "$watched" Date/Time "01/01/2026 10:00:00" || fail "the new file's stamp was not saved"
}

deleted_file_returns() {
  make_file "$watched" "2026-01-01 10:00:00"
  write_profile "$watched"
  start_program
  rm "$watched"
  wait_for "$SAVE_DEADLINE" "the deleted file's zero stamp" \
    has_value "$watched" Date/Time "$zero_stamp"
  [ "$(launches)" -eq 0 ] || fail "a deleted file was launched"
  make_file "$watched" "2026-01-01 11:00:00"
  expect_launches 1
  terminate_program
  has_value "$watched" Date/Time "01/01/2026 11:00:00" || fail "the file's new stamp was not saved"
}

sigint_ends_like_sigterm() {
  make_file "$watched" "2026-01-01 10:00:00"
  write_profile "$watched"
  start_program
  touch -d "2026-01-01 11:00:00 UTC" "$watched"
  expect_launches 1
  stop_program INT
  has_value "$watched" Date/Time "01/01/2026 11:00:00" || fail "the change was not saved"
  has_value FILES 0 "$watched" || fail "the list of files changed"
}

# An editor's save: a new file renamed over the old one.
save_by_hand() {  # the lines to append
  cp "$profile" "$profile.edit"
  printf '%s\n' "$@" >> "$profile.edit"
  mv "$profile.edit" "$profile"
}

hand_edited_section() {
  local added="$files/added.dat"
  make_file "$watched" "2026-01-01 10:00:00"
  make_file "$added" "2026-01-01 10:00:00"
  write_profile "$watched"
  start_program
  save_by_hand "; a note of the user's" "[$added]" "ToLaunch=$recorder from-hand" \
    "WorkDir=$files/" "RunMode=0" "Background=0" "Track=1"
  (cd "$files" && "$ondrel" --add added.dat) || fail "--add added.dat failed"
  listed_first() { has_value FILES 0 "$added"; }
  wait_for "$SAVE_DEADLINE" "added.dat at the head of the list" listed_first
  touch -d "2026-01-01 11:00:00 UTC" "$added"
  expect_launches 1
  IFS=$'\t' read -r _ _ _ argument < "$log"
  [ "$argument" = "from-hand" ] || fail "the added entry launched '$argument', not its hand-made command"
  terminate_program
  grep -qxF "; a note of the user's" "$profile" || fail "the hand-written note was lost"
  has_value "$added" ToLaunch "$recorder from-hand" || fail "the hand-made section was overwritten"
  has_value FILES 1 "$watched" || fail "the watched file left the list"
}

# start_copy_reached_through RUNTIME: a copy of its own runtime folder, so that `--add` can
# reach each of two copies on one profile; its pid is added to $copies.
copies=()
start_copy_reached_through() {
  mkdir -m 700 -p "$1"
  XDG_RUNTIME_DIR=$1 start_program
  copies+=("$pid")
  pids+=("$pid")
  pid=""
}

two_copies_each_add() {
  local base="$files/base.dat" first="$files/first.dat" second="$files/second.dat"
  for file in "$base" "$first" "$second"; do make_file "$file" "2026-01-01 10:00:00"; done
  write_profile "$base"
  start_copy_reached_through "$work/runtime-a"
  start_copy_reached_through "$work/runtime-b"
  (cd "$files" && XDG_RUNTIME_DIR="$work/runtime-a" "$ondrel" --add first.dat) ||
    fail "the first copy did not take first.dat"
  listed() { grep -qxF "$1" <(sed -n 's/^[0-9]*=//p' "$profile"); }
  wait_for "$SAVE_DEADLINE" "first.dat in the list" listed "$first"
  (cd "$files" && XDG_RUNTIME_DIR="$work/runtime-b" "$ondrel" --add second.dat) ||
    fail "the second copy did not take second.dat"
  wait_for "$SAVE_DEADLINE" "second.dat in the list" listed "$second"
  stop TERM "${copies[0]}"
  stop TERM "${copies[1]}"
  for file in "$base" "$first" "$second"; do
    listed "$file" || fail "$(basename "$file") is no longer listed after both copies ended"
  done
}

instant_reaction() {
  make_file "$watched" "2026-01-01 10:00:00"
  write_profile "$watched"
  sed -i 's/^Time=1$/Time=60\nInstant=1/' "$profile"
  start_program
  touch -d "2026-01-01 11:00:00.2 UTC" "$watched"
  expect_launches 1
  touch -d "2026-01-01 11:00:00.7 UTC" "$watched"
  expect_launches 2
  echo saved > "$watched.new"
  touch -d "2026-01-01 12:00:00 UTC" "$watched.new"
  mv "$watched.new" "$watched"
  expect_launches 3
  terminate_program
  has_value "$watched" Date/Time "01/01/2026 12:00:00" || fail "the last save's stamp was not saved"
  has_value ONDREL Instant 1 || fail "the preference changed"
}

case $scenario in
  missing-file-appears) missing_file_appears ;;
  deleted-file-returns) deleted_file_returns ;;
  sigint-ends-like-sigterm) sigint_ends_like_sigterm ;;
  hand-edited-section) hand_edited_section ;;
  two-copies-each-add) two_copies_each_add ;;
  instant-reaction) instant_reaction ;;
  *) echo "unknown scenario: $scenario" >&2; exit 2 ;;
esac
echo "$scenario: passed"

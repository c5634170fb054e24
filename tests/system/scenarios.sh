#!/usr/bin/env bash
# Short stories of the real program from the outside, one per run:
#   scenarios.sh <scenario> <ondrel program> <recorder program>
# missing-file-appears  a file missing at start is launched once when it appears
# deleted-file-returns  a deleted file shows the zero stamp, and is launched once when back
# sigint-ends-like-sigterm  SIGINT saves and ends the program as SIGTERM does
# hand-edited-section   a section saved by hand while the program runs gives its settings to
#                       its path when that is added, and the other hand edits stay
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

case $scenario in
  missing-file-appears) missing_file_appears ;;
  deleted-file-returns) deleted_file_returns ;;
  sigint-ends-like-sigterm) sigint_ends_like_sigterm ;;
  hand-edited-section) hand_edited_section ;;
  *) echo "unknown scenario: $scenario" >&2; exit 2 ;;
esac
echo "$scenario: passed"

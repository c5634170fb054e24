#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Only when the content changed" through the real program, one scenario per run:
#   content_only.sh <scenario> <ondrel program> <recorder program>
# Each watches one file with ContentOnly=1, scanned every second.
# story        a touch, a same-bytes rewrite, a real change, a restart, then a touch and a
#              same-bytes rewrite again: one launch, for the real change
# bad-content  a Content value that is no fingerprint: the first change launches and the
#              value is replaced by the file's fingerprint, after which a touch launches nothing
# unreadable   a file this user may not read: its change launches, the history says why, and
#              no fingerprint is kept; readable again, its next change launches and keeps one
set -euo pipefail
scenario=$1
ondrel=$2
recorder=$3

# Permissions do not hold for root: run as "nobody" then, with copies it can reach.
if [ "$scenario" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
  copies=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-nobody-XXXXXX")
  trap 'rm -rf "$copies"' EXIT
  cp "$ondrel" "$copies/ondrel"
  cp "$recorder" "$copies/recorder"
  cp "$0" "$(dirname "$0")/support.sh" "$copies/"
  suppressions=$(tr ':' '\n' <<< "${LSAN_OPTIONS:-}" | sed -n 's/^suppressions=//p')
  options=${LSAN_OPTIONS:-}
  if [ -n "$suppressions" ]; then
    cp "$suppressions" "$copies/lsan.supp"
    options=${options/$suppressions/$copies/lsan.supp}
  fi
  chmod -R a+rX "$copies"
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env LSAN_OPTIONS="$options" HOME="$copies" \
    bash "$copies/content_only.sh" unreadable "$copies/ondrel" "$copies/recorder"
  exit $?
fi
source "$(dirname "$0")/support.sh"

watched="$files/page.html"

print_of() { sha256sum "$1" | cut -d' ' -f1; }

# watch CONTENT: the profile, the file's section with ContentOnly=1 and that Content value.
watch() {
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n' "$watched"
    entry "$watched" "$recorder changed-page"
    printf 'ContentOnly=1\nContent=%s\n' "$1"
  } > "$profile"
}

# at HOUR: the file's time set to that hour; saved: its stamp saved, so the program has made
# its step for it.
at() { touch -d "2026-01-01 $1:00:00 UTC" "$watched"; }
# rewrite HOUR TEXT: the file written anew at that hour, renamed into place as an editor saves,
# so that no pass sees it half written.
rewrite() {
  printf '%s\n' "$2" > "$watched.new"
  touch -d "2026-01-01 $1:00:00 UTC" "$watched.new"
  mv "$watched.new" "$watched"
}
saved() {
  wait_for "$SAVE_DEADLINE" "the stamp of the $1:00 change" \
    has_value "$watched" Date/Time "01/01/2026 $1:00:00"
}
# quiet N: after the scans of QUIET_SECONDS, still N launches.
quiet() {
  sleep "$QUIET_SECONDS"
  [ "$(launches)" -eq "$1" ] || fail "$(launches) launches where $1 were expected"
}
in_history() { [ -f "$history" ] && grep -qF -- "$1" "$history"; }

story() {
  make_file "$watched" "2026-01-01 10:00:00"
  watch "$(print_of "$watched")"
  start_program
  at 11; saved 11; quiet 0
  rewrite 12 data; saved 12; quiet 0
  rewrite 13 "new text"
  expect_launches 1
  has_value "$watched" Content "$(print_of "$watched")" || fail "the new fingerprint was not kept"
  terminate_program
  start_program
  at 14; saved 14; quiet 1
  rewrite 15 "new text"; saved 15; quiet 1
  terminate_program
  has_value "$watched" ContentOnly 1 || fail "the switch was not kept"
}

bad_content() {
  make_file "$watched" "2026-01-01 10:00:00"
  watch "not a fingerprint"
  start_program
  at 11
  expect_launches 1
  wait_for "$SAVE_DEADLINE" "the fingerprint in place of the bad value" \
    has_value "$watched" Content "$(print_of "$watched")"
  at 12; saved 12; quiet 1
  terminate_program
}

unreadable() {
  make_file "$watched" "2026-01-01 10:00:00"
  watch "$(print_of "$watched")"
  start_program
  chmod 000 "$watched"
  at 11
  expect_launches 1
  in_history "(content not read: Permission denied)" || fail "the history does not say why"
  has_value "$watched" Content "" || fail "the fingerprint of the content before was kept"
  chmod 644 "$watched"
  at 12
  expect_launches 2
  has_value "$watched" Content "$(print_of "$watched")" || fail "no fingerprint was kept again"
  terminate_program
}

case $scenario in
  story) story ;;
  bad-content) bad_content ;;
  unreadable) unreadable ;;
  *) echo "unknown scenario: $scenario" >&2; exit 2 ;;
esac
echo "$scenario: passed"

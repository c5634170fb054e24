#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The failure report of the system tests (support.sh's fail) ends whatever the files it shows
# are: a FIFO profile, a link to a device, a dangling link and a FIFO among the outputs are
# named, not read; a regular file is shown, a long one cut and said so; and the script ends
# with code 1.
#   failure_report.sh
set -euo pipefail
here=$(dirname "$0")
# Many times what the report takes, and far less than the ctest timeout.
REPORT_DEADLINE=60

if [ "${1:-}" = "--fail-among-hostile-files" ]; then
  ondrel=/bin/false
  recorder=/bin/false
  source "$here/support.sh"
  mkfifo "$profile"
  ln -s /dev/zero "$log"
  mkdir -p "$(dirname "$history")"
  ln -s ../gone.log "$history"
  echo "what the program said" > "$work/program.out"
  head -c 100000 /dev/zero | tr '\0' x > "$work/long.out"
  mkfifo "$work/fifo.out"
  fail "on purpose"
fi

status=0
report=$(timeout -k 5 "$REPORT_DEADLINE" bash "$0" --fail-among-hostile-files 2>&1) || status=$?
broken() {
  echo "FAILED: $*" >&2
  printf '%s\n' "$report" | cut -c 1-200 >&2
  exit 1
}
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
  broken "the failure report did not end within $REPORT_DEADLINE s"
[ "$status" -eq 1 ] || broken "the failing script ended with $status, not 1"
said() { grep -qxE -- "$1" <<< "$report" || broken "not said: $1"; }
said "FAILED: on purpose"
said "--- profile: a fifo, not read"
said "--- recorder log: a symbolic link to /dev/zero, a character special file, not read"
said "--- launch history: a symbolic link to \.\./gone\.log, missing"
said "--- .*/program\.out:"
said "what the program said"
bytes=$(sed -n 's/^REPORT_BYTES=//p' "$here/support.sh")
said "--- .*/long\.out: its first $bytes of 100000 bytes, the rest cut:"
[ "$(grep -x 'x*' <<< "$report" | awk '{ print length }')" = "$bytes" ] ||
  broken "the long file is not shown cut to its first $bytes bytes"
said "--- .*/fifo\.out: a fifo, not read"
echo "failure report: passed"

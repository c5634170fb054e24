#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual display, its entry's file on a mount that stops answering after
# the start: OK in the entry settings dialog waits for the file no longer than the look-ups'
# deadline, the dialog answering every ping meanwhile, and then says that the path does not
# answer; OK in that box ends the dialog.
#   dialog_on_hung_mount.sh <ondrel program> <recorder program> <slow file system program>
#                           <pinger> <key sender>
set -euo pipefail
ondrel=$1
recorder=$2
slow_fs=$3
pinger=$4
keys=$5
source "$(dirname "$0")/support.sh"

# Far below the two seconds the look-up waits, far above the few milliseconds an answer takes.
LONGEST_ANSWER_MS=250
PING_SECONDS=4
# The look-ups' deadline is 2 s; the box must be there well before this.
BOX_DEADLINE=6
DIALOG="Program Item Properties"
BOX="Path Not Answering"

mount_slow_fs "$slow_fs" 0
start_virtual_display
mkdir -p "$work/backing/hung"
hung="$mounted/hung/file.txt"
make_file "$work/backing/hung/file.txt" "2026-01-01 10:00:00"
write_profile "$hung"
start_program
# Read at the start; from now on its requests are held.
touch "$control/hung%file.txt.hang"

shown() { xwininfo -root -children 2>/dev/null | grep -qF "\"$1\""; }
not_shown() { ! shown "$1"; }
dialog_shown() { shown "$DIALOG"; }
box_shown() { shown "$BOX"; }
dialog_gone() { not_shown "$DIALOG"; }

# press_until TITLE EVERY WHAT COMMAND...: presses Return in the window, again every EVERY
# seconds, until the command succeeds. A window just shown may not take keys yet: a press that
# came too early is pressed again, and one more that finds the window gone is lost with it.
press_until() {
  local title=$1 every=$2 what=$3 until next
  shift 3
  until=$(deadline "$BOX_DEADLINE")
  next=$(now)
  until "$@"; do
    before "$until" || fail "$what: not within $BOX_DEADLINE s"
    if ! before "$next"; then
      "$keys" "$title" Return 2>/dev/null || true
      next=$(deadline "$every")
    fi
    sleep 0.05
  done
}

wait_for "$START_DEADLINE" "the main window" shown Ondrel
# The dialog takes a while to open under the sanitizers; a second Enter would press its OK.
press_until Ondrel 3 "the entry settings dialog after Enter" dialog_shown

"$pinger" "$DIALOG" "$PING_SECONDS" "$LONGEST_ANSWER_MS" > "$work/pinger.out" 2>&1 &
pinger_pid=$!
sleep 0.3  # the pings are under way before OK
pressed=$(now)
"$keys" "$DIALOG" Return || fail "OK could not be pressed in the dialog"
wait_for "$BOX_DEADLINE" "the box that the path does not answer" box_shown
box_after=$(awk -v a="$(now)" -v b="$pressed" 'BEGIN { printf "%.2f", a - b }')
[ -e "$control/hung%file.txt.held" ] || fail "the file's request was not held while OK waited"
status=0
wait "$pinger_pid" || status=$?
[ "$status" -eq 0 ] ||
  fail "the dialog did not answer every ping within $LONGEST_ANSWER_MS ms: $(cat "$work/pinger.out")"
echo "box $box_after s after OK; $(cat "$work/pinger.out")"

press_until "$BOX" 0.5 "the dialog's end after OK in the box" dialog_gone

rm "$control/hung%file.txt.hang"
terminate_program
echo "dialog on a hung mount: passed"

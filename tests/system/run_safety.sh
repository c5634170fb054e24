#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the real program runs and what it refuses, without a window, one story a run:
#   run_safety.sh <story> <ondrel program> <recorder program>
# refused   another user's watched file that is its own command line (in a sticky shared
#           folder), a program anyone may write, and a program in a folder anyone may write
#           that is not sticky: none runs, each is said on standard error with its box line and
#           kept in the launch history as not started; the entries stay
# allowed   your own group-writable program and another user's document, opened by its
#           application, still start
# Needs root, to give a file to the user nobody.
set -euo pipefail
story=$1
ondrel=$2
recorder=$3
source "$(dirname "$0")/support.sh"

if [ "$(id -u)" -ne 0 ] || ! id nobody > /dev/null 2>&1; then
  echo "$story: skipped: needs root and the user nobody"
  exit 0
fi

shared="$files/shared"
open_folder="$files/open"
mkdir -m 1777 "$shared"
mkdir "$open_folder"
chmod 777 "$open_folder"

# A script that runs the recorder with its own name: a start is a line in the recorder's log.
write_program() {  # path
  printf '#!/bin/sh\nexec "%s" "ran-$(basename "$0")"\n' "$recorder" > "$1"
  chmod 755 "$1"
}

start_headless() {
  sed -i '/^Version=/d' "$profile"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ondrel" --headless \
    >> "$work/headless.out" 2>&1 &
  pid=$!
  wait_for "$START_DEADLINE" "the headless program's start" program_is_up
}

said() { grep -qF -- "$1" "$work/headless.out"; }

refused() {
  local own="$shared/job" writable="$files/anyone-writes" replaceable="$open_folder/program"
  local watched="$files/watched.dat"
  write_program "$own"
  chown nobody "$own"
  write_program "$writable"
  chmod 777 "$writable"
  write_program "$replaceable"
  touch -d "2026-01-01 10:00:00 UTC" "$own"
  make_file "$watched" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n1=%s\n' \
      "$own" "$watched"
    entry "$own" "$own"
    entry "$watched" "$writable"
  } > "$profile"
  start_headless
  touch -d "2026-01-01 11:00:00 UTC" "$own"
  local reason="$own belongs to nobody, not to you or root, and is its own command line"
  wait_for "$LAUNCH_DEADLINE" "the refusal of another user's file" said \
    "ondrel: failed to start: $own: $own: $reason"
  said "ondrel: Error: Not started: $reason." || fail "no box line for another user's file"
  touch -d "2026-01-01 11:00:00 UTC" "$watched"
  reason="$writable belongs to root and anyone may change it"
  wait_for "$LAUNCH_DEADLINE" "the refusal of a world-writable program" said \
    "ondrel: failed to start: $watched: $writable: $reason"
  said "ondrel: Error: Not started: $reason." || fail "no box line for a world-writable program"
  terminate_program
  # The same entry, now naming the program in the open folder.
  sed -i "s|^ToLaunch=$writable\$|ToLaunch=$replaceable|" "$profile"
  start_headless
  touch -d "2026-01-01 12:00:00 UTC" "$watched"
  reason="$replaceable belongs to root and anyone may replace it: anyone may write its folder"
  reason="$reason $open_folder, which is not sticky"
  wait_for "$LAUNCH_DEADLINE" "the refusal of a program in an open folder" said \
    "ondrel: failed to start: $watched: $replaceable: $reason"
  terminate_program
  [ "$(launches)" -eq 0 ] || fail "a refused program ran"
  grep -qF "failed to start: $own: $own: $own belongs to nobody" "$history" ||
    fail "the history does not keep the refusal"
  [ "$(section_value "$own" ToLaunch)" = "$own" ] || fail "the refused entry is gone"
  [ "$(section_value "$watched" ToLaunch)" = "$replaceable" ] || fail "the entry changed"
}

# A desktop on which text documents open with the recorder.
make_desktop() {
  local data="$work/data"
  mkdir -p "$data/mime" "$data/applications"
  printf '50:text/plain:*.txt\n' > "$data/mime/globs2"
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nMimeType=text/plain;\nNoDisplay=true\n' \
    "$recorder" > "$data/applications/ondrel-safety-recorder.desktop"
  printf '[Default Applications]\ntext/plain=ondrel-safety-recorder.desktop\n' |
    tee "$config/mimeapps.list" > "$data/applications/mimeapps.list"
  export XDG_DATA_HOME="$data" XDG_DATA_DIRS="$work/no-system-data"
}

allowed() {
  make_desktop
  local program="$files/group-writes" document="$shared/notes.txt" watched="$files/watched.dat"
  write_program "$program"
  chmod 775 "$program"
  make_file "$document" "2026-01-01 10:00:00"
  chown nobody "$document"
  make_file "$watched" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n1=%s\n' \
      "$document" "$watched"
    entry "$document" "$document"
    entry "$watched" "$program"
  } > "$profile"
  start_headless
  touch -d "2026-01-01 11:00:00 UTC" "$watched"
  wait_for "$LAUNCH_DEADLINE" "your own group-writable program" launched_at_least 1
  touch -d "2026-01-01 11:00:00 UTC" "$document"
  wait_for "$LAUNCH_DEADLINE" "another user's document" launched_at_least 2
  terminate_program
  grep -qF "ran-group-writes" "$log" || fail "the group-writable program did not run"
  grep -qF "$document" "$log" || fail "the document was not opened"
  ! said "Not started" || fail "something was refused"
}

case $story in
  refused) refused ;;
  allowed) allowed ;;
  *) echo "unknown story: $story" >&2; exit 2 ;;
esac
echo "$story: passed"

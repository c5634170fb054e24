#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The files the real program writes beside its profile, one story a run:
#   launch_files.sh <story> <ondrel program> <recorder program>
# fifo-history     a FIFO where the launch history goes is refused once, without waiting on
#                  it: the program answers --show, launches, and ends on SIGTERM
# linked-history   a symbolic link there is refused, its target untouched
# linked-output    a symbolic link where a launch's output file is made is refused, its
#                  target untouched, and the launch goes on
# output-bound     `yes` as a launched command takes at most 2 MiB of disk in the middle
#                  sample and at its end, and runs on until it is stopped
set -euo pipefail
story=$1
ondrel=$2
recorder=$3
source "$(dirname "$0")/support.sh"

watched="$files/watched.dat"
state="$work/state/ondrel"
said_file="$work/program.out"
mkdir -p "$state/output"

# profile_launching COMMAND: the watched file, launching COMMAND on each change.
profile_launching() {
  make_file "$watched" "2026-01-01 10:00:00"
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n0=%s\n' "$watched"
    entry "$watched" "$1"
  } > "$profile"
}

change() {  # hour
  touch -d "2026-01-01 $1:00:00 UTC" "$watched"
}

said_times() { grep -cF -- "$1" "$said_file" || true; }
said_once() { [ "$(said_times "$1")" -eq 1 ]; }

# Two launches, each recorded by the recorder; the refusal said once, the history window's
# record names it (seen through the profile's entries: the recorder's log is what counts).
two_launches() {
  change 11
  expect_launches 1
  change 12
  expect_launches 2
}

fifo_history() {
  profile_launching "$recorder changed"
  mkfifo "$history"
  start_program
  two_launches
  timeout 10 "$ondrel" --show || fail "--show was not answered (code $?)"
  local refusal="ondrel: cannot write the launch history, launches go on: open($history): a FIFO, not a regular file"
  said_once "$refusal" || fail "the refusal was said $(said_times "$refusal") times"
  terminate_program
  [ -p "$history" ] || fail "the FIFO was replaced"
}

linked_history() {
  profile_launching "$recorder changed"
  printf 'root:x:0:0:root:/root:/bin/bash\n' > "$work/passwd-copy"
  cp -p "$work/passwd-copy" "$work/passwd-before"
  ln -s "$work/passwd-copy" "$history"
  start_program
  two_launches
  terminate_program
  local refusal="ondrel: cannot write the launch history, launches go on: open($history): a symbolic link, not followed"
  said_once "$refusal" || fail "the refusal was said $(said_times "$refusal") times"
  cmp -s "$work/passwd-copy" "$work/passwd-before" || fail "the link's target was written"
  [ -L "$history" ] || fail "the link was replaced"
}

# A launch's output file is named by its start time, the program's process id and the launch's
# number (1 for the first): links under every name of the next minute catch it.
linked_output() {
  local talker="$files/talker.sh" target="$work/target"
  printf '#!/bin/sh\necho "written by the launch"\nexec %s "$@"\n' "$recorder" > "$talker"
  chmod +x "$talker"
  profile_launching "$talker changed"
  : > "$target"
  start_program
  local second first_second
  first_second=$(date +%s)
  for second in $(seq "$first_second" $((first_second + 60))); do
    ln -s "$target" "$state/output/$(date -u -d "@$second" +%Y%m%d-%H%M%S)-$pid-000001.out"
  done
  change 11
  expect_launches 1
  grep -qF "written by the launch" "$said_file" || fail "the launch's output went nowhere"
  terminate_program
  [ ! -s "$target" ] || fail "the link's target was written: $(cat "$target")"
  said_once "ondrel: cannot keep the output of a launch, it goes on: open($state/output/" ||
    fail "the refusal was not said once"
  grep -qF "a symbolic link, not followed" "$said_file" || fail "the refusal gives no reason"
}

# The guard gives the space back within a moment of each write, but a writer as fast as
# `yes` can outrun that moment when the machine is loaded (the kernel hands the file's lock over
# after a few milliseconds): so the room is asserted for the middle sample and at the end, and
# the largest sample only against what a check by the loop alone left (hundreds of MB).
output_bound() {
  local flood="$files/flood.sh" child_pid="$work/child.pid"
  printf '#!/bin/sh\necho $$ > "%s"\nexec yes\n' "$child_pid" > "$flood"
  chmod +x "$flood"
  profile_launching "$flood"
  start_program
  change 11
  has_child() { [ -s "$child_pid" ] && ls "$state/output/"*.out > /dev/null 2>&1; }
  wait_for "$LAUNCH_DEADLINE" "the flood's start" has_child
  local child output blocks until
  child=$(cat "$child_pid")
  output=$(ls "$state/output/"*.out)
  # 2 MiB and 64 MiB in blocks of 512 bytes, as stat counts them.
  local room=$((2 * 1024 * 1024 / 512)) most=$((64 * 1024 * 1024 / 512))
  until=$(deadline 4)
  : > "$work/samples"
  while before "$until"; do
    blocks=$(stat -c %b "$output")
    echo "$blocks" >> "$work/samples"
    [ "$blocks" -le "$most" ] || fail "the output took $((blocks * 512)) bytes on disk"
    kill -0 "$child" 2> /dev/null || fail "the flood ended by itself"
    [ "$(awk '{ print $3 }' "/proc/$child/stat")" != T ] || fail "the flood was stopped"
  done
  kill -TERM "$child"
  ended() { grep -q "killed by signal 15: $watched" "$history"; }
  wait_for "$LAUNCH_DEADLINE" "the flood's end" ended
  blocks=$(stat -c %b "$output")
  [ "$blocks" -le "$room" ] || fail "the output took $((blocks * 512)) bytes on disk at its end"
  grep -q '^\[[0-9]* earlier bytes of output were not kept\]$' "$output" ||
    fail "the kept output has no note: $(head -c 200 "$output")"
  terminate_program
  local samples middle largest
  samples=$(wc -l < "$work/samples")
  middle=$(sort -n "$work/samples" | sed -n "$(((samples + 1) / 2))p")
  largest=$(sort -n "$work/samples" | tail -1)
  echo "output-bound: $samples samples, middle $((middle * 512)) bytes on disk, largest" \
    "$((largest * 512)), over 2 MiB $(awk -v room="$room" '$1 > room' "$work/samples" | wc -l)," \
    "$((blocks * 512)) at the end"
  [ "$middle" -le "$room" ] || fail "the middle sample took $((middle * 512)) bytes on disk"
}

case $story in
  fifo-history) fifo_history ;;
  linked-history) linked_history ;;
  linked-output) linked_output ;;
  output-bound) output_bound ;;
  *) echo "unknown story: $story" >&2; exit 2 ;;
esac
echo "$story: passed"

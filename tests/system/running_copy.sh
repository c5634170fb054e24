#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The copy that answers later starts, under strain from the outside: out of file descriptors it
# refuses what it cannot take and goes on answering; an --add over the request limit reaches it
# whole; of two starts with files at the same moment one watches and the other hands its files
# over; a runtime folder that others may write in, another user's lock file and a relative
# XDG_RUNTIME_DIR are refused with a line.
#   running_copy.sh <ondrel program> <recorder program> <socket holder program>
set -euo pipefail
ondrel=$1
recorder=$2
holder=$3
source "$(dirname "$0")/support.sh"
STEP_DEADLINE=15  # from a request until its effect shows
BIG_DEADLINE=480  # from an --add of 5,000 files until all are listed: a drop costs more than
                  # linearly with its files, and the checking build is slow

listed() { grep -qxF "$1" <(sed -n 's/^[0-9]*=//p' "$profile"); }
listed_count() { sed -n 's/^[0-9]*=//p' "$profile" | grep -c "$1" || true; }

socket_made() { compgen -G "$runtime/ondrel-*.socket" > /dev/null; }
shown() { "$ondrel" --show > /dev/null 2>&1; }

write_profile

# --- Out of file descriptors: the connections that find none free are refused, said once,
# and the copy answers again once its descriptors are free.
start_copy descriptors bash -c 'ulimit -n 256 && exec "$0"' "$ondrel"
copy=$started
socket=$(ls "$runtime"/ondrel-*.socket)
"$holder" "$socket" 400 "$work/held" >> "$work/holder.out" 2>&1 &
held=$!
pids+=("$held")
held_all() { [ -f "$work/held" ] || { alive "$held" || fail "the holder could not connect"; false; }; }
wait_for "$STEP_DEADLINE" "400 connections to the copy" held_all
wait_for "$STEP_DEADLINE" "--show answered after the copy ran out of descriptors" shown
kill "$held"
refusals=$(grep -c "ondrel: a later start was refused: Too many open files" \
  "$work/descriptors.out" || true)
[ "$refusals" -ge 1 ] && [ "$refusals" -le 3 ] ||
  fail "the refusals were said $refusals times, not once"
stop TERM "$copy"

# --- An --add over the request limit: all its files reach the running copy, which lists
# them in their order, and the later start ends.
start_copy big "$ondrel" --headless
copy=$started
mkdir "$files/big"
paths=()
# Names as long as a watched path may have them, within MAX_PATH.
for i in $(seq 5000); do paths+=("$(printf '%s/big/%0200d' "$files" "$i")"); done
(cd "$files/big" && printf '%s\0' "${paths[@]##*/}" | xargs -0 touch)
bytes=$(printf '%s\0' "${paths[@]}" | wc -c)
[ "$bytes" -gt $((1 << 20)) ] || fail "the paths are only $bytes bytes"
status=0
timeout "$STEP_DEADLINE" "$ondrel" --add "${paths[@]}" >> "$work/big-add.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "--add of $bytes bytes of paths ended with $status"
all_listed() { [ "$(listed_count "/big/")" -eq 5000 ]; }
wait_for "$BIG_DEADLINE" "the 5000 files of the --add in the list" all_listed
[ "$(sed -n 's/^0=//p' "$profile")" = "${paths[0]}" ] &&
  [ "$(sed -n 's/^4999=//p' "$profile")" = "${paths[4999]}" ] ||
  fail "the files are not listed in the order they were given"
stop TERM "$copy"
rm -rf "$files/big"
unset paths

# --- Two starts with files at the same moment: one watches both files, the other ends.
gate="$work/gate"
for round in $(seq 20); do
  write_profile
  one_file="$files/race-a-$round"
  two_file="$files/race-b-$round"
  touch "$one_file" "$two_file"
  rm -f "$gate"
  mkfifo "$gate"
  # Both wait on the gate, which lets them go together.
  (read -r _ < "$gate" && exec "$ondrel" --headless "$one_file") >> "$work/race.out" 2>&1 &
  one=$!
  (read -r _ < "$gate" && exec "$ondrel" --headless "$two_file") >> "$work/race.out" 2>&1 &
  two=$!
  pids+=("$one" "$two")
  exec 5<> "$gate"
  printf 'go\ngo\n' >&5
  both_listed() { listed "$one_file" && listed "$two_file"; }
  wait_for "$STEP_DEADLINE" "round $round: both files in the list" both_listed
  one_ended() { ! alive "$one" || ! alive "$two"; }
  wait_for "$STEP_DEADLINE" "round $round: one of the two copies ending (two watch)" one_ended
  exec 5>&-
  if alive "$one"; then watcher=$one ended=$two; else watcher=$two ended=$one; fi
  status=0
  wait "$ended" || status=$?
  [ "$status" -eq 0 ] || fail "round $round: the copy that handed over ended with $status"
  alive "$watcher" || fail "round $round: no copy watches"
  stop TERM "$watcher"
  both_listed || fail "round $round: a file was lost from the list"
done
rm -f "$gate"

# --- A runtime folder that others may write in is refused, with a line, and no socket.
write_profile
for mode in 777 720 1777; do
  chmod "$mode" "$runtime"
  start_copy "mode-$mode" "$ondrel"
  grep -qF "ondrel: runtime directory $runtime: others may write in it (mode $(printf '%04d' "$mode"))" \
    "$work/mode-$mode.out" || fail "a runtime folder of mode $mode was not refused"
  ! socket_made || fail "a socket was made in a runtime folder of mode $mode"
  stop TERM "$started"
done
chmod 700 "$runtime"

# --- Another user's lock file is refused with a line. As root only: root gives it away.
if [ "$(id -u)" -eq 0 ]; then
  start_copy lock-maker "$ondrel"
  stop TERM "$started"
  lock=$(ls "$runtime"/ondrel-*.lock)
  chown nobody "$lock"
  chmod 666 "$lock"
  start_copy other-lock "$ondrel"
  grep -qF "ondrel: lock $lock: the file belongs to another user (uid $(id -u nobody)); refused" \
    "$work/other-lock.out" || fail "another user's lock file was not said"
  ! socket_made || fail "a socket was made beside another user's lock file"
  stop TERM "$started"
  rm -f "$lock"
else
  echo "another user's lock file is left untried: only root can give a file away"
fi

# --- A relative XDG_RUNTIME_DIR is ignored with a line; nothing makes it in the current
# directory.
mkdir "$work/current"
start_copy relative bash -c 'cd "$0" && XDG_RUNTIME_DIR=relative exec "$1"' "$work/current" \
  "$ondrel"
grep -qxF "ondrel: XDG_RUNTIME_DIR=relative is not an absolute path; it is ignored" \
  "$work/relative.out" || fail "the relative XDG_RUNTIME_DIR was not said"
stop TERM "$started"
[ ! -e "$work/current/relative" ] || fail "the relative XDG_RUNTIME_DIR was made"
echo "running copy: passed"

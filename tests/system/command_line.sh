#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line from the outside: --help and --version without a display,
# a later start that hands files to the running copy or shows its window, a plain second start
# that is a full copy of its own, the socket a killed copy left, a copy without a display
# (--headless), and a socket of another user, which is refused.
#   command_line.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"
STEP_DEADLINE=15    # from a request or a change until its effect shows

without_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
launches_are() { [ "$(launches)" -eq "$1" ]; }
listed() { grep -qxF "$1" <(sed -n 's/^[0-9]*=//p' "$profile"); }

# Starts a copy with the arguments in the background, its output in $work/NAME.out, and
# waits until its loop first waits (it writes the version mark then); $started is its pid.
terminate() { stop TERM "$1"; }

# Runs a command; its exit code must be the expected one. Its standard error is in $said.
expect_exit() {
  local expected=$1 status=0
  shift
  said=$("$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq "$expected" ] || fail "'$*' ended with $status, not $expected: $said"
}

watched="$files/watched.dat"
broken="$files/broken.dat"
for file in "$watched" "$broken" "$files/a.txt" "$files/b.txt" "$files/c.txt" "$files/d.txt"; do
  echo data > "$file"
  touch -d "2026-01-01 10:00:00 UTC" "$file"
done
cat > "$profile" <<EOF2
[ONDREL]
Time=1
AssociationWarning=0
HideIcon=0
[FILES]
0=$watched
1=$broken
[$watched]
ToLaunch=$recorder changed-watched
WorkDir=$files/
RunMode=0
Background=0
Track=1
[$broken]
ToLaunch=$files/no-such-program
WorkDir=$files/
RunMode=0
Background=0
Track=1
EOF2

# --- What needs no display.
help=$(without_display "$ondrel" --help) || fail "--help failed without a display"
grep -q '^Usage: ondrel \[options\] \[FILE\]\.\.\.' <<< "$help" || fail "no usage line: $help"
for option in --show --add --headless --version; do
  grep -q -- "$option" <<< "$help" || fail "--help does not name $option"
done
[ "$(without_display "$ondrel" --version)" = "ondrel 1.0" ] || fail "--version"
expect_exit 2 without_display "$ondrel" --no-such-option
[ "$said" = "ondrel: Unknown option 'no-such-option'.
Try 'ondrel --help' for more information." ] || fail "unknown option said: $said"
expect_exit 2 "$ondrel" --add
expect_exit 1 without_display "$ondrel"
[ "$(wc -l <<< "$said")" -eq 1 ] && grep -q "no display" <<< "$said" &&
  grep -q -- "--headless" <<< "$said" || fail "without a display it said: $said"
expect_exit 1 "$ondrel" --show
[ "$said" = "ondrel: no copy of Ondrel runs on $profile" ] || fail "--show alone said: $said"

# --- A running copy takes files and shows its window.
start_copy first "$ondrel"
first=$started
socket=$(ls "$runtime"/ondrel-*.socket) || fail "the running copy made no socket"
[ "$(stat -c %a "$socket")" = 600 ] || fail "the socket's mode is $(stat -c %a "$socket")"
(cd "$files" && expect_exit 0 "$ondrel" --add a.txt)
wait_for "$STEP_DEADLINE" "--add a.txt did not reach the profile" listed "$files/a.txt"
(cd "$files" && expect_exit 0 "$ondrel" b.txt)
wait_for "$STEP_DEADLINE" "a plain FILE did not reach the profile" listed "$files/b.txt"
# One drop, one group: the newest group comes first in the list.
[ "$(sed -n 's/^0=//p' "$profile")" = "$files/b.txt" ] || fail "b.txt is not at the head"
expect_exit 0 "$ondrel" --show

# --- A plain second start is a full copy: both launch the change.
start_copy second "$ondrel"
second=$started
touch -d "2026-01-01 11:00:00 UTC" "$watched"
wait_for "$STEP_DEADLINE" "the two copies did not both launch the change" launches_are 2
terminate "$second"

# --- A killed copy's socket: nobody answers it, and the next copy replaces it.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[ -S "$socket" ] || fail "the killed copy's socket is gone (the test needs it left)"
expect_exit 1 "$ondrel" --show
grep -q "no copy of Ondrel runs" <<< "$said" || fail "--show to a killed copy said: $said"
(cd "$files" && exec "$ondrel" c.txt >> "$work/third.out" 2>&1) &
third=$!
pids+=("$third")
wait_for "$STEP_DEADLINE" "a start with c.txt did not list it" listed "$files/c.txt"
wait_for "$STEP_DEADLINE" "the new copy did not answer on the old socket" \
  "$ondrel" --show
terminate "$third"

# --- Without a display: the whole program runs, and boxes become lines.
start_copy headless env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ondrel" --headless
headless=$started
touch -d "2026-01-01 12:00:00 UTC" "$watched"
wait_for "$STEP_DEADLINE" "the headless copy did not launch the change" launches_are 3
touch -d "2026-01-01 12:00:00 UTC" "$broken"
box_line() { grep -qx "ondrel: Error: File not found" "$work/headless.out"; }
wait_for "$STEP_DEADLINE" "the failed launch's box was not written as a line" box_line
expect_exit 1 without_display "$ondrel" --show
[ "$said" = "ondrel: the running copy has no window" ] || fail "--show to headless: $said"
(cd "$files" && expect_exit 0 without_display "$ondrel" --add d.txt)
wait_for "$STEP_DEADLINE" "--add d.txt did not reach the headless copy" listed "$files/d.txt"
# A path that cannot be watched gets a drop's message, here as a line.
long_name="/$(printf 'x%.0s' $(seq 300))"
expect_exit 0 without_display "$ondrel" --add "$long_name"
refusal() { grep -qxF "ondrel: Invalid Path: The path $long_name cannot be watched" "$work/headless.out"; }
wait_for "$STEP_DEADLINE" "the refused path's message was not written as a line" refusal
terminate "$headless"

# --- A socket of another user is refused. As root only: another user's copy makes it.
as_nobody() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  # The build folder may lie where nobody cannot reach: the other user runs a copy.
  other_ondrel="$ondrel"
  if ! as_nobody test -x "$ondrel"; then
    mkdir -p "$work/bin"
    cp "$ondrel" "$work/bin/ondrel"
    chmod 755 "$work/bin" "$work/bin/ondrel"
    other_ondrel="$work/bin/ondrel"
  fi
  other="$work/other"
  mkdir -p "$other/config" "$other/runtime"
  chown nobody "$other/config" "$other/runtime"
  chmod 700 "$other/runtime"
  # Started directly, not through the function, so that $! is the program itself.
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env XDG_CONFIG_HOME="$other/config" XDG_RUNTIME_DIR="$other/runtime" HOME="$other" \
    "$other_ondrel" --headless > "$work/nobody.out" 2>&1 &
  nobody_copy=$!
  pids+=("$nobody_copy")
  nobody_socket() { compgen -G "$other/runtime/ondrel-*.socket" > /dev/null; }
  wait_for "$START_DEADLINE" "the other user's copy's socket" nobody_socket
  # The directory becomes ours; the socket in it stays the other user's.
  chown root "$other/runtime"
  expect_exit 1 env XDG_CONFIG_HOME="$other/config" XDG_RUNTIME_DIR="$other/runtime" \
    "$ondrel" --show
  grep -q "belongs to another user; refused" <<< "$said" || fail "another user's socket: $said"
  terminate "$nobody_copy"
else
  echo "the other user's socket is left untried: only root can start a copy as another user"
fi
echo "command line: passed"

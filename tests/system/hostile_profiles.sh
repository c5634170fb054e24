#!/usr/bin/env bash
# The real program started with profiles that are no settings file, or that are built to be
# slow or large to read: each start must reach the message loop's first idle turn (a refused
# profile is said on standard error when the loop's write-out finds it unreadable; a read one
# gets its version mark written), then end with code 0 on SIGTERM, leaving the hostile thing as
# it was. Prints the time each start took.
#   hostile_profiles.sh <ondrel program>
set -euo pipefail

# Deadlines in seconds, many times what a step takes on an idle machine, so that a machine
# loaded by other tests (and the sanitizers) still passes. tests/hostile_profiles.cmake gives
# the whole script more than their sum.
IDLE_DEADLINE=60   # from start until the loop's first idle turn
EXIT_DEADLINE=15   # from SIGTERM until the program has ended

ondrel=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-hostile-XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

config="$work/config"
profile="$config/ondrel.ini"
output="$work/output"
export XDG_CONFIG_HOME="$config" TZ=UTC QT_QPA_PLATFORM=offscreen

now() { date +%s.%N; }
before() { awk -v a="$(now)" -v b="$1" 'BEGIN { exit !(a < b) }'; }
deadline() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.3f", a + b }'; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }

fail() {
  echo "FAILED ($case): $*" >&2
  echo "--- program output:" >&2; cat "$output" >&2 || true
  exit 1
}

fresh_config() { rm -rf "$config" "$work/dotfiles"; mkdir -p "$config"; : > "$output"; }

# Starts the program and waits until ready (a command that succeeds once the loop went idle).
start_until() {
  local ready=$1 until started
  started=$(now)
  "$ondrel" >> "$output" 2>&1 &
  pid=$!
  until=$(deadline "$IDLE_DEADLINE")
  until eval "$ready"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
    before "$until" || fail "no idle loop within $IDLE_DEADLINE s"
    sleep 0.05
  done
  idle_time=$(since "$started")
}

terminate() {
  local until status=0 signalled
  signalled=$(now)
  kill -TERM "$pid"
  until=$(deadline "$EXIT_DEADLINE")
  while kill -0 "$pid" 2>/dev/null; do
    before "$until" || fail "the program did not end within $EXIT_DEADLINE s of SIGTERM"
    sleep 0.05
  done
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with code $status after SIGTERM"
  echo "$case: idle after $idle_time s, ended $(since "$signalled") s after SIGTERM"
}

refused='grep -q "cannot save $profile" "$output"'
written='grep -q "^Version=1.0" "$profile" 2>/dev/null'

case="a FIFO"
fresh_config
mkfifo "$profile"
start_until "$refused"
terminate
[ -p "$profile" ] || fail "the FIFO was replaced"

case="a link to /dev/zero"
fresh_config
ln -s /dev/zero "$profile"
start_until "$refused"
terminate
[ "$(readlink "$profile")" = /dev/zero ] || fail "the link was replaced"

case="a sparse file over the size limit"
fresh_config
truncate -s 300M "$profile"
start_until "$refused"
terminate
[ "$(stat -c %s "$profile")" -eq $((300 * 1024 * 1024)) ] || fail "the file was written over"

case="64 MiB of empty lines"
fresh_config
head -c 64M /dev/zero | tr '\0' '\n' > "$profile"
start_until "$written"
terminate

case="8 MiB of lines ended by CR only"
fresh_config
{ printf '[ONDREL]\r'; head -c 8M /dev/zero | tr '\0' '\r'; } > "$profile"
start_until "$written"
terminate

case="200,000 repeated headers"
fresh_config
awk 'BEGIN { for (i = 0; i < 200000; ++i) print "[FILES]" }' > "$profile"
start_until "$written"
terminate

case="a dangling link"
fresh_config
mkdir -p "$work/dotfiles"
ln -s ../dotfiles/ondrel.ini "$profile"
start_until 'grep -q "^Version=1.0" "$work/dotfiles/ondrel.ini" 2>/dev/null'
terminate
[ -L "$profile" ] || fail "the link was replaced by a file"

echo "hostile profiles: passed"

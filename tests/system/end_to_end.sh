#!/usr/bin/env bash
# The real program from the outside: a profile of watched files whose command lines run the
# recorder, a change to one file, exactly one launch by the next scans, then SIGTERM, and the
# profile file afterwards. A second run ends by SIGTERM while a failure box is open.
#   end_to_end.sh <ondrel program> <recorder program>
set -euo pipefail

# Deadlines in seconds. Each is many times what the step takes on an idle machine, so that a
# machine loaded by other tests (and the sanitizers) still passes; a step that misses its
# deadline is a fault. tests/end_to_end.cmake gives the whole script more than their sum.
START_DEADLINE=30    # from start until the program's loop first waits
LAUNCH_DEADLINE=15   # from a change until its launch; the scan interval is 1 s
SAVE_DEADLINE=10     # from a change until its entry is saved
EXIT_DEADLINE=10     # from SIGTERM until the program has ended
# After the launch, the scans of this long must launch nothing more.
QUIET_SECONDS=2.5

ondrel=$1
recorder=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-e2e-XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- profile:" >&2; cat "$profile" >&2 || true
  echo "--- recorder log:" >&2; cat "$log" 2>/dev/null >&2 || true
  echo "--- program output:" >&2; cat "$work/output" >&2 || true
  echo "--- launch history:" >&2; cat "$work/state/ondrel/launches.log" >&2 2>/dev/null || true
  exit 1
}

# Seconds since the epoch with fractions, for deadlines.
now() { date +%s.%N; }
before() { awk -v a="$(now)" -v b="$1" 'BEGIN { exit !(a < b) }'; }
deadline() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.3f", a + b }'; }

config="$work/config"
files="$work/files"
log="$work/recorder.log"
profile="$config/ondrel.ini"
history="$work/state/ondrel/launches.log"
mkdir -p "$config" "$files"
export XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$work/state" ONDREL_RECORDER_LOG="$log" TZ=UTC \
  QT_QPA_PLATFORM=offscreen

watched="$files/watched.dat"
other="$files/other.dat"
broken="$files/broken.dat"
for file in "$watched" "$other" "$broken"; do
  echo data > "$file"
  touch -d "2026-01-01 10:00:00 UTC" "$file"
done

# No version mark: the program writes it at start-up, and it reaches the disk once the
# message loop first waits, after the list was loaded. That tells the script the program is up
# (start_program removes the mark again before each start).
cat > "$profile" <<EOF
[ONDREL]
Time=1
AssociationWarning=0
HideIcon=0
[FILES]
0=$watched
1=$other
2=$broken
[$watched]
ToLaunch=$recorder changed-watched
WorkDir=$files/
RunMode=0
Background=0
Track=1
[$other]
ToLaunch=$recorder changed-other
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
EOF

start_program() {
  sed -i '/^Version=/d' "$profile"
  "$ondrel" >> "$work/output" 2>&1 &
  pid=$!
  local until
  until=$(deadline "$START_DEADLINE")
  until grep -q '^Version=1.0' "$profile"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
    before "$until" || fail "the program did not start within $START_DEADLINE s"
    sleep 0.05
  done
}

launches() { [ -f "$log" ] && wc -l < "$log" || echo 0; }

# Ends the program with SIGTERM; it must exit with code 0 within EXIT_DEADLINE.
terminate_program() {
  kill -TERM "$pid"
  local until status=0
  until=$(deadline "$EXIT_DEADLINE")
  while kill -0 "$pid" 2>/dev/null; do
    before "$until" || fail "the program did not end within $EXIT_DEADLINE s of SIGTERM"
    sleep 0.05
  done
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with code $status after SIGTERM"
}

section_value() {  # section key: the value in the profile file, or nothing
  awk -v section="[$1]" -v key="$2" '
    /^\[/ { inside = ($0 == section) }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$profile"
}

# --- Run 1: one change, one launch, SIGTERM.
start_program
[ "$(launches)" -eq 0 ] || fail "something was launched at start-up"
touch -d "2026-01-01 11:00:00 UTC" "$watched"
changed=$(now)
until=$(deadline "$LAUNCH_DEADLINE")
while [ "$(launches)" -lt 1 ] && before "$until"; do sleep 0.05; done
[ "$(launches)" -eq 1 ] || fail "no launch within $LAUNCH_DEADLINE s of the change"
awk -v a="$(now)" -v b="$changed" 'BEGIN { printf "launched %.2f s after the change\n", a - b }'
sleep "$QUIET_SECONDS"
[ "$(launches)" -eq 1 ] || fail "the change was launched $(launches) times"
IFS=$'\t' read -r directory _ program argument < "$log"
[ "$program" = "$recorder" ] && [ "$argument" = "changed-watched" ] ||
  fail "the wrong command line was launched: $program $argument"
[ "$directory" = "$files" ] || fail "launched in $directory, not in $files"
terminate_program

[ "$(section_value "$watched" Date/Time)" = "01/01/2026 11:00:00" ] ||
  fail "the changed file's stamp text was not saved"
[ -z "$(section_value "$other" Date/Time)" ] || fail "an unchanged entry was written"
[ "$(section_value FILES 0)" = "$watched" ] && [ "$(section_value FILES 1)" = "$other" ] &&
  [ "$(section_value FILES 2)" = "$broken" ] || fail "the list of files changed"
[ "$(section_value "$watched" ToLaunch)" = "$recorder changed-watched" ] ||
  fail "the entry's command line changed"
[ "$(section_value ONDREL Time)" = "1" ] || fail "the preferences changed"
grep -q " started: $watched: $recorder changed-watched in $files/ (" "$history" ||
  fail "the launch history does not have the start"
grep -q " exited 0: $watched (process " "$history" || fail "the launch history does not have the end"

# --- Run 2: a launch that fails shows its box; SIGTERM ends the program while it is open.
start_program
touch -d "2026-01-01 12:00:00 UTC" "$broken"
# The entry is saved before its launch, and the box's loop writes it out before it waits.
until=$(deadline "$SAVE_DEADLINE")
until [ "$(section_value "$broken" Date/Time)" = "01/01/2026 12:00:00" ]; do
  before "$until" || fail "the failing launch's entry was not saved within $SAVE_DEADLINE s"
  sleep 0.05
done
sleep 0.3
terminate_program
[ "$(launches)" -eq 1 ] || fail "the recorder was launched again"
grep -q " failed to start: $broken: $files/no-such-program: the file is not there (2)" "$history" ||
  fail "the launch history does not have the failed start"
echo "end to end: passed"

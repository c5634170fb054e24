# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the system tests of the real program: a work folder with a configuration folder
# and watched files, the program started and ended, deadlines, and the profile read back.
# A script sets `ondrel` and `recorder` and then sources this file.

# Deadlines in seconds. Each is many times what the step takes on an idle machine, so that a
# machine loaded by other tests (and the sanitizers) still passes; a step that misses its
# deadline is a fault. The ctest registration gives a script more than the sum of its steps.
START_DEADLINE=30    # from start until the program's loop first waits
LAUNCH_DEADLINE=15   # from a change until its launch; the scan interval is 1 s
SAVE_DEADLINE=10     # from a change until its entry is saved
EXIT_DEADLINE=10     # from a signal until the program has ended
# After a launch, the scans of this long must launch nothing more.
QUIET_SECONDS=2.5

work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-system-XXXXXX")
config="$work/config"
files="$work/files"
runtime="$work/runtime"
log="$work/recorder.log"
profile="$config/ondrel.ini"
history="$work/state/ondrel/launches.log"
mkdir -p "$config" "$files"
mkdir -m 700 "$runtime"
export XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$runtime" \
  ONDREL_RECORDER_LOG="$log" TZ=UTC
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
pid=""
pids=()  # every program a script started, killed if still running at the end
extra_cleanup=""
cleanup() {
  # Only a child that still runs is killed. One that has ended was reaped by the shell, and on
  # a busy machine its process id may already be another program's (another test's), which
  # `kill -0` would find alive. One may still end between the look and the kill: that is no
  # failure of the script.
  local started running
  running=" $(jobs -pr | tr '\n' ' ') "
  for started in "$pid" "${pids[@]}"; do
    if [ -n "$started" ] && [[ $running == *" $started "* ]]; then
      kill -KILL "$started" 2>/dev/null || true
    fi
  done
  if [ -n "$extra_cleanup" ]; then eval "$extra_cleanup"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# What a failure report shows of each file, and how long it waits on one: the files shown
# may be the hostile things under test (a FIFO, a link to a device) or lie on a hung mount.
REPORT_BYTES=65536
REPORT_SECONDS=5

# file_kind PATH: the path's own kind as stat names it ("regular file", "fifo", "symbolic
# link", ...; a link is not followed), "missing", or that stat did not answer.
file_kind() {
  local kind status=0
  kind=$(timeout -k 1 "$REPORT_SECONDS" stat -c %F -- "$1" 2>/dev/null) || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "file stat did not answer for within $REPORT_SECONDS s"
  elif [ "$status" -ne 0 ]; then
    echo missing
  else
    echo "$kind"
  fi
}

# show_file WHAT PATH: for a failure report, on standard error. Only a regular file is read
# (at most REPORT_BYTES of it, saying so when it is longer), also one that a symbolic link
# leads to; anything else is named, not read: a FIFO or a device would never end.
show_file() {
  local heading="--- $1:" path=$2 kind size
  kind=$(file_kind "$path")
  if [ "$kind" = "symbolic link" ]; then
    heading+=" a symbolic link to $(readlink -- "$path" 2>/dev/null || true),"
    path=$(timeout -k 1 "$REPORT_SECONDS" readlink -e -- "$path" 2>/dev/null || true)
    kind=missing
    if [ -n "$path" ]; then kind=$(file_kind "$path"); fi
  fi
  case $kind in
    "regular file" | "regular empty file") ;;
    missing)
      echo "$heading missing" >&2
      return 0
      ;;
    *)
      echo "$heading a $kind, not read" >&2
      return 0
      ;;
  esac
  size=$(timeout -k 1 "$REPORT_SECONDS" stat -c %s -- "$path" 2>/dev/null || echo 0)
  if [ "$size" -gt "$REPORT_BYTES" ]; then
    heading+=" its first $REPORT_BYTES of $size bytes, the rest cut"
  fi
  echo "${heading%[:,]}:" >&2
  timeout -k 1 "$REPORT_SECONDS" head -c "$REPORT_BYTES" -- "$path" >&2 ||
    echo "(it could not be read within $REPORT_SECONDS s)" >&2
  # A text without its last line end would run into the next heading.
  if [ "$size" -gt "$REPORT_BYTES" ] ||
    [ -n "$(timeout -k 1 "$REPORT_SECONDS" tail -c 1 -- "$path" 2>/dev/null)" ]; then
    echo >&2
  fi
}

# The programs' output goes to files named *.out in the work folder.
fail() {
  echo "FAILED: $*" >&2
  show_file "profile" "$profile"
  show_file "recorder log" "$log"
  show_file "launch history" "$history"
  local output
  for output in "$work"/*.out; do
    if [ -e "$output" ] || [ -L "$output" ]; then show_file "$output" "$output"; fi
  done
  exit 1
}

# Seconds since the epoch with fractions, for deadlines.
now() { date +%s.%N; }
before() { awk -v a="$(now)" -v b="$1" 'BEGIN { exit !(a < b) }'; }
deadline() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.3f", a + b }'; }

# wait_for SECONDS WHAT COMMAND...: polls until the command succeeds; fails naming WHAT when
# SECONDS pass first.
wait_for() {
  local seconds=$1 what=$2 until
  shift 2
  until=$(deadline "$seconds")
  until "$@"; do
    before "$until" || fail "$what: not within $seconds s"
    sleep 0.05
  done
}

# entry PATH COMMAND [TRACK]: the lines of one entry's section.
entry() {
  printf '[%s]\nToLaunch=%s\nWorkDir=%s/\nRunMode=0\nBackground=0\nTrack=%s\n' \
    "$1" "$2" "$files" "${3:-1}"
}

# write_profile PATH...: a profile watching the paths, each launching the recorder with the
# file's name, scanned every second.
write_profile() {
  {
    printf '[ONDREL]\nTime=1\nAssociationWarning=0\nHideIcon=0\n[FILES]\n'
    local i=0 path
    for path in "$@"; do printf '%d=%s\n' "$i" "$path"; i=$((i + 1)); done
    for path in "$@"; do entry "$path" "$recorder changed-$(basename "$path")"; done
  } > "$profile"
}

# A file with a fixed modification time (UTC).
make_file() {  # path time
  echo data > "$1"
  touch -d "$2 UTC" "$1"
}

program_is_up() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
  grep -q '^Version=1.0' "$profile"
}

# No version mark: the program writes it at start-up, and it reaches the disk once the message
# loop first waits, after the list was loaded. That tells the script the program is up.
start_program() {
  sed -i '/^Version=/d' "$profile"
  "$ondrel" >> "$work/program.out" 2>&1 &
  pid=$!
  wait_for "$START_DEADLINE" "the program's start" program_is_up
}

launches() { [ -f "$log" ] && wc -l < "$log" || echo 0; }
launched_at_least() { [ "$(launches)" -ge "$1" ]; }

# expect_launches N: waits for the N-th launch, then makes sure no more follow.
expect_launches() {
  wait_for "$LAUNCH_DEADLINE" "launch number $1" launched_at_least "$1"
  sleep "$QUIET_SECONDS"
  [ "$(launches)" -eq "$1" ] || fail "$(launches) launches where $1 were expected"
}

# stop SIGNAL PID: that program must end with code 0 within EXIT_DEADLINE.
stop() {
  kill "-$1" "$2"
  local until status=0
  until=$(deadline "$EXIT_DEADLINE")
  while kill -0 "$2" 2>/dev/null; do
    before "$until" || fail "the program did not end within $EXIT_DEADLINE s of SIG$1"
    sleep 0.05
  done
  wait "$2" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with code $status after SIG$1"
}
# stop_program SIGNAL: the program that start_program started.
stop_program() {
  stop "$1" "$pid"
  pid=""
}
terminate_program() { stop_program TERM; }

section_value() {  # section key: the value in the profile file, or nothing
  awk -v section="[$1]" -v key="$2" '
    /^\[/ { inside = ($0 == section) }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$profile"
}
has_value() { [ "$(section_value "$1" "$2")" = "$3" ]; }

# start_virtual_display: an X server of the script's own, for the program and the tools that
# look at its windows (DISPLAY and QT_QPA_PLATFORM set for them).
start_virtual_display() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$work/display" 2> "$work/xvfb.log" &
  pids+=($!)
  display_is_up() { [ -s "$work/display" ]; }
  wait_for "$START_DEADLINE" "the virtual display" display_is_up
  export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
}

# mount_slow_fs PROGRAM DELAY_MICROSECONDS: the project's slow file system, mirroring
# $work/backing at $mounted with its hang switches in $control, released and unmounted
# (lazily, in case a request is still held) at the end. Where FUSE cannot be opened the script
# is skipped.
mount_slow_fs() {
  if [ ! -r /dev/fuse ] || [ ! -w /dev/fuse ]; then
    echo "skipped: /dev/fuse cannot be opened, so the slow file system cannot be mounted"
    exit 0
  fi
  mounted="$work/mount"
  control="$work/control"
  mkdir -p "$work/backing" "$mounted" "$control"
  "$1" "$work/backing" "$mounted" "$control" "$2" >> "$work/slow_fs.out" 2>&1 &
  pids+=($!)
  is_mounted() { grep -qF " $mounted " /proc/self/mountinfo; }
  wait_for 10 "the slow file system's mount" is_mounted
  extra_cleanup="rm -f '$control'/*.hang; fusermount3 -uz '$mounted' || true"
}

# alive PID: the process still runs.
alive() { kill -0 "$1" 2>/dev/null; }

# start_copy NAME COMMAND...: starts a copy with the arguments in the background, its output in
# $work/NAME.out, and waits until its loop first waits (it writes the version mark then);
# $started is its pid.
start_copy() {
  local name=$1
  shift
  sed -i '/^Version=/d' "$profile"
  "$@" >> "$work/$name.out" 2>&1 &
  started=$!
  pids+=("$started")
  wait_for "$START_DEADLINE" "the start of copy $name" program_is_up_as "$started"
}
program_is_up_as() {
  alive "$1" || fail "a copy ended at start-up"
  grep -q '^Version=1.0' "$profile"
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started with profiles that are no settings file, or that are built to be
# slow or large to read: each start must reach the message loop's first idle turn (a refused
# profile is said on standard error when the loop's write-out finds it unreadable; a read one
# gets its version mark written), then end with code 0 on SIGTERM, leaving the hostile thing as
# it was. Prints the time each start took.
#   hostile_profiles.sh <ondrel program>
set -euo pipefail
ondrel=$1
recorder=""
source "$(dirname "$0")/support.sh"

# From start until the loop's first idle turn: a 64 MiB file is read and written once on the
# way, under the sanitizers.
IDLE_DEADLINE=60

since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }
fresh_config() { rm -rf "$config" "$work/dotfiles"; mkdir -p "$config"; : > "$work/output"; }
refused() { grep -q "cannot save $profile" "$work/output"; }
marked() { grep -q '^Version=1.0' "$1" 2>/dev/null; }
ready_command=()
ready() {
  kill -0 "$pid" 2>/dev/null || fail "$case: the program ended at start-up"
  "${ready_command[@]}"
}

# start_until COMMAND...: starts the program and waits until the command succeeds.
start_until() {
  local started
  started=$(now)
  ready_command=("$@")
  "$ondrel" >> "$work/output" 2>&1 &
  pid=$!
  wait_for "$IDLE_DEADLINE" "$case: the idle loop" ready
  idle_time=$(since "$started")
}

end_by_sigterm() {
  local signalled
  signalled=$(now)
  terminate_program
  echo "$case: idle after $idle_time s, ended $(since "$signalled") s after SIGTERM"
}

case="a FIFO"
fresh_config
mkfifo "$profile"
start_until refused
end_by_sigterm
[ -p "$profile" ] || fail "$case: the FIFO was replaced"

# The device is the script's own, with the numbers of /dev/zero: a refusal that fails writes
# into the work folder only.
case="a link to a device like /dev/zero"
device="$work/zero"
if mknod -m 600 "$device" c 1 5 2>/dev/null; then
  fresh_config
  ln -s "$device" "$profile"
  start_until refused
  end_by_sigterm
  [ "$(readlink "$profile")" = "$device" ] || fail "$case: the link was replaced"
  [ -c "$device" ] || fail "$case: the device was replaced"
else
  echo "$case: skipped, mknod of a device in $work is not allowed here (it needs root)"
fi

case="a sparse file over the size limit"
fresh_config
truncate -s 300M "$profile"
start_until refused
end_by_sigterm
[ "$(stat -c %s "$profile")" -eq $((300 * 1024 * 1024)) ] || fail "$case: the file was written"

case="64 MiB of empty lines"
fresh_config
head -c 64M /dev/zero | tr '\0' '\n' > "$profile"
start_until marked "$profile"
end_by_sigterm

case="8 MiB of lines ended by CR only"
fresh_config
{ printf '[ONDREL]\r'; head -c 8M /dev/zero | tr '\0' '\r'; } > "$profile"
start_until marked "$profile"
end_by_sigterm

case="200,000 repeated headers"
fresh_config
awk 'BEGIN { for (i = 0; i < 200000; ++i) print "[FILES]" }' > "$profile"
start_until marked "$profile"
end_by_sigterm

case="a dangling link"
fresh_config
mkdir -p "$work/dotfiles"
ln -s ../dotfiles/ondrel.ini "$profile"
start_until marked "$work/dotfiles/ondrel.ini"
end_by_sigterm
[ -L "$profile" ] || fail "$case: the link was replaced by a file"

echo "hostile profiles: passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A write-out must survive a crash or a power cut at any moment: the new bytes go to a
# temporary file, which is flushed to the disk before it is renamed over the profile, and the
# directory is flushed after the rename. This watches the system calls of a real write-out.
#   write_out_order.sh <profile writer program>
set -euo pipefail
writer=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-write-order-XXXXXX")
trap 'rm -rf "$work"' EXIT
profile="$work/ondrel.ini"
printf '[ONDREL]\nTime=30\n' > "$profile"

strace -f -qq -y -e trace=write,pwrite64,fsync,fdatasync,rename,renameat,renameat2 \
  -o "$work/calls" "$writer" "$profile"
grep -q '^Time=60$' "$profile" || { echo "FAILED: the change was not written" >&2; exit 1; }

# The calls in order, each as one word: write, fsync-file, rename, fsync-directory.
steps=$(awk -v temporary="$profile.tmp" -v directory="$work" '
  $2 ~ /^(write|pwrite64)\(/ && index($2, "<" temporary ">") { print "write" }
  $2 ~ /^(fsync|fdatasync)\(/ && index($2, "<" temporary ">") { print "fsync-file" }
  $2 ~ /^rename/ && index($0, temporary) { print "rename" }
  $2 ~ /^(fsync|fdatasync)\(/ && index($2, "<" directory ">") { print "fsync-directory" }
' "$work/calls" | uniq | tr '\n' ' ')
expected="write fsync-file rename fsync-directory "
if [ "$steps" != "$expected" ]; then
  echo "FAILED: the write-out made its calls as: $steps" >&2
  echo "expected: $expected" >&2
  echo "--- calls:" >&2; cat "$work/calls" >&2
  exit 1
fi
echo "write-out order: $steps"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a file of a layer above its own, or when Qt, GLib or a
# POSIX header appears above platform/ and services/. The layers, bottom to top, are the lines
# of LAYERS; a file may include its own layer and any layer below it. Tests and benchmarks
# stand above every layer.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

LAYERS=(
  platform/types.h
  platform/text
  platform/files
  platform/profile
  platform/gdi
  platform/window
  platform/dialog
  platform/shell
  platform/help
  services/memory
  services/watching
  services/launches
  services/instance
  services/desktop
  platform/testing
  core
  store
  launch
  scan
  ui
)
# Only the tests link the test hooks: no layer of the program may include them. They reset
# the program's own services too, so they rank above services/.
TEST_ONLY=platform/testing

# The rank of a path: the index of the longest layer it lies in, or -1 (tests, benchmarks).
rank_of() {
  local path=$1 best=-1 i
  for i in "${!LAYERS[@]}"; do
    case "$path" in
      "${LAYERS[$i]}" | "${LAYERS[$i]}"/*) best=$i ;;
    esac
  done
  echo "$best"
}

# Headers that belong to platform/ and services/ alone: the toolkit, GLib and the POSIX system
# headers.
SYSTEM_HEADERS='^(Q|q[a-z]|glib|gio|gobject|liburing|sys/|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|poll\.h|spawn\.h|signal\.h|pwd\.h|grp\.h|termios\.h|dlfcn\.h|sched\.h|semaphore\.h|netinet/|arpa/|netdb\.h|libgen\.h|fnmatch\.h|glob\.h|wordexp\.h|utime\.h|strings\.h|linux/|dbus)'

failures=0
while IFS= read -r file; do
  own=$(rank_of "$file")
  [ "$own" -lt 0 ] && continue
  while IFS= read -r line; do
    number=${line%%:*}
    text=${line#*:}
    if [[ $text =~ \#include\ \"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      theirs=$(rank_of "$target")
      if [ "$theirs" -gt "$own" ] ||
         { [[ $target == $TEST_ONLY/* ]] && [[ $file != $TEST_ONLY/* ]]; }; then
        echo "$file:$number: includes $target, which is above ${LAYERS[$own]}" >&2
        failures=$((failures + 1))
      fi
    elif [[ $text =~ \#include\ \<([^\>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ $file != platform/* ]] && [[ $file != services/* ]] &&
         [[ $header =~ $SYSTEM_HEADERS ]]; then
        echo "$file:$number: includes <$header>, which only platform/ and services/ may use" >&2
        failures=$((failures + 1))
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')

if [ "$failures" -gt 0 ]; then
  echo "layer check: $failures include(s) out of place" >&2
  exit 1
fi
echo "layer check: every include points down"

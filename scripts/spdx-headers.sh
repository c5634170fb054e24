#!/usr/bin/env bash
# Gives every source file of the repository the line that names its licence:
#   // SPDX-License-Identifier: GPL-3.0-or-later     C++ sources and headers, first line
#   # SPDX-License-Identifier: GPL-3.0-or-later      CMake files and shell scripts, first line
#                                                    or after the "#!" line
# Safe to run again: a file that names its licence in its first three lines is left alone.
#   spdx-headers.sh           adds the line where it is missing
#   spdx-headers.sh --check   only lists the files without it, and fails when there are any
set -euo pipefail
cd "$(dirname "$0")/.."

LICENSE_ID=GPL-3.0-or-later
check=0
case ${1:-} in
  --check) check=1 ;;
  "") ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

# The files, as git tracks them (so that nothing under build/ is touched), with their
# comment marker.
sources() {
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r printf '//\t%s\n'
  git ls-files -z -- 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '*.sh' '.ci/run' |
    xargs -0 -r printf '#\t%s\n'
}

has_header() {
  head -n 3 -- "$1" | grep -q "SPDX-License-Identifier:"
}

add_header() {
  local marker=$1 file=$2 line temporary
  line="$marker SPDX-License-Identifier: $LICENSE_ID"
  temporary=$(mktemp "$file.XXXXXX")
  if [ "$(head -c 2 -- "$file")" = "#!" ]; then
    { head -n 1 -- "$file"; echo "$line"; tail -n +2 -- "$file"; } > "$temporary"
  else
    { echo "$line"; cat -- "$file"; } > "$temporary"
  fi
  # Keeps the file's mode (scripts stay executable).
  chmod --reference="$file" "$temporary"
  mv -- "$temporary" "$file"
}

missing=0
while IFS=$'\t' read -r marker file; do
  [ -f "$file" ] || continue
  has_header "$file" && continue
  if [ "$check" -eq 1 ]; then
    echo "no SPDX-License-Identifier line: $file"
    missing=$((missing + 1))
  else
    add_header "$marker" "$file"
  fi
done < <(sources)

if [ "$missing" -gt 0 ]; then
  echo "$missing files name no licence; scripts/spdx-headers.sh adds the line" >&2
  exit 1
fi

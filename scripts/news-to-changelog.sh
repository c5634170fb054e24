#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian change log of a package of Ondrel, made from NEWS, to standard output:
#   news-to-changelog.sh NEWS PACKAGE VERSION MAINTAINER
# Each release of NEWS ("1.0 (2026-12-22)", its lines "- ...") becomes an entry of that version,
# dated that day. The release still "(unreleased)" at the top is the tree being packaged: its
# entry takes the package's VERSION, the distribution UNRELEASED and the time of the last
# commit (SOURCE_DATE_EPOCH when set, so that a rebuild gives the same package).
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 NEWS PACKAGE VERSION MAINTAINER" >&2
  exit 2
fi
news=$1 package=$2 version=$3 maintainer=$4
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "$news")" log -1 --format=%ct 2> /dev/null || date +%s)
fi
now=$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")

LC_ALL=C awk -v package="$package" -v version="$version" -v maintainer="$maintainer" \
  -v now="$now" '
  function rfc2822(day,    command, out) {
    command = "LC_ALL=C date -u -R -d \"" day " 12:00\""
    if ((command | getline out) <= 0) {
      print "NEWS: " FILENAME ":" FNR ": not a date: " day > "/dev/stderr"
      failed = 1
      exit 1
    }
    close(command)
    return out
  }
  function close_entry() {
    if (!open) return
    flush_item()
    if (!items) {
      print "NEWS: release " heading " lists no change" > "/dev/stderr"
      failed = 1
      exit 1
    }
    printf "\n -- %s  %s\n", maintainer, date
    open = 0
  }
  # The change read so far, "  * " and its words, wrapped to 79 columns.
  function flush_item(    words, n, i, line, fresh) {
    if (text == "") return
    n = split(text, words, " ")
    line = "  *"
    fresh = 1
    for (i = 1; i <= n; i++) {
      if (!fresh && length(line) + 1 + length(words[i]) > 79) {
        print line
        line = "   "
      }
      line = line " " words[i]
      fresh = 0
    }
    print line
    text = ""
    items++
  }
  /^[0-9][^ ]* \(.*\)$/ {
    close_entry()
    heading = $0
    when = $2
    gsub(/[()]/, "", when)
    if (when == "unreleased") {
      entry = version; distribution = "UNRELEASED"; date = now
    } else {
      entry = $1; distribution = "unstable"; date = rfc2822(when)
    }
    if (entries) print ""
    printf "%s (%s) %s; urgency=medium\n\n", package, entry, distribution
    open = 1; entries++; items = 0
    next
  }
  open && /^- / { flush_item(); text = substr($0, 3); next }
  # A change that goes on over more lines.
  open && /^ +[^ ]/ && text != "" { text = text " " $0; next }
  open { flush_item() }
  END {
    if (failed) exit 1
    close_entry()
    if (!entries) {
      print "NEWS: no release heading such as \"1.1 (unreleased)\"" > "/dev/stderr"
      exit 1
    }
  }
' "$news"

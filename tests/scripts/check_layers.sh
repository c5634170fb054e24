#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check against small trees of its own: each case is one file with one include, in
# a git repository of its own, and the check must pass or fail as the case says.
#   check_layers.sh CHECK_SCRIPT
set -uo pipefail
check=${1:?usage: $0 CHECK_SCRIPT}

work=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# expect (pass|fail), the file, the line it holds.
while IFS='|' read -r expect file line; do
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" > "$tree/$file"
  git -C "$tree" init -q && git -C "$tree" add -A
  if "$check" "$tree" > /dev/null 2> "$work/said"; then got=pass; else got=fail; fi
  if [ "$got" != "$expect" ]; then
    echo "FAIL: $file with '$line': the check gave $got, expected $expect" >&2
    cat "$work/said" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
pass|ui/main_window/main_window.cpp|#include "scan/change_scan.h"
pass|core/watch_list.cpp|#include "services/watching/batch_stat.h"
pass|services/launches/launch_log.cpp|#include "platform/files/make_directories.h"
pass|services/instance/instance_server.cpp|#include "services/launches/launch_records.h"
pass|platform/testing/shell_test_seam.cpp|#include "services/launches/launch_store.h"
pass|services/watching/mount_kinds.cpp|#include <sys/stat.h>
pass|platform/window/timers.cpp|#include <QTimer>
pass|tests/ui/main_window/main_window_test.cpp|#include "platform/testing/test_seam.h"
fail|scan/change_scan.cpp|#include "ui/main_window/main_window.h"
fail|core/watch_list.cpp|#include "store/listed_files.h"
fail|platform/shell/shell_execute.cpp|#include "services/launches/launch_tracking.h"
fail|services/watching/batch_stat.cpp|#include "services/launches/launch_records.h"
fail|services/memory/free_heap_pages.cpp|#include "platform/testing/test_seam.h"
fail|ui/main.cpp|#include "platform/testing/test_platform.h"
fail|core/file_stamp.cpp|#include <sys/stat.h>
fail|scan/scan_timer.cpp|#include <QTimer>
CASES

if [ "$failures" -gt 0 ]; then
  echo "layer check cases: $failures wrong" >&2
  exit 1
fi
echo "layer check cases: every case as expected"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program's binary holds a function of the test-hook library
# (platform/testing/), which only the tests and benchmarks may link. The names checked are
# those the tests call the seam by, and every function the built library defines outside an
# anonymous namespace.
#
# Usage: scripts/check-no-test-hooks.sh BUILD_DIR   (for example build/test)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR}
program=$build/ui/ondrel
library=$build/platform/libondrel_platform_testing.a

if [ ! -x "$program" ]; then
  echo "test-hook check: no program at $program; build it first" >&2
  exit 2
fi

names=(
  ResetTestPlatform
  ScriptMessageBoxAnswers PendingMessageBoxAnswers MessageBoxesShown MessageBoxIsOpen BeepsMade
  FireTimer TimerPeriodOf RunUntilIdle
  MenuBarOf MenuItemText MenuItemChecked ChooseMenuItem
  WaitCursorShowing CaptureHolder WidgetOfWindow ClientWidgetOfWindow HandleNumberOf
  WhenNextDialogOpens PendingDialogActions TypeDlgItemText ClickDlgItem ChooseDlgComboItem
  PressDialogKey FocusedDlgItem DlgItemPlace DlgItemShowsWholeText DialogClientPlace
  DialogUnitsBase DialogPaintCount
  DrawnPixel
  ScriptOpenDialogAnswers OpenDialogRequestsMade
  DropFilesOn DropUrlsOn DropTextOn OpenDropHandles
  HelpRequestsMade CurrentHelpView TypeHelpSearchText ShowChosenHelpKeyword
  LastLaunchRequest RecordLaunches
)
if [ -f "$library" ]; then
  # "0000000000000049 T TimerPeriodOf(WindowRecord*, unsigned short)" gives TimerPeriodOf.
  while IFS= read -r name; do
    names+=("$name")
  done < <(nm -C --defined-only "$library" 2>/dev/null |
    awk '$2 == "T" { $1 = ""; $2 = ""; print substr($0, 3) }' |
    grep -v 'anonymous namespace' |
    sed -E 's/(\[abi:[^]]*\])?\(.*//' | sort -u)
fi

symbols=$(nm -C "$program" 2>/dev/null || true)
if [ -z "$symbols" ]; then
  echo "test-hook check: $program has no symbol table to look at (stripped?)" >&2
  exit 2
fi

mapfile -t names < <(printf '%s\n' "${names[@]}" | sort -u)
pattern=$(IFS='|'; echo "${names[*]}")
# A function's demangled name stands at the start of the symbol or after a blank, and is
# followed by its parameter list (or by an ABI tag, then the list).
found=$(grep -E "(^| )($pattern)(\[abi:[^]]*\])?\(" <<<"$symbols" || true)
if [ -n "$found" ]; then
  echo "test-hook check: $program holds test hooks:" >&2
  echo "$found" >&2
  exit 1
fi
echo "test-hook check: $program holds none of the ${#names[@]} test-hook names"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One watcher per profile, and the command line that manages it, from the outside: a desktop
# start (--window) over a copy without a window takes the watching over, one launch per change,
# and starts the user unit again when it ends (a stand-in systemctl records what it was asked);
# --show over a copy without a window gives a window; --list, --remove and --quit against a
# running copy and with none; `ondrel FILE` of a listed path adds nothing; a plain second start
# says that both copies watch.
#   one_watcher.sh <ondrel program> <recorder program>
set -euo pipefail
ondrel=$1
recorder=$2
source "$(dirname "$0")/support.sh"
STEP_DEADLINE=15  # from a request until its effect shows

listed_count() { sed -n 's/^[0-9]*=//p' "$profile" | grep -cxF "$1" || true; }
# Runs a command; its exit code must be the expected one. Its standard output is in $out, its
# standard error in $said.
expect_exit() {
  local expected=$1 status=0
  shift
  out=$("$@" 2> "$work/said") || status=$?
  said=$(cat "$work/said")
  [ "$status" -eq "$expected" ] || fail "'$*' ended with $status, not $expected: $said"
}
ended() { ! alive "$1"; }
# The exit code of a program that has ended.
exit_code_of() {
  local status=0
  wait "$1" || status=$?
  echo "$status"
}
window_on_screen() { xwininfo -root -tree 2>/dev/null | grep -q '"Ondrel'; }

# A stand-in for systemctl: records its arguments; the unit is active.
mkdir "$work/bin"
cat > "$work/bin/systemctl" <<STANDIN
#!/bin/sh
echo "\$*" >> "$work/systemctl.log"
exit 0
STANDIN
chmod +x "$work/bin/systemctl"
export PATH="$work/bin:$PATH"
asked_systemctl() { grep -qxF -- "$1" "$work/systemctl.log" 2>/dev/null; }

start_virtual_display
watched="$files/watched.dat"
dup="$files/twice.dat"
make_file "$watched" "2026-01-01 10:00:00"
make_file "$dup" "2026-01-01 10:00:00"
write_profile "$watched" "$dup"
# A second entry of one path, as a second drop of it leaves.
sed -i "s|^1=$dup\$|1=$dup\n2=$dup|" "$profile"

# --- With no copy running, every verb says so with one line and exit 1.
for verb in --list --quit "--remove $watched"; do
  # shellcheck disable=SC2086
  expect_exit 1 "$ondrel" $verb
  [ "$said" = "ondrel: no copy of Ondrel runs on $profile" ] ||
    fail "'$verb' with no copy running said: $said"
done
expect_exit 1 "$ondrel" --show

# --- A headless copy, then a desktop start: the headless copy hands over and ends with 0, the
# window copy watches alone, one launch per change.
start_copy headless "$ondrel" --headless
headless=$started
# The desktop start asks the headless copy to hand over, and then watches itself.
start_copy window "$ondrel" --window
windowed=$started
wait_for "$STEP_DEADLINE" "the headless copy's end" ended "$headless"
[ "$(exit_code_of "$headless")" -eq 0 ] || fail "the headless copy did not end with 0"
grep -q "ondrel: handed over to a copy with a window" "$work/headless.out" ||
  fail "the headless copy did not say it handed over"
asked_systemctl "--user is-active --quiet ondrel.service" ||
  fail "the headless copy did not ask whether the unit runs"
wait_for "$START_DEADLINE" "the window on screen" window_on_screen
expect_exit 0 "$ondrel" --show
touch -d "2026-01-01 11:00:00 UTC" "$watched"
expect_launches 1

# --- `ondrel FILE` of a listed path adds nothing; of a missing one it says when it launches.
expect_exit 0 "$ondrel" "$watched"
[ "$said" = "ondrel: $watched is already watched" ] || fail "a listed path said: $said"
missing="$files/later.dat"
expect_exit 0 "$ondrel" "$missing"
case $said in *"$missing does not exist yet"*"when it appears"*) ;;
  *) fail "a missing path said: $said" ;; esac
wait_for "$STEP_DEADLINE" "the missing file listed" test "$(listed_count "$missing")" -eq 1
[ "$(listed_count "$watched")" -eq 1 ] || fail "the listed path was added again"

# --- --list: one tab-separated line per entry, no header when not on a terminal; a tab in a
# path is escaped.
tabbed="$files/tab	name.dat"
make_file "$tabbed" "2026-01-01 10:00:00"
expect_exit 0 "$ondrel" "$tabbed"
listed_tabbed() { "$ondrel" --list 2>/dev/null | grep -qF "$files/tab\\tname.dat"; }
wait_for "$STEP_DEADLINE" "the tabbed path in --list" listed_tabbed
expect_exit 0 "$ondrel" --list
[ "$(printf '%s\n' "$out" | wc -l)" -eq 5 ] || fail "--list gave: $out"
has_line() {  # path stamp state-pattern launch-pattern
  awk -F '\t' -v p="$1" -v s="$2" -v t="$3" -v l="$4" \
    '$1 == p && $2 == s && $3 ~ t && $4 ~ l { found = 1 } END { exit !found }' <<< "$out"
}
has_line "$watched" "01/01/2026 11:00:00" '^every 1 s, last looked at [0-9:]*$' '^started ' ||
  fail "the watched file's line is not as expected: $out"
has_line "$missing" - '^missing, every 1 s, ' '^not launched since Ondrel started$' ||
  fail "the missing file's line is not as expected: $out"
awk -F '\t' 'NF != 4 { exit 1 }' <<< "$out" || fail "a line of --list has not four fields: $out"
# On a terminal the header comes first.
on_terminal=$(script -qec "'$ondrel' --list" /dev/null | tr -d '\r')
[ "$(head -n 1 <<< "$on_terminal")" = "$(printf 'PATH\tSTAMP\tSTATE\tLAST LAUNCH')" ] &&
  [ "$(wc -l <<< "$on_terminal")" -eq 6 ] || fail "--list on a terminal gave: $on_terminal"

# --- --remove: both entries of a path that two share go, and the other entries stay.
expect_exit 0 "$ondrel" --remove "$dup" "$missing"
[ -z "$said" ] || fail "--remove said: $said"
[ "$(listed_count "$dup")" -eq 0 ] && [ "$(listed_count "$missing")" -eq 0 ] ||
  fail "--remove left entries of its paths"
[ "$(listed_count "$watched")" -eq 1 ] || fail "--remove took another entry too"
expect_exit 1 "$ondrel" --remove "$files/never.dat"
[ "$said" = "ondrel: $files/never.dat is not watched" ] || fail "an unwatched path said: $said"

# --- --quit ends the window copy as Exit does; it starts the unit again, and says so.
expect_exit 0 "$ondrel" --quit
wait_for "$EXIT_DEADLINE" "the window copy's end" ended "$windowed"
asked_systemctl "--user start ondrel.service" || fail "the unit was not started again"
grep -q "ondrel: started ondrel.service again" "$work/window.out" ||
  fail "the window copy did not say it started the unit again"
expect_exit 1 "$ondrel" --list

# --- --show with a headless copy gives a window.
rm -f "$work/systemctl.log"
start_copy headless-again "$ondrel" --headless
headless=$started
start_copy show "$ondrel" --show
shown=$started
wait_for "$STEP_DEADLINE" "the headless copy's end after --show" ended "$headless"
wait_for "$START_DEADLINE" "the window after --show" window_on_screen
expect_exit 0 "$ondrel" --show

# --- A plain second start watches too, and says so once.
start_copy second "$ondrel"
second=$started
[ "$(grep -c "another copy of Ondrel watches the same profile" "$work/second.out")" -eq 1 ] ||
  fail "the plain second start did not say once that both watch"
stop TERM "$second"
expect_exit 0 "$ondrel" --quit
wait_for "$EXIT_DEADLINE" "the --show copy's end" ended "$shown"
asked_systemctl "--user start ondrel.service" || fail "the unit was not started again"

# --- With no copy running, `ondrel FILE` of a listed path starts one that adds nothing; a
# missing one is added and said to be launched when it appears.
start_copy listed "$ondrel" "$watched" "$missing"
said_watched() { grep -qxF "ondrel: $watched is already watched" "$work/listed.out"; }
wait_for "$STEP_DEADLINE" "the start with a listed path saying so" said_watched
wait_for "$STEP_DEADLINE" "the missing file listed again" test "$(listed_count "$missing")" -eq 1
grep -qF "ondrel: $missing does not exist yet" "$work/listed.out" ||
  fail "the start with a missing path did not say so"
[ "$(listed_count "$watched")" -eq 1 ] || fail "the start with a listed path added it again"
expect_exit 0 "$ondrel" --quit
echo "one_watcher: passed"

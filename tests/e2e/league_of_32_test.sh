#!/usr/bin/env bash
# A shipped season of 32 teams, played as a user would: its folder made from the
# project's data (as `make run SEASON=2010` makes it), the 16-row score form, all
# 16 games of week 1 typed and stored, and the season file holding all 32 teams'
# points when the program starts again.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
facts=$E2E_SRC/data/seasons/2010
for file in "$facts/2010.da1" "$facts/2010.da2" "$facts/2010.league" "$E2E_SRC/data/SCORES16.BSV"; do
  [ -f "$file" ] || e2e_skip "$file is missing"
  cp "$file" "$E2E_SEASON/"
done
e2e_start_shell xterm-256color

e2e_start_program
e2e_to_main_menu
e2e_expect "2010 SEASON"
e2e_keys M-e
e2e_wait_for_row 3 "2010 SEASON  WEEK 1"
e2e_wait_for_row 22 "KANSAS CTY"
# Every game: the visitor scores 10, the host 17 (two digits move on by themselves).
for _ in $(seq 16); do e2e_keys 1 0 1 7; done
e2e_wait_until "17 in the last host box" e2e_cells_are 22 42 "17"
e2e_keys M-s
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for "SCORES ARE UPDATED THROUGH WEEK 1"
e2e_leave_program

# The season file: week 1 entered, every team's week-1 points 10 or 17.
da1=$E2E_SEASON/2010.da1
[ "$(awk 'NR == 1 { gsub(/[ \r]/, ""); print }' "$da1")" = 1 ] || e2e_fail "the last week with results is not 1"
points=$(awk -F, 'NR > 4 { gsub(/ /, "", $2); print $2 }' "$da1" | sort | uniq -c | awk '{ print $2 "x" $1 }' | tr '\n' ' ')
[ "$points" = "10x16 17x16 " ] || e2e_fail "week 1's points per team: $points"
e2e_start_program
e2e_to_main_menu
e2e_expect "PRESS ALT-E TO ENTER SCORES FOR WEEK 2"
e2e_leave_program
e2e_expect_restored
echo "ok"

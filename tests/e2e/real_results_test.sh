#!/usr/bin/env bash
# Week 1 of 1992 entered from the season folder's results.csv: Alt-R fills the boxes
# with the real scores, Alt-S stores them, and the season file then holds every
# team's real week-1 points. Ctrl-R fills the boxes as Alt-R does.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
facts=$E2E_SRC/data/seasons/1992
[ -f "$facts/results.csv" ] || e2e_skip "$facts/results.csv is missing"
cp "$facts/results.csv" "$E2E_SEASON/"
e2e_start_shell xterm-256color

da1=$E2E_SEASON/1992.da1

# Week 1 of a season file (CR LF lines): the points of the team on the line that
# starts with its name.
week1_points() {
  awk -F, -v team="$2" '{ sub(/\r$/, "") } $1 == team { gsub(/ /, "", $2); print $2 }' "$1"
}
# Every team's name and real week-1 points (0 for a week off), from the facts.
real_week1_points() {
  awk -F, 'FNR == 1 { next }
           FILENAME ~ /teams/ { name[$1] = $2; points[$1] = 0; next }
           $1 == 1 { points[$2] = $4; points[$3] = $5 }
           END { for (t in name) print name[t] "," points[t] }' "$facts/teams.csv" "$facts/results.csv"
}

e2e_start_program
e2e_to_score_form
# Ctrl-R on the first row's host box: WASHINGTON at DALLAS 10-23 and SAN FRAN at NY
# GIANTS 31-14 stand in the boxes; Alt-Q leaves them unstored.
e2e_keys Tab C-r
e2e_wait_until "the real scores of row 8" e2e_boxes_are 8 "31" "14"
e2e_wait_for_cells 7 35 "10"
e2e_keys M-q
e2e_wait_for_row 1 "MAIN MENU"
cmp -s "$da1" "$E2E_SRC/data/1992.da1" || e2e_fail "Alt-Q after Ctrl-R changed 1992.da1"

e2e_keys M-e
e2e_wait_for_row 7 "WASHINGTON"
e2e_keys M-r
e2e_wait_until "the real scores of row 8" e2e_boxes_are 8 "31" "14"
e2e_wait_for_cells 7 42 "23"
e2e_keys M-s
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK 1 "
e2e_leave_program
e2e_expect_restored

[ "$(head -n 1 "$da1")" = $' 1 \r' ] || e2e_fail "line 1 of 1992.da1 is not LASTWEEK 1: $(head -n 1 "$da1" | cat -A)"
teams=0
while IFS=, read -r team points; do
  [ "$(week1_points "$da1" "$team")" = "$points" ] ||
    e2e_fail "$team has $(week1_points "$da1" "$team") points in week 1, not the real $points"
  teams=$((teams + 1))
done < <(real_week1_points)
[ "$teams" -eq 28 ] || e2e_fail "the facts name $teams teams, not 28"
echo "ok"

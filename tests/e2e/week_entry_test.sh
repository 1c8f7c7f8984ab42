#!/usr/bin/env bash
# A week's scores typed on the score form (two-digit scores, a single digit and
# Enter, Tab, the arrows) and stored with Alt-S: the strengths are updated, the
# menu moves on to the next week, and the season file holds the points and the
# new ratings when the program starts again. Alt-Q on the form writes nothing.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
e2e_start_shell xterm-256color

da1=$E2E_SEASON/1992.da1
shipped=$E2E_SRC/data/1992.da1

# Week 1 of a season file (CR LF lines): the points of the team on the line
# that starts with its name.
week1_points() {
  awk -F, -v team="$2" '{ sub(/\r$/, "") } $1 == team { gsub(/ /, "", $2); print $2 }' "$1"
}
# The rating of team N (line 2, the N-th field).
rating() { awk -F, -v n="$2" 'NR == 2 { sub(/\r$/, ""); gsub(/ /, "", $n); print $n }' "$1"; }

e2e_start_program
e2e_to_score_form

# Row 7, WASHINGTON at DALLAS: a single digit and Tab, then two digits, which move
# on by themselves: the upset 0-45.
e2e_keys 0 Tab 4 5
e2e_wait_for_boxes 7 " 0" "45"
# Row 8, SAN FRAN at NY GIANTS: two digits, then a single digit and Enter.
e2e_keys 4 5 0 Enter
e2e_wait_for_boxes 8 "45" " 0"
# Row 9, N. ORLEANS at PHILA: Right from the visitor box's second position.
e2e_keys 7 Right 1 0
e2e_wait_for_boxes 9 " 7" "10"
# Row 10, PHOENIX at TAMPA BAY.
e2e_keys 3 Tab 2 8
e2e_wait_for_boxes 10 " 3" "28"
# Row 11, DETROIT at CHICAGO, is left untouched with Down; row 12, MINNESOTA at
# GREEN BAY, typed, then corrected after Up: 2 over the 2 of 21, 4 over the 1.
e2e_keys Down 2 1 1 4
e2e_wait_for_boxes 12 "21" "14"
e2e_keys Up 2 4 Tab
e2e_wait_for_boxes 12 "24" "14"
e2e_wait_for_boxes 11 " 0" "  "

# Alt-S: the strengths are updated on a screen of their own, then the menu.
e2e_record_output
e2e_keys M-s
# (The blank before it already stands on the terminal, so it need not be sent again.)
e2e_wait_for_output "UPDATING STRENGTHS..."
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK 1 "
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 2"
e2e_leave_program
e2e_expect_restored

# The season file: 32 lines, each ended by CR LF, the week counted.
[ "$(wc -l <"$da1")" -eq 32 ] || e2e_fail "1992.da1 does not have 32 lines"
[ "$(LC_ALL=C grep -c $'\r$' "$da1")" -eq 32 ] || e2e_fail "a line of 1992.da1 does not end in CR LF"
[ "$(head -n 1 "$da1")" = $' 1 \r' ] || e2e_fail "line 1 of 1992.da1 is not LASTWEEK 1: $(head -n 1 "$da1" | cat -A)"

# The typed points, the untouched game as 0-0, teams off that week as 0.
while read -r team points; do
  team=${team//_/ }
  [ "$(week1_points "$da1" "$team")" = "$points" ] ||
    e2e_fail "$team has $(week1_points "$da1" "$team") points in week 1, not $points"
done <<'POINTS'
WASHINGTON 0
DALLAS 45
SAN_FRAN 45
NY_GIANTS 0
N._ORLEANS 7
PHILA 10
PHOENIX 3
TAMPA_BAY 28
DETROIT 0
CHICAGO 0
MINNESOTA 24
GREEN_BAY 14
MIAMI 0
POINTS

# The upsets moved the ratings, by the same step on both sides of a game; teams
# off that week (MIAMI 17, N. ENGLAND 18) keep theirs.
for game in "1 5" "14 2"; do
  read -r winner loser <<<"$game"
  gain=$(($(rating "$da1" "$winner") - $(rating "$shipped" "$winner")))
  loss=$(($(rating "$shipped" "$loser") - $(rating "$da1" "$loser")))
  [ "$gain" -gt 0 ] || e2e_fail "team $winner's rating did not rise after its upset win ($gain)"
  [ "$gain" -eq "$loss" ] || e2e_fail "team $winner gained $gain, team $loser lost $loss"
done
for team in 17 18; do
  [ "$(rating "$da1" "$team")" = "$(rating "$shipped" "$team")" ] || e2e_fail "team $team's rating changed in its week off"
done
# Lines 3 and 4 (home and visitor factors) are written as they were read.
[ "$(sed -n 3,4p "$da1")" = "$(sed -n 3,4p "$shipped")" ] || e2e_fail "the home or visitor factors changed"

# The next start reads the stored week.
e2e_start_program
e2e_to_main_menu
e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK 1 "
e2e_expect "PRESS ALT-E TO ENTER SCORES FOR WEEK 2"

# With one week entered, choice 3 shows its scores at once, and any key, an arrow
# too, goes back to the menu.
e2e_keys 3
e2e_wait_for_row 1 " SCORES FOR WEEK 1 - SEP 6 "
e2e_expect "WASHINGTON    0   45  DALLAS"
e2e_expect "MINNESOTA    24   14  GREEN BAY"
e2e_keys Right
e2e_wait_for_row 1 "MAIN MENU"

# Alt-Q after typing on the form of week 2 leaves the file byte for byte.
cp "$da1" "$E2E_TMP/after-week-1"
e2e_keys M-e
e2e_wait_for_row 3 "WEEK 2"
e2e_keys 3 5 1 Tab
e2e_wait_until "the typed boxes" e2e_boxes_are 7 "35" " 1"
e2e_keys M-q
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK 1 "
e2e_leave_program
cmp -s "$da1" "$E2E_TMP/after-week-1" || e2e_fail "Alt-Q changed 1992.da1"
echo "ok"

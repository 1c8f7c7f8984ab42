#!/usr/bin/env bash
# The Ctrl twins of the Alt keys on a real terminal: Ctrl-E opens the score form,
# Ctrl-S stores the typed week, Ctrl-Q leaves the form without storing, Ctrl-D ends
# the own picks. Each control byte must reach the program: Ctrl-S and Ctrl-Q are
# not taken as flow control, Ctrl-D is not an end of input.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
e2e_start_shell xterm-256color

da1=$E2E_SEASON/1992.da1

e2e_start_program
e2e_to_score_form C-e
# WASHINGTON at DALLAS 17-24, SAN FRAN at NY GIANTS 31-14; the rest untouched.
e2e_keys 1 7 2 4 3 1 1 4
e2e_wait_until "17 and 24 in the first row" e2e_boxes_are 7 "17" "24"
e2e_keys C-s
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK 1 "
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 2"
[ "$(head -n 1 "$da1")" = $' 1 \r' ] || e2e_fail "Ctrl-S did not store week 1: $(head -n 1 "$da1" | cat -A)"
grep -q '^WASHINGTON, 17 ,' "$da1" || e2e_fail "WASHINGTON's 17 points are not in 1992.da1"
grep -q '^NY GIANTS, 14 ,' "$da1" || e2e_fail "NY GIANTS' 14 points are not in 1992.da1"

# Ctrl-Q after typing on the form of week 2 writes nothing.
cp "$da1" "$E2E_TMP/after-week-1"
e2e_keys C-e
e2e_wait_for_row 3 "WEEK 2"
e2e_keys 3 5 1 Tab
e2e_wait_until "the typed boxes" e2e_boxes_are 7 "35" " 1"
e2e_keys C-q
e2e_wait_for_row 1 "MAIN MENU"
cmp -s "$da1" "$E2E_TMP/after-week-1" || e2e_fail "Ctrl-Q changed 1992.da1"

# Ctrl-D ends the own picks of week 5 with their data code.
e2e_keys 9
e2e_wait_for "ENTER THE WEEK NUMBER"
e2e_keys 5 Enter
e2e_wait_for "ALT-D = DONE"
e2e_keys C-d
e2e_wait_for "YOUR DATA CODE IS:"
e2e_keys x
e2e_wait_for_row 1 "MAIN MENU"
e2e_leave_program
e2e_expect_restored
echo "ok"

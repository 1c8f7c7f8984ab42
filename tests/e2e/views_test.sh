#!/usr/bin/env bash
# Every choice of the main menu on a season with two weeks entered: the week and
# team lists and their prompts, the pages and their arrow keys (with the wrap at
# either end), any other key back to the list, Enter alone back to the menu; the
# standings' two pages, the ratings, the own picks with their data code, and help.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
# 256 colours and no COLORTERM (lib.sh unsets it): the bar's green is entry 34.
e2e_start_shell xterm-256color

# Types a week on the score form and stores it; waits for the menu it leads to.
# Args: week, the row of the last game typed, its visitor and host boxes, keys.
enter_week() {
  local week=$1 row=$2 visitor=$3 host=$4
  shift 4
  e2e_keys M-e
  e2e_wait_for_row 3 "WEEK $week"
  e2e_keys "$@"
  e2e_wait_until "the typed scores of week $week" \
    eval "e2e_cells_are $row 35 '$visitor' && e2e_cells_are $row 42 '$host'"
  e2e_keys M-s
  e2e_wait_for_cells 19 23 " SCORES ARE UPDATED THROUGH WEEK $week "
  e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK $((week + 1))"
}

# A key at a page or list, then the screen it leads to (row 1 names it).
step() {
  e2e_keys "$1"
  e2e_wait_for_row 1 "$2"
}
# An answer typed at a prompt.
answer() {
  e2e_type "$1"
  e2e_keys Enter
}
back_to_menu() {
  e2e_keys Enter
  e2e_wait_for_row 1 "MAIN MENU"
}
wait_for_week_prompt() {
  e2e_wait_for_row 1 "$1"
  e2e_wait_for "ENTER THE WEEK NUMBER (1-$2)"
}
wait_for_team_prompt() {
  e2e_wait_for_row 1 "$1"
  e2e_wait_for "ENTER THE TEAM NUMBER (1-28)"
}

e2e_start_program
e2e_to_main_menu
# Week 1: WASHINGTON 0 at DALLAS 45, SAN FRAN 45 at NY GIANTS 0.
enter_week 1 8 "45" " 0" 0 Tab 4 5 4 5 0 Enter
# Week 2: DALLAS 17 at NY GIANTS 24, PHILA 31 at PHOENIX 0.
enter_week 2 8 "31" " 0" 1 7 2 4 3 1 0 Tab

# 1: the week schedule.
e2e_keys 1
wait_for_week_prompt "View A Week's Schedule" 17
answer 5
e2e_wait_for_row 1 " SCHEDULE FOR WEEK 5 - OCT 4, 1992 "
e2e_expect "DALLAS    AT    PHILA"
e2e_expect "USE THE ARROW KEYS TO CHANGE WEEKS"
step Right "SCHEDULE FOR WEEK 6 - "
step Down "SCHEDULE FOR WEEK 7 - "
step Up "SCHEDULE FOR WEEK 6 - "
step Left "SCHEDULE FOR WEEK 5 - "
step x "View A Week's Schedule"
answer 17
e2e_wait_for_row 1 "SCHEDULE FOR WEEK 17 - "
step Right "SCHEDULE FOR WEEK 1 - "
step Left "SCHEDULE FOR WEEK 17 - "
step F1 "View A Week's Schedule"
back_to_menu

# 2: the team schedule.
e2e_keys 2
wait_for_team_prompt "View A Team's Schedule"
answer 28
e2e_wait_for_row 1 " 1992 SCHEDULE FOR SEATTLE (28) "
e2e_expect "      9      NOV 1      ---------"
step Down "1992 SCHEDULE FOR DALLAS (1) "
step Up "1992 SCHEDULE FOR SEATTLE (28) "
step Left "1992 SCHEDULE FOR SAN DIEGO (27)"
e2e_keys x
wait_for_team_prompt "View A Team's Schedule"
back_to_menu

# 3: the week scores, which wrap at the last week entered.
e2e_keys 3
wait_for_week_prompt "View A Week's Scores" 2
answer 2
e2e_wait_for_row 1 " SCORES FOR WEEK 2 - SEP 13 "
e2e_expect "DALLAS       17   24  NY GIANTS"
step Right "SCORES FOR WEEK 1 - SEP 6"
e2e_expect "WASHINGTON    0   45  DALLAS"
step Left "SCORES FOR WEEK 2 - SEP 13"
step Left "SCORES FOR WEEK 1 - SEP 6"
step x "View A Week's Scores"
# A week not yet entered is refused, and any key shows the list again.
answer 5
e2e_wait_for_row 21 "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 2"
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
e2e_keys x
wait_for_week_prompt "View A Week's Scores" 2
back_to_menu

# 4: the team scores.
e2e_keys 4
wait_for_team_prompt "View A Team's Scores"
answer 1
e2e_wait_for_row 1 " SCORES FOR DALLAS (1) "
e2e_expect "  1    WASHINGTON    0   45  DALLAS"
e2e_expect "  2    DALLAS       17   24  NY GIANTS"
step Up "SCORES FOR SEATTLE (28)"
step Down "SCORES FOR DALLAS (1)"
step Right "SCORES FOR NY GIANTS (2)"
e2e_expect "  1    SAN FRAN     45    0  NY GIANTS"
step x "View A Team's Scores"
back_to_menu

# 5: the standings, one page per conference, then the menu.
e2e_keys 5
e2e_wait_for_row 1 " NFC Conference Stats "
e2e_expect "EAST  DALLAS         1     1     0       45        0       17       24"
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
step x " AFC Conference Stats "
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
step x "MAIN MENU"

# 6, chosen with the bar: the ratings, then any key back.
e2e_wait_until "the bar on item 5" e2e_styled_row_shows 10 '48;5;34mBY DIVISION'
e2e_keys Down
e2e_wait_until "the bar on item 6" e2e_styled_row_shows 11 '48;5;34mBY COMPUTER RATING'
e2e_keys Enter
e2e_wait_for_row 1 " TEAM RATINGS After Week 2 "
e2e_expect "PRESS ANY KEY TO RETURN TO THE MENU"
e2e_row 6 | grep -q '^     1  [A-Z]' || e2e_fail "the ratings have no first place"
e2e_row 19 | grep -q '   28  [A-Z]' || e2e_fail "the ratings have no 28th place"
step x "MAIN MENU"

# 7: the week predictions; they stop at either end of the season.
e2e_keys 7
wait_for_week_prompt "View Predictions For A Certain Week" 17
answer 5
e2e_wait_for_row 1 " PREDICTIONS FOR WEEK 5, OCT 4 "
e2e_expect "* HOME TEAM"
step Right "PREDICTIONS FOR WEEK 6, OCT 11"
step Left "PREDICTIONS FOR WEEK 5, OCT 4"
step x "View Predictions For A Certain Week"
# A week already played asks first.
answer 1
e2e_wait_for "ACTUAL SCORES EXIST FOR WEEK # 1 - SEP 6"
e2e_wait_for "PREDICTIONS WILL REFLECT RATINGS AS OF WEEK 2"
e2e_wait_for "DO YOU WANT A PREDICTION ANYWAY?"
answer y
e2e_wait_for_row 1 "PREDICTIONS FOR WEEK 1, SEP 6"
step Left "View Predictions For A Certain Week"
answer 17
e2e_wait_for_row 1 "PREDICTIONS FOR WEEK 17, DEC 27"
step Right "View Predictions For A Certain Week"
back_to_menu

# 8: the team predictions.
e2e_keys 8
wait_for_team_prompt "View Predictions For A Certain Team"
answer 28
e2e_wait_for_row 1 " PREDICTIONS FOR SEATTLE (28) "
e2e_expect "WIN(S)"
e2e_expect "LOSS(ES)"
step Right "PREDICTIONS FOR DALLAS (1)"
step Left "PREDICTIONS FOR SEATTLE (28)"
step x "View Predictions For A Certain Team"
back_to_menu

# 9: own picks for week 3, Alt-D at once: every game a host pick.
e2e_keys 9
wait_for_week_prompt "Make Your Own Predictions" 17
answer 3
e2e_wait_for_row 1 " USER's PREDICTIONS "
e2e_wait_for_row 3 "WEEK 3"
e2e_wait_for "ALT-D = DONE"
e2e_keys M-d
e2e_wait_for_cells 6 60 "YOUR DATA CODE IS:"
e2e_wait_for_cells 8 66 "3-16383"
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
step x "MAIN MENU"
e2e_wait_until "the bar on item 9" e2e_styled_row_shows 15 '48;5;34mBY USER'

# Help, with F1 and with "?", and back with any key.
for key in F1 '?'; do
  e2e_keys "$key"
  e2e_wait_for "This is a football picks program."
  e2e_wait_for " PRESS ANY KEY TO LEAVE THIS SCREEN "
  step x "MAIN MENU"
  e2e_wait_until "the bar still on item 9" e2e_styled_row_shows 15 '48;5;34mBY USER'
done

e2e_leave_program
e2e_expect_restored
echo "ok"

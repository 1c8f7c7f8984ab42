#!/usr/bin/env bash
# Start, title screen, main menu, a declined and an accepted exit prompt; the
# thanks lines stay on the terminal and the shell works as before.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
# 256 colours and no COLORTERM (lib.sh unsets it): green is entry 34, blue 19.
e2e_start_shell xterm-256color

e2e_start_program
e2e_wait_for "T A L L Y P I C K  1.0"
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
[ "$(e2e_format '#{alternate_on}')" = "1" ] || e2e_fail "the program does not use the full screen"
e2e_to_main_menu

# The menu as drawn: title, hint, items, status and key lines.
e2e_wait_for_row 3 "F1 for HELP"
for text in "SCHEDULES    1. BY WEEK" "2. BY TEAM" "SCORES    3. BY WEEK" "STANDINGS    5. BY DIVISION" \
  "6. BY COMPUTER RATING" "PREDICTIONS    7. BY WEEK" "9. BY USER" \
  "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE"; do
  e2e_expect "$text"
done
e2e_row 1 | grep -q '^     TALLYPICK 1.0 .* MAIN MENU .*1992 SEASON$' || e2e_fail "row 1 is not the menu's header"
e2e_row 2 | grep -q '^ ▒▒▒▒▒▒▒▒▒▒' || e2e_fail "the separator bar is not shaded"
# Colours reach the terminal: blue background for the page, green for the highlight bar.
e2e_styled_row 1 | grep -q '48;5;19m' || e2e_fail "row 1 is not on blue"
e2e_styled_row 4 | grep -q '48;5;34mBY WEEK' || e2e_fail "the highlight bar is not green"

# The bar moves with the arrow keys.
e2e_keys Down
e2e_wait_until "the bar on item 2" e2e_styled_row_shows 5 '48;5;34mBY TEAM'

# Declining the exit prompt keeps the menu.
e2e_keys Escape
e2e_wait_for "EXIT? (Y/N)"
e2e_keys n
e2e_wait_gone "EXIT? (Y/N)"
e2e_wait_for_row 1 "MAIN MENU"

e2e_leave_program
e2e_wait_for_line " Thanks for trying out this program."
e2e_wait_for_line " Good luck against the computer!"
e2e_expect_restored
# The thanks lines are still there after the next command.
e2e_expect " Thanks for trying out this program."
echo "ok"

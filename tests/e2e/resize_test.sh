#!/usr/bin/env bash
# A window smaller than 80x25 shows a notice; keys pressed then are not passed on;
# at 80x25 again the screen is back as it was. Esc at the notice leaves.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
# 256 colours and no COLORTERM (lib.sh unsets it): the bar's green is entry 34.
e2e_start_shell xterm-256color

e2e_start_program
e2e_to_main_menu
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 24
e2e_wait_for "needs a window of at least 80x25"
e2e_expect "this one is 80x24"
e2e_expect "press Esc to leave"
# Not passed on: "6" would open the ratings screen.
e2e_keys 6
sleep 0.3
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for "PRESS 'ESC' TO EXIT"
e2e_expect_not "needs a window"
e2e_styled_row 4 | grep -q '48;5;34mBY WEEK' || e2e_fail "the menu did not come back as it was"

# A larger window shows the screen at the top left.
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 100 -y 30
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for_row 23 "PRESS 'ESC' TO EXIT"

# Esc at the notice ends the program cleanly.
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 60 -y 20
e2e_wait_for "this one is 60x20"
e2e_keys Escape
e2e_wait_exit 0
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_expect_restored

# Started in a small window: the notice first, the title screen once it is large enough.
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 79 -y 25
e2e_start_program
e2e_wait_for "this one is 79x25"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
e2e_to_main_menu
e2e_leave_program
e2e_expect_restored
echo "ok"

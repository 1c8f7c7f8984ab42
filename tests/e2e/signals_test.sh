#!/usr/bin/env bash
# Ctrl-C, SIGTERM and SIGHUP end the program with the terminal restored; Ctrl-Z
# stops it with the terminal restored, and fg brings the screen back.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_tools pgrep  # the program's process id, for kill
e2e_need_season
# 256 colours and no COLORTERM (lib.sh unsets it): the bar's green is entry 34.
e2e_start_shell xterm-256color

# Ctrl-C at the title screen.
e2e_start_program
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
e2e_keys C-c
e2e_wait_exit 130
e2e_expect_restored

# SIGTERM and SIGHUP at the main menu.
for signal in TERM:143 HUP:129; do
  e2e_start_program
  e2e_to_main_menu
  pid=$(e2e_program_pid)
  [ -n "$pid" ] || e2e_fail "cannot find the program's process"
  kill -s "${signal%%:*}" "$pid"
  e2e_wait_exit "${signal##*:}"
  e2e_expect_restored
done

# Ctrl-Z, then fg.
e2e_start_program
e2e_to_main_menu
e2e_keys Down
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_expect_restored
e2e_run "fg"
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for "PRESS 'ESC' TO EXIT"
e2e_styled_row 5 | grep -q '48;5;34mBY TEAM' || e2e_fail "after fg the bar is not where it was"
# The shell dropped the rest of the stopped command line: ask for the status here.
e2e_keys Escape
e2e_wait_for "EXIT? (Y/N)"
e2e_keys y
e2e_wait_for_line " Good luck against the computer!"
e2e_run "echo FG-EXIT=\$?"
e2e_wait_for "FG-EXIT=0"
e2e_expect_restored
echo "ok"

#!/usr/bin/env bash
# The program on terminals of different kinds: 256 and 8 colours, no colours,
# NO_COLOR, and a narrow (non-UTF-8) locale. Each draws the menu with its
# highlight bar visible, reads F1 and Esc, and leaves the terminal as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_terminfo xterm-256color xterm screen tmux-256color linux vt100
e2e_need_season

check_terminal() {
  local bar=$1 term=$2
  shift 2
  e2e_start_shell "$term" "$@"
  e2e_start_program
  e2e_to_main_menu
  e2e_row 1 | grep -q '^     TALLYPICK 1.0 .* MAIN MENU .*1992 SEASON$' || e2e_fail "$term $*: row 1 is not the header"
  # The highlight bar stands out: green background (entry 34 of 256 colours, or the
  # named green), or reverse video without colours.
  e2e_styled_row 4 | grep -q "${bar}BY WEEK" || e2e_fail "$term $*: the highlight bar does not stand out"
  # Every row holds printable text only: line drawing or Unicode, never stray bytes.
  if e2e_pane | LC_ALL=C grep -q '[[:cntrl:]]'; then e2e_fail "$term $*: control characters on the screen"; fi
  e2e_keys F1
  e2e_wait_for "This is a football picks program."
  e2e_keys x
  e2e_wait_for_row 1 "MAIN MENU"
  e2e_leave_program
  e2e_wait_for_line " Good luck against the computer!"
  e2e_expect_restored
  e2e_stop_shell
}

# lib.sh leaves COLORTERM unset: 256 colours are the 256-colour palette.
check_terminal '48;5;34m' xterm-256color
check_terminal '42m' xterm
check_terminal '42m' screen
check_terminal '48;5;34m' tmux-256color
check_terminal '42m' linux
check_terminal '7m' vt100
check_terminal '7m' xterm-256color NO_COLOR=1
check_terminal '48;5;34m' xterm-256color LANG=C

# The narrow locale draws the shade bar with the terminal's line drawing, not as
# UTF-8 bytes the locale cannot show.
e2e_start_shell xterm-256color LANG=C
e2e_start_program
e2e_to_main_menu
row=$(e2e_styled_row 2)
case "$row" in
  *▒*) e2e_fail "the narrow locale got UTF-8 shade characters" ;;
esac
printf '%s' "$row" | grep -q $'\x0e\|\x1b(0' || e2e_fail "the shade bar is not drawn with line drawing"
e2e_leave_program
echo "ok"

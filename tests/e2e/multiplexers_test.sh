#!/usr/bin/env bash
# The program inside a real GNU screen and a real tmux, each started in the test's
# window as from a terminal that says COLORTERM=truecolor or XTERM_VERSION: the
# colours come from the multiplexer's own TERM (the 256-colour palette for
# screen.xterm-256color and tmux-256color, 8 named colours for screen), never 24-bit
# colours, which GNU screen does not show. tmux's status line takes a row of the
# window: an 80x25 window leaves the program 80x24 unless the status line is off.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_tools screen
e2e_need_terminfo xterm-256color xterm screen screen.xterm-256color tmux-256color
e2e_need_season

SCREEN_SESSION="tallypick-e2e-$$"
INNER_SOCKET="tallypick-e2e-inner-$$"
# screen's sockets in the test's folder, its defaults without the user's .screenrc,
# and a hangup ends it rather than leaving it detached.
export SCREENDIR=$E2E_TMP/screen
mkdir -m 700 "$SCREENDIR"
printf 'startup_message off\nautodetach off\n' >"$E2E_TMP/screenrc"
cleanup() {
  screen -S "$SCREEN_SESSION" -X quit >/dev/null 2>&1
  tmux -L "$INNER_SOCKET" kill-server >/dev/null 2>&1
  e2e_cleanup
}
trap cleanup EXIT

# The look of the main menu's header (bright white on blue) and status line (light
# blue on blue) as the outer window shows them, and no 24-bit colour anywhere.
expect_menu_looks() {
  local what=$1 header=$2 status=$3 got
  got=$(e2e_style_at 1 6)
  [ "$got" = "$header" ] || e2e_fail "$what: the header is '$got', not '$header'"
  got=$(e2e_style_at 19 27)
  [ "$got" = "$status" ] || e2e_fail "$what: the status line is '$got', not '$status'"
  if e2e_style_at 0 | grep -q ';2;'; then e2e_fail "$what: 24-bit colours: $(e2e_style_at 0 | sort -u)"; fi
}

# The program in GNU screen, from a terminal of the TERM and settings given; the
# shell says SCREEN-DONE when screen has ended.
run_in_screen() {
  local term=$1
  shift
  e2e_start_shell "$term" "$@"
  e2e_run "screen -c '$E2E_TMP/screenrc' -S '$SCREEN_SESSION' '$E2E_BIN'; echo SCREEN-DONE"
  e2e_to_main_menu
}
leave_screen() {
  e2e_keys Escape
  e2e_wait_for "EXIT? (Y/N)"
  e2e_keys Y
  e2e_wait_for "SCREEN-DONE"
  e2e_stop_shell
}

# From xterm-256color: TERM is screen.xterm-256color, COLORTERM is the outer one's.
run_in_screen xterm-256color COLORTERM=truecolor
expect_menu_looks "GNU screen from xterm-256color" "fg=38;5;231 bg=48;5;19 bold=0 reverse=0" \
  "fg=38;5;63 bg=48;5;19 bold=0 reverse=0"
leave_screen

# From an xterm of TERM=xterm: TERM is screen, 8 colours, whatever XTERM_VERSION
# says; the status line takes light blue's stand-in, magenta.
run_in_screen xterm XTERM_VERSION='XTerm(379)' COLORTERM=truecolor
expect_menu_looks "GNU screen from xterm" "fg=37 bg=44 bold=1 reverse=0" "fg=35 bg=44 bold=0 reverse=0"
leave_screen

# tmux in the window, with its default TERM (tmux-256color) and its status line:
# the program gets 80x24 and asks for more.
e2e_start_shell xterm-256color COLORTERM=truecolor
e2e_run "tmux -L '$INNER_SOCKET' -f /dev/null new-session -c '$E2E_SEASON' '$E2E_BIN'; echo TMUX-DONE"
e2e_wait_for "this one is 80x24"
# With the status line off the whole window is the program's.
tmux -L "$INNER_SOCKET" set-option -g status off
e2e_to_main_menu
expect_menu_looks "tmux" "fg=38;5;231 bg=48;5;19 bold=0 reverse=0" "fg=38;5;63 bg=48;5;19 bold=0 reverse=0"
e2e_keys Escape
e2e_wait_for "EXIT? (Y/N)"
e2e_keys Y
e2e_wait_for "TMUX-DONE"
echo "ok"

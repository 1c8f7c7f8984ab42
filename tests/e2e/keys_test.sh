#!/usr/bin/env bash
# Keys as real terminals send them, byte for byte, under several terminal types:
# Alt as an 8-bit meta byte and as its UTF-8 form, Shift-Tab, both Backspace
# codes, Del, keys the score form has no use for (Home, End, PgUp, PgDn, Insert,
# keypad Enter), F1 in its different forms, and a lone Esc.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_terminfo xterm-256color screen linux
e2e_need_season

# Bytes sent to the program exactly as given (hex).
bytes() { e2e_keys -H "$@"; }
SHIFT_TAB="1b 5b 5a"
DEL="1b 5b 33 7e"
KEYPAD_ENTER="1b 4f 4d"
# Home, End, PgUp, PgDn and Insert in the forms xterm, screen, rxvt and the
# Linux console use.
UNUSED_KEYS=("1b 4f 48" "1b 5b 48" "1b 5b 31 7e" "1b 5b 37 7e" "1b 4f 46" "1b 5b 46" "1b 5b 34 7e"
  "1b 5b 38 7e" "1b 5b 35 7e" "1b 5b 36 7e" "1b 5b 32 7e" "1b 5b 31 3b 35 48" "1b 5b 35 3b 32 7e")

visitor_is() { e2e_cells_are "$1" 35 "$2"; }
host_is() { e2e_cells_are "$1" 42 "$2"; }
wait_for_visitor() { e2e_wait_until "'$2' in the visitor box of row $1" visitor_is "$1" "$2"; }
wait_for_host() { e2e_wait_until "'$2' in the host box of row $1" host_is "$1" "$2"; }

open_form() {
  bytes "$@"
  e2e_wait_for_row 3 "WEEK 1"
  e2e_wait_for_row 19 "KANSAS CTY"
}

# The score form of week 1 (13 games, the last on row 19), driven with the
# terminal's bytes; each step is checked by what the digits typed after it did.
form_keys() {
  local term=$1
  # 24 in the first visitor box, then Shift-Tab back from the host box: 3 goes
  # over the 2.
  e2e_keys 2 4
  wait_for_visitor 7 "24"
  bytes $SHIFT_TAB
  e2e_keys 3 Tab
  wait_for_visitor 7 "34"
  # Backspace as ^H from the host box goes to the visitor box of the row ...
  e2e_keys 7
  bytes 08
  e2e_keys 1
  # ... and as ^? from the first row's visitor box to the last row's host box.
  bytes 7f
  e2e_keys 9 9
  wait_for_host 19 "99"
  e2e_wait_until "14 and 7 in the first row" e2e_boxes_are 7 "14" " 7"
  # Del clears the digit under the cursor (the 1 of 14) and does not move it.
  bytes $DEL
  e2e_keys Tab
  wait_for_visitor 7 " 4"
  if [ "$term" = linux ]; then
    # The Linux console's Shift-Tab is Esc and Tab: back to the visitor box.
    bytes 1b 09
    e2e_keys 5 Tab
    wait_for_visitor 7 " 5"
  fi
  # Keys with no use here change nothing and leave nothing on the screen; the
  # digit after them lands in the box the cursor was in.
  local key
  for key in "${UNUSED_KEYS[@]}"; do bytes $key; done
  e2e_keys 8
  # Keypad Enter moves on as Enter does.
  bytes $KEYPAD_ENTER
  e2e_keys 6 Tab
  wait_for_host 7 " 8"
  wait_for_visitor 8 " 6"
  if e2e_pane | grep -q '[~[]'; then e2e_fail "$term: stray characters on the form"; fi
}

check_terminal() {
  local term=$1 utf8=yes
  shift
  case "$*" in *LANG=C*) utf8=no ;; esac
  e2e_start_shell "$term" "$@"
  e2e_start_program
  e2e_to_main_menu
  e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"

  # F1 as xterm and screen send it, as rxvt and old xterms do, as the Linux console does.
  local f1
  for f1 in "1b 4f 50" "1b 5b 31 31 7e" "1b 5b 5b 41"; do
    bytes $f1
    e2e_wait_for "This is a football picks program."
    e2e_keys x
    e2e_wait_for_row 1 "MAIN MENU"
  done

  # Keypad Enter at the menu runs the item under the bar; at the week prompt the
  # keys with no use there add nothing to the answer.
  bytes $KEYPAD_ENTER
  e2e_wait_for "ENTER THE WEEK NUMBER (1-17)"
  local key
  for key in "${UNUSED_KEYS[@]}"; do bytes $key; done
  e2e_keys 5
  e2e_wait_for_cells 19 54 "5"
  local typed
  typed=$(e2e_cells 19 54 10)
  typed=${typed%"${typed##*[! ]}"}
  [ "$typed" = "5" ] || e2e_fail "$term: the answer reads '$typed', not 5"
  if e2e_row 19 | grep -q '[~[]'; then e2e_fail "$term: stray characters at the prompt"; fi
  bytes $KEYPAD_ENTER
  e2e_wait_for_row 1 " SCHEDULE FOR WEEK 5 - "
  e2e_keys x
  e2e_wait_for "ENTER THE WEEK NUMBER (1-17)"
  e2e_keys Enter
  e2e_wait_for_row 1 "MAIN MENU"

  # Alt-E as the meta byte itself; Alt-Q likewise.
  open_form e5
  form_keys "$term"
  bytes f1
  e2e_wait_for_row 1 "MAIN MENU"
  # Alt-E and Alt-Q as the UTF-8 forms of their meta bytes (a terminal sends
  # those only in a UTF-8 locale).
  if [ "$utf8" = yes ]; then
    open_form c3 a5
    bytes c3 b1
    e2e_wait_for_row 1 "MAIN MENU"
  fi
  cmp -s "$E2E_SRC/data/1992.da1" "$E2E_SEASON/1992.da1" || e2e_fail "$term: leaving the form changed the season file"

  # A lone Esc is answered at once, without waiting for a key that might follow.
  local saved_timeout=$E2E_TIMEOUT
  E2E_TIMEOUT=1
  e2e_keys Escape
  e2e_wait_for "EXIT? (Y/N)"
  E2E_TIMEOUT=$saved_timeout
  e2e_keys n
  e2e_wait_gone "EXIT? (Y/N)"

  e2e_leave_program
  e2e_expect_restored
  e2e_stop_shell
}

check_terminal xterm-256color
check_terminal screen
check_terminal linux
# A narrow locale: the meta byte cannot start a character there.
check_terminal xterm-256color LANG=C
echo "ok"

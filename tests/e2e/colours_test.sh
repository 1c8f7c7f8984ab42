#!/usr/bin/env bash
# Colours as the terminal receives them: bright white on blue with a green
# highlight bar on a 16-colour terminal, bold and the base colour for the bright
# half on an 8-colour one, reverse video and no colour at all under NO_COLOR, and
# under a narrow locale only bytes that locale can show.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_terminfo xterm-256color xterm
e2e_need_season

look() { echo "fg=$1 bg=$2 bold=$3 reverse=$4"; }
expect_look() {
  local what=$1 row=$2 col=$3 want=$4 got
  got=$(e2e_style_at "$row" "$col")
  [ "$got" = "$want" ] || e2e_fail "$LABEL: $what (row $row, column $col) is '$got', not '$want'"
}
# A blank shows only its background, whatever foreground the terminal keeps for it.
expect_background() {
  local what=$1 row=$2 col=$3 want=$4 got
  got=$(e2e_style_at "$row" "$col")
  case "$got" in *" bg=$want "*) ;; *) e2e_fail "$LABEL: $what (row $row, column $col) is '$got', not on $want" ;; esac
}
# The main menu: normal text, the bar, the hint, the status and the Alt-E line.
expect_menu() {
  LABEL=$1
  expect_look "the header" 1 6 "$2"
  expect_look "the highlight bar" 4 41 "$3"
  expect_look "an item off the bar" 5 41 "$2"
  expect_look "'F1 for HELP'" 3 65 "$4"
  expect_look "the status line" 19 27 "$5"
  expect_look "the Alt-E line" 20 22 "$6"
}
to_help_and_back() {
  e2e_keys F1
  e2e_wait_for " PRESS ANY KEY TO LEAVE THIS SCREEN "
  expect_look "the help banner" 1 34 "$1"
  expect_look "the help text" 2 3 "$2"
  e2e_keys x
  e2e_wait_for_row 1 "MAIN MENU"
}
start() {
  e2e_start_shell "$@"
  e2e_record_output
  e2e_start_program
}
finish() {
  e2e_leave_program
  e2e_expect_restored
  e2e_stop_shell
}

# 16 colours: bright white (97) on blue (44), the bar on green (42).
start xterm-256color
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
# The title screen keeps the terminal's black where nothing is written.
LABEL="xterm-256color title"
expect_look "the title" 3 28 "$(look 97 44 0 0)"
expect_background "a blank beside the title" 3 10 40
e2e_to_main_menu
expect_menu xterm-256color "$(look 97 44 0 0)" "$(look 97 42 0 0)" "$(look 93 44 0 0)" \
  "$(look 94 44 0 0)" "$(look 32 44 0 0)"
# The bar moves: the old item goes back to blue.
e2e_keys Down
e2e_wait_for_style 5 41 "$(look 97 42 0 0)"
expect_look "the item the bar left" 4 41 "$(look 97 44 0 0)"
e2e_keys Up
e2e_wait_for_style 4 41 "$(look 97 42 0 0)"
to_help_and_back "$(look 97 42 0 0)" "$(look 97 44 0 0)"
# The score form: the image's frame, the week number in bright white on blue, and
# the boxes of the row week 1 does not need blanked in black.
e2e_keys M-e
e2e_wait_for_row 3 "WEEK 1"
e2e_wait_for_row 19 "KANSAS CTY"
LABEL="xterm-256color score form"
expect_look "the week number" 3 49 "$(look 97 44 0 0)"
expect_look "the frame" 7 21 "$(look 96 44 0 0)"
expect_look "a team name" 7 24 "$(look 97 44 0 0)"
expect_background "the unused row's boxes" 20 35 40
e2e_keys M-q
e2e_wait_for_row 1 "MAIN MENU"
finish

# 8 colours: the bright half as bold and its base colour.
start xterm
e2e_to_main_menu
expect_menu xterm "$(look 37 44 1 0)" "$(look 37 42 1 0)" "$(look 33 44 1 0)" \
  "$(look 34 44 1 0)" "$(look 32 44 0 0)"
to_help_and_back "$(look 37 42 1 0)" "$(look 37 44 1 0)"
finish

# NO_COLOR: the bar and the banners in reverse video, not one colour sent.
start xterm-256color NO_COLOR=1
e2e_to_main_menu
LABEL=NO_COLOR
expect_look "the highlight bar" 4 41 "$(look 39 49 0 1)"
expect_look "an item off the bar" 5 41 "$(look 39 49 0 0)"
to_help_and_back "$(look 39 49 0 1)" "$(look 39 49 0 0)"
e2e_keys M-e
e2e_wait_for_row 3 "WEEK 1"
e2e_style_at 0 | grep -v -q 'fg=39 bg=49' && e2e_fail "NO_COLOR: colours on the score form: $(e2e_style_at 0 | sort -u)"
e2e_keys M-q
e2e_wait_for_row 1 "MAIN MENU"
if LC_ALL=C grep -aqE $'\e\\[([0-9]*;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9]*)*m' "$E2E_TMP/output"; then
  e2e_fail "NO_COLOR: the program sent colours"
fi
finish

# A narrow locale: line drawing or plain ASCII, never UTF-8 bytes, on every screen
# with bars and frames: the title, the menu, help and the score form.
start xterm-256color LANG=C LC_ALL=C
e2e_to_main_menu
bar=$(e2e_row 2)
case "$bar" in
  " "aaaaaaaaaa*) e2e_styled_row 2 | grep -q $'\x0e\\|\e(0' || e2e_fail "narrow locale: the bar is letters, not line drawing" ;;
  *) printf '%s' "$bar" | grep -qE '^ ([[:punct:]])\1{77}$' || e2e_fail "narrow locale: the bar is '$bar'" ;;
esac
e2e_keys F1
e2e_wait_for " PRESS ANY KEY TO LEAVE THIS SCREEN "
e2e_keys x
e2e_wait_for_row 1 "MAIN MENU"
e2e_keys M-e
e2e_wait_for_row 3 "WEEK 1"
e2e_wait_for_row 7 "WASHINGTON"
if e2e_pane | LC_ALL=C grep -q $'[\x80-\xff]'; then e2e_fail "narrow locale: characters beyond ASCII on the form"; fi
e2e_keys M-q
e2e_wait_for_row 1 "MAIN MENU"
if LC_ALL=C grep -aq $'[\x80-\xff]' "$E2E_TMP/output"; then
  e2e_fail "narrow locale: the program sent bytes beyond ASCII: $(LC_ALL=C grep -ao $'[\x80-\xff]\\+' "$E2E_TMP/output" | head -n 3 | od -c | head -n 3)"
fi
finish
echo "ok"

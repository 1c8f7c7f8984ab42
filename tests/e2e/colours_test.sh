#!/usr/bin/env bash
# Colours as the terminal receives them, one run for each row of the table below:
# the PC's own colours as 256-colour entries or 24-bit values (never a named colour,
# which the user's palette changes), the terminal's 16 named colours, 8 named
# colours with bold for the bright half, and no colours at all (reverse and bold);
# the option, TALLYPICK_COLOURS, NO_COLOR, the terminal type, COLORTERM, xterm's and
# VTE's own variables and a multiplexer's choosing among them. Under a narrow locale
# only bytes that locale can show.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_terminfo xterm-256color xterm screen screen.xterm-256color tmux-256color
e2e_need_season

# The PC's colours as each mode sends them: 24-bit values, 256-colour entries, and
# the ANSI number of each of the eight base colours.
PC_RGB=("0;0;0" "0;0;170" "0;170;0" "0;170;170" "170;0;0" "170;0;170" "170;85;0" "170;170;170"
  "85;85;85" "85;85;255" "85;255;85" "85;255;255" "255;85;85" "255;85;255" "255;255;85" "255;255;255")
PC_256=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)
ANSI=(0 4 2 6 1 5 3 7)
# Each PC colour's stand-in in the named colours, where its own is the background's.
STAND_IN=(7 5 14 7 6 1 4 8 7 5 14 15 6 9 10 11)

# The look (as e2e_style_at prints it) of PC colour FG on BG in MODE: rgb, 256, 16,
# 8 (the bright half bold) or mono (bars reverse, hints and warnings bold). In 16
# and 8 colours no text is in its background's colour.
pc_look() {
  local mode=$1 fg=$2 bg=$3 bold=0 reverse=0 fg_param bg_param
  if { [ "$mode" = 16 ] && [ "$fg" = "$bg" ]; } || { [ "$mode" = 8 ] && [ $((fg % 8)) = "$bg" ]; }; then
    fg=${STAND_IN[fg]}
  fi
  case $mode in
    rgb) fg_param="38;2;${PC_RGB[fg]}" bg_param="48;2;${PC_RGB[bg]}" ;;
    256) fg_param="38;5;${PC_256[fg]}" bg_param="48;5;${PC_256[bg]}" ;;
    16) fg_param=$(((fg < 8 ? 30 : 90) + ANSI[fg % 8])) bg_param=$((40 + ANSI[bg])) ;;
    8) fg_param=$((30 + ANSI[fg % 8])) bg_param=$((40 + ANSI[bg])) bold=$((fg >= 8)) ;;
    mono)
      fg_param=39 bg_param=49
      [ "$bg" -gt 1 ] && reverse=1
      case $fg in 4 | 12 | 14) bold=1 ;; esac
      ;;
  esac
  echo "fg=$fg_param bg=$bg_param bold=$bold reverse=$reverse"
}
expect_look() {
  local what=$1 row=$2 col=$3 want got
  want=$(pc_look "$MODE" "$4" "$5")
  got=$(e2e_style_at "$row" "$col")
  [ "$got" = "$want" ] || e2e_fail "$LABEL: $what (row $row, column $col) is '$got', not '$want'"
}
# A blank shows only its background, whatever foreground the terminal keeps for it.
expect_background() {
  local what=$1 row=$2 col=$3 want got
  want=$(pc_look "$MODE" 15 "$4" | sed 's/.* bg=\([^ ]*\) .*/\1/')
  got=$(e2e_style_at "$row" "$col")
  case "$got" in *" bg=$want "*) ;; *) e2e_fail "$LABEL: $what (row $row, column $col) is '$got', not on $want" ;; esac
}
# Every SGR parameter the program sent that names one of the terminal's own colours
# (30-37, 40-47, 90-97, 100-107), the 256-colour and 24-bit forms left out.
named_colours_sent() {
  LC_ALL=C grep -ao $'\e\\[[0-9;]*m' "$E2E_TMP/output" |
    LC_ALL=C sed -E 's/^.\[//; s/m$//; s/(^|;)[34]8;5;[0-9]+/\1/g; s/(^|;)[34]8;2;[0-9]+;[0-9]+;[0-9]+/\1/g' |
    tr ';' '\n' | grep -E '^(3[0-7]|4[0-7]|9[0-7]|10[0-7])$'
}
finish() {
  e2e_leave_program
  e2e_expect_restored
  e2e_stop_shell
}

# One run: the title, the main menu with its bar moving, help, the score form.
check_colours() {
  LABEL=$1 MODE=$2
  local term=$3 arguments=$4
  shift 4
  e2e_start_shell "$term" "$@"
  e2e_record_output
  e2e_start_program "$arguments"
  e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
  expect_look "the title" 3 28 15 1
  expect_background "a blank beside the title" 3 10 0
  e2e_to_main_menu
  expect_look "the header" 1 6 15 1
  expect_look "the highlight bar" 4 41 15 2
  expect_look "an item off the bar" 5 41 15 1
  expect_look "'F1 for HELP'" 3 65 14 1
  expect_look "the status line" 19 27 9 1
  expect_look "the Alt-E line" 20 22 2 1
  # The bar moves: the old item goes back to blue.
  e2e_keys Down
  e2e_wait_for_style 5 41 "$(pc_look "$MODE" 15 2)"
  expect_look "the item the bar left" 4 41 15 1
  e2e_keys Up
  e2e_wait_for_style 4 41 "$(pc_look "$MODE" 15 2)"
  e2e_keys F1
  e2e_wait_for " PRESS ANY KEY TO LEAVE THIS SCREEN "
  expect_look "the help banner" 1 34 15 2
  expect_look "the help text" 2 3 15 1
  e2e_keys x
  e2e_wait_for_row 1 "MAIN MENU"
  # The score form: the image's frame, the week number in bright white on blue, and
  # the boxes of the row week 1 does not need blanked in black.
  e2e_keys M-e
  e2e_wait_for_row 3 "WEEK 1"
  e2e_wait_for_row 19 "KANSAS CTY"
  expect_look "the week number" 3 49 15 1
  expect_look "the frame" 7 21 11 1
  expect_look "a team name" 7 24 15 1
  expect_background "the unused row's boxes" 20 35 0
  if [ "$MODE" = mono ] && e2e_style_at 0 | grep -v -q 'fg=39 bg=49'; then
    e2e_fail "$LABEL: colours on the score form: $(e2e_style_at 0 | sort -u)"
  fi
  e2e_keys M-q
  e2e_wait_for_row 1 "MAIN MENU"
  case $MODE in
    rgb | 256)
      named=$(named_colours_sent | sort -u | tr '\n' ' ')
      [ -z "$named" ] || e2e_fail "$LABEL: the terminal's own colours were sent: $named"
      ;;
    mono)
      if LC_ALL=C grep -aqE $'\e\\[([0-9]*;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9]*)*m' "$E2E_TMP/output"; then
        e2e_fail "$LABEL: the program sent colours"
      fi
      ;;
  esac
  finish
}

#             what                                   mode  TERM            argument            settings
check_colours "256 colours"                          256   xterm-256color  ""
check_colours "COLORTERM=truecolor"                  rgb   xterm-256color  ""                  COLORTERM=truecolor
check_colours "COLORTERM=24bit"                      rgb   xterm-256color  ""                  COLORTERM=24bit
check_colours "--colours=terminal"                   16    xterm-256color  --colours=terminal  COLORTERM=truecolor
check_colours "8 colours"                            8     xterm           ""                  COLORTERM=truecolor
check_colours "--colours=exact on 8 colours"         256   xterm           --colours=exact     COLORTERM=truecolor
check_colours "TALLYPICK_COLOURS=exact"              256   xterm           ""                  TALLYPICK_COLOURS=exact
check_colours "NO_COLOR"                             mono  xterm-256color  ""                  NO_COLOR=1 COLORTERM=truecolor
check_colours "TALLYPICK_COLOURS=terminal, NO_COLOR" 16    xterm-256color  ""                  NO_COLOR=1 TALLYPICK_COLOURS=terminal
check_colours "--colours=mono, TALLYPICK_COLOURS"    mono  xterm-256color  --colours=mono      TALLYPICK_COLOURS=exact
check_colours "--colours=exact, NO_COLOR"            rgb   xterm-256color  --colours=exact     NO_COLOR=1 COLORTERM=truecolor
# Inside a multiplexer the outer terminal's COLORTERM and XTERM_VERSION say nothing.
check_colours "GNU screen, COLORTERM=truecolor"      256   screen.xterm-256color ""            COLORTERM=truecolor STY=4101.pts-2.vm
check_colours "tmux, COLORTERM=truecolor"            256   tmux-256color   ""                  COLORTERM=truecolor TMUX=/tmp/tmux-0/default,1,0
check_colours "TMUX set, TERM xterm-256color"        256   xterm-256color  ""                  COLORTERM=truecolor TMUX=/tmp/tmux-0/default,1,0
check_colours "GNU screen from an xterm"             8     screen          ""                  XTERM_VERSION='XTerm(379)' STY=4068..vm
# xterm and VTE's terminals say what they show where their TERM says less.
check_colours "xterm's TERM=xterm"                   rgb   xterm           ""                  XTERM_VERSION='XTerm(379)'
check_colours "an xterm before patch 331"            256   xterm           ""                  XTERM_VERSION='XTerm(330)'
check_colours "VTE 0.70 with TERM=xterm"             rgb   xterm           ""                  VTE_VERSION=7006
check_colours "--colours=terminal in an xterm"       8     xterm           --colours=terminal  XTERM_VERSION='XTerm(379)'

# A narrow locale: line drawing or plain ASCII, never UTF-8 bytes, on every screen
# with bars and frames: the title, the menu, help and the score form.
e2e_start_shell xterm-256color LANG=C LC_ALL=C
e2e_record_output
e2e_start_program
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

#!/usr/bin/env bash
# The score form on a real terminal: Alt-E opens it (Alt as Esc and a letter, or as
# the UTF-8 form of its meta byte), digits fill the boxes, the cursor blinks while
# no key comes, and Alt-Q leaves without storing anything.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
e2e_start_shell xterm-256color

e2e_start_program
e2e_to_main_menu
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"

# Alt-E as Esc followed by the letter.
e2e_keys M-e
e2e_wait_for_row 3 "WEEK 1"
e2e_keys 2 4 7 Tab
e2e_wait_for_row 7 "24"
e2e_row 7 | grep -q '24.* 7' || e2e_fail "the first game's boxes do not hold 24 and 7"

# The cursor, now in the second game's visitor box, blinks on its own.
cursor_shown() {
  local row
  row=$(e2e_row 8)
  [ "${row:34:1}" = "_" ]
}
e2e_wait_until "the cursor to blink" cursor_shown

# Alt-Q as the UTF-8 form of its meta byte (U+00F1): back to the menu, nothing stored.
e2e_keys -H c3 b1
e2e_wait_for_row 1 "MAIN MENU"
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"
cmp -s "$E2E_SRC/data/1992.da1" "$E2E_SEASON/1992.da1" || e2e_fail "Alt-Q changed the season file"

# Alt-E as the UTF-8 meta byte (U+00E5), then Esc and q together: Alt-Q.
e2e_keys -H c3 a5
e2e_wait_for_row 3 "WEEK 1"
e2e_keys -H 1b 71
e2e_wait_for_row 1 "MAIN MENU"

e2e_leave_program
e2e_expect_restored
echo "ok"

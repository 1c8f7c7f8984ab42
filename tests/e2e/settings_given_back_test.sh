#!/usr/bin/env bash
# The terminal's own settings are given back on every way out: xterm's "meta sends
# escape", set only once the terminal answers that it knows the mode and put back
# as it answered, and the window's size when the program's request grew it to 80x25
# (a resize within a second of the request). tmux neither answers the question nor
# honours the requests, so the test checks the bytes sent; it types the terminal's
# answer itself and resizes the window as a terminal honouring the request would.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_tools pgrep grep  # the program's process id, for kill
e2e_need_season
e2e_start_shell xterm-256color

# xterm-256color's smcup, then the question about "meta sends escape".
START=$'\e[?1049h\e[22;0;0t\e[?1036$p'

# The requests about the mode and the window size sent since the recording began,
# in order: "1036$p 8;25;80t 1036h ...".
settings_sent() {
  LC_ALL=C grep -aoE $'\e\\[(\\?1036(\\$p|[hlsr])|8;[0-9]+;[0-9]+t)' "$E2E_TMP/output" |
    cut -c3- | tr -d '?' | tr '\n' ' ' | sed 's/ $//'
}
settings_sent_match() { [[ $(settings_sent) =~ ^$1$ ]]; }
# Waits until the requests sent match the extended regular expression (the whole list).
expect_settings_sent() {
  local waited=0
  while ! settings_sent_match "$1"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "sent '$(settings_sent)', not /$1/"
  done
}
# The terminal's answer to the question about "meta sends escape".
answer_mode() { e2e_type $'\e[?1036;'"$1"'$y'; }
# Resizes the window as the user or the terminal would, and waits until the program's
# terminal has the size (tmux may pass a resize on only a moment later).
pty_size_is() { [ "$(stty -F "$(e2e_format '#{pane_tty}')" size)" = "$1" ]; }
resize() {
  tmux -L "$E2E_SOCKET" resize-window -t e2e -x "$1" -y "$2"
  e2e_wait_until "a window of $1x$2" pty_size_is "$2 $1"
}
# Grows the window to 80x25 as soon as the request for it has been sent (the COUNTth
# since the recording began, the first unless given), as a terminal honouring it
# does: the program takes a resize within a second of its request for its answer.
grow_as_asked() {
  local waited=0
  while [ "$(LC_ALL=C grep -ao $'\e\\[8;25;80t' "$E2E_TMP/output" | wc -l)" -lt "${1:-1}" ]; do
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -lt $((E2E_TIMEOUT * 50)) ] || e2e_fail "the program did not ask for 80x25"
  done
  resize 80 25
}

# The program started in an 80x24 window that its request grows, at the main menu,
# the mode answered as set (2); the bar moved to item 2 shows the answer was read.
start_with_all_to_give_back() {
  resize 80 24
  e2e_record_output
  e2e_start_program
  grow_as_asked
  e2e_to_main_menu
  answer_mode 2
  e2e_keys Down
  e2e_wait_until "the bar on item 2" e2e_styled_row_shows 5 '48;5;34mBY TEAM'
}

# A normal exit: without an answer, or with "not recognised" (kitty's 0), the mode
# is neither set nor given back; with 1 or 2 it is set then, and given back as said.
# The answer comes at the exit prompt, where a stray 'y' would end the program.
for case in "::" "0::" "1:1036h:1036h" "2:1036h:1036l"; do
  IFS=: read -r answer set given_back <<<"$case"
  e2e_record_output
  e2e_start_program
  e2e_to_main_menu
  e2e_output_shows "$START" || e2e_fail "the start did not send smcup and the question"
  e2e_keys Escape
  e2e_wait_for "EXIT? (Y/N)"
  if [ -n "$answer" ]; then answer_mode "$answer"; fi
  e2e_keys n
  e2e_wait_gone "EXIT? (Y/N)"
  e2e_wait_for_row 1 "MAIN MENU"
  expect_settings_sent "1036\\\$p${set:+ $set}"
  e2e_leave_program
  expect_settings_sent "1036\\\$p${set:+ $set}${given_back:+ $given_back}"
  e2e_expect_restored
done

# SIGTERM in a window grown by the request: the mode as answered, the size back.
start_with_all_to_give_back
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "cannot find the program's process"
kill -s TERM "$pid"
e2e_wait_exit 143
expect_settings_sent '1036\$p 8;25;80t 1036h 1036l 8;24;80t'
e2e_expect_restored

# The window resized by the user after the request is left alone.
resize 80 24
e2e_record_output
e2e_start_program
grow_as_asked
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
resize 100 30
e2e_to_main_menu
e2e_leave_program
expect_settings_sent '1036\$p 8;25;80t'
e2e_expect_restored

# A terminal that ignores the request (xterm, kitty): the user makes the window
# 80x25 by hand, longer than a second after it, and it stays so.
resize 80 24
e2e_record_output
e2e_start_program
e2e_wait_for "this one is 80x24"
expect_settings_sent '1036\$p 8;25;80t'
sleep 1.5
resize 80 25
e2e_to_main_menu
e2e_leave_program
expect_settings_sent '1036\$p 8;25;80t'
[ "$(stty -F "$(e2e_format '#{pane_tty}')" size)" = "25 80" ] || e2e_fail "the window is not 80x25"
e2e_expect_restored

# Esc at the notice of a window the request did not grow.
resize 80 24
e2e_record_output
e2e_start_program
e2e_wait_for "this one is 80x24"
e2e_keys Escape
e2e_wait_exit 0
expect_settings_sent '1036\$p 8;25;80t'
resize 80 25
e2e_expect_restored

# A missing season file ends the program through the same give-back.
mv "$E2E_SEASON/1992.da1" "$E2E_TMP/1992.da1"
resize 80 24
e2e_record_output
e2e_start_program
grow_as_asked
e2e_stopped_at_start
expect_settings_sent '1036\$p 8;25;80t 8;24;80t'
e2e_expect_restored
mv "$E2E_TMP/1992.da1" "$E2E_SEASON/1992.da1"

# Ctrl-Z gives everything back and fg takes it over afresh: the new question has
# no answer, so the mode is not set again, nor given back at the end.
start_with_all_to_give_back
e2e_keys C-z
e2e_wait_for "Stopped"
expect_settings_sent '1036\$p 8;25;80t 1036h 1036l 8;24;80t'
e2e_expect_restored
resize 80 24  # as the terminal would, asked for 80x24
e2e_run "fg"
grow_as_asked 2
e2e_wait_for_row 1 "MAIN MENU"
expect_settings_sent '1036\$p 8;25;80t 1036h 1036l 8;24;80t 1036\$p 8;25;80t'
# The shell dropped the rest of the stopped command line: ask for the status here.
e2e_keys Escape
e2e_wait_for "EXIT? (Y/N)"
e2e_keys y
e2e_wait_for_line " Good luck against the computer!"
expect_settings_sent '1036\$p 8;25;80t 1036h 1036l 8;24;80t 1036\$p 8;25;80t 8;24;80t'
e2e_run "echo FG-EXIT=\$?"
e2e_wait_for "FG-EXIT=0"
e2e_expect_restored
echo "ok"

#!/usr/bin/env bash
# Only one program runs in a season folder: a second copy there is refused with a
# message naming the folder; once the first has ended, the next starts.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
e2e_start_shell xterm-256color

e2e_start_program
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
# The second copy runs in a window of its own, on a terminal too.
tmux -L "$E2E_SOCKET" new-window -d -t e2e -c "$E2E_SEASON" \
  "'$E2E_BIN' 2>'$E2E_TMP/second.out'; echo \$? >'$E2E_TMP/second.status'"
for _ in $(seq 100); do [ -s "$E2E_TMP/second.status" ] && break; sleep 0.1; done
second=$(cat "$E2E_TMP/second.out" 2>/dev/null)
[ "$(cat "$E2E_TMP/second.status" 2>/dev/null)" = 1 ] || e2e_fail "the second copy did not end with status 1: $second"
echo "$second" | grep -q "already running in the folder $E2E_SEASON" ||
  e2e_fail "the second copy was not refused: $second"
[ -f "$E2E_SEASON/.tallypick.lock" ] || e2e_fail "no lock file"

e2e_to_main_menu
e2e_leave_program
# The lock file stays, and the lock went with the program.
[ -f "$E2E_SEASON/.tallypick.lock" ] || e2e_fail "the lock file was removed"
e2e_start_program
e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
e2e_to_main_menu
e2e_leave_program
echo "ok"

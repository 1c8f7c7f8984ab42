#!/usr/bin/env bash
# A season file that is missing stops the program with a message naming it, on a
# restored terminal.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
rm "$E2E_SEASON/1992.da1"
e2e_start_shell xterm-256color

e2e_start_program
e2e_stopped_at_start
e2e_pane | grep -q '^tallypick: .*1992\.da1' || e2e_fail "the message does not name 1992.da1"
e2e_expect_restored
echo "ok"

#!/usr/bin/env bash
# A season folder that cannot be written is a season to look at: the program starts,
# every screen works, Alt-E says the folder cannot be written, and nothing is written
# there. An unreadable season file stops the program with the system's reason. Root
# may write any folder, so as root the program runs as the user nobody here.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
runner=""
if [ "$(id -u)" = 0 ]; then
  e2e_need_tools setpriv
  runner="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$E2E_TMP"
  $runner test -x "$E2E_BIN" || e2e_skip "the user nobody cannot run $E2E_BIN"
fi
read_only=$E2E_TMP/read-only
unreadable=$E2E_TMP/unreadable
mkdir -p "$read_only" "$unreadable"
cp "$E2E_SEASON"/* "$read_only/"
cp "$E2E_SEASON"/* "$unreadable/"
chmod 444 "$read_only"/*
chmod 555 "$read_only"
chmod 000 "$unreadable/1992.da2"
[ -n "$runner" ] && chown -R 65534:65534 "$unreadable"
e2e_start_shell xterm-256color

# The read-only folder: shown, never written.
e2e_run "cd '$read_only'"
e2e_record_output
e2e_run "$runner '$E2E_BIN'; echo EXIT=\$?"
e2e_to_main_menu
e2e_keys M-e
e2e_wait_for_output "THIS SEASON'S FOLDER CANNOT BE WRITTEN"
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"
e2e_keys 1
e2e_wait_for "ENTER THE WEEK NUMBER (1-17)"
e2e_type "1"
e2e_keys Enter
e2e_wait_for "SCHEDULE FOR WEEK 1"
e2e_keys x Enter
e2e_wait_for_row 1 "MAIN MENU"
e2e_leave_program
[ ! -e "$read_only/.tallypick.lock" ] || e2e_fail "a lock file was made in the read-only folder"
for file in 1992.da1 1992.da2 SCORES.BSV; do
  cmp -s "$read_only/$file" "$E2E_SEASON/$file" || e2e_fail "$file changed"
done

# An unreadable file: its name and the system's reason, after the title screen.
e2e_run "cd '$unreadable'"
e2e_run "$runner '$E2E_BIN' 2>'$E2E_TMP/errors'; echo EXIT=\$?"
e2e_stopped_at_start
errors=$(cat "$E2E_TMP/errors")
[ "$errors" = "tallypick: ./1992.da2: Permission denied" ] || e2e_fail "an unreadable file: $errors"
echo "ok"

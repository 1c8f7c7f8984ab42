#!/usr/bin/env bash
# An installed program finds its shipped seasons beside its bin/: started in an empty
# folder it names the command that makes a season folder there, and that command
# works; started in the shipped season's own folder it only shows the season: Alt-E
# says the folder cannot be written, and nothing is written there.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
prefix=$E2E_TMP/prefix
mkdir -p "$prefix/bin" "$prefix/share/tallypick/seasons/1992" "$E2E_TMP/mine"
cp "$E2E_BIN" "$prefix/bin/tallypick"
cp "$E2E_SEASON"/* "$prefix/share/tallypick/seasons/1992/"
shipped=$prefix/share/tallypick/seasons/1992
E2E_BIN=$prefix/bin/tallypick
e2e_start_shell xterm-256color

# An empty folder: the hint's command makes it a season folder.
e2e_run "cd '$E2E_TMP/mine'"
e2e_start_program "2>'$E2E_TMP/errors'"
e2e_stopped_at_start
errors=$(cat "$E2E_TMP/errors")
mine=$(cd "$E2E_TMP/mine" && pwd -P)
[ "$(sed -n 1p <<<"$errors")" = "tallypick: ./1992.da1: File not found" ] || e2e_fail "first line: $errors"
want="tallypick: the season is read from the current folder ($mine); make it a season folder with: cp $shipped/* $mine"
[ "$(sed -n 2p <<<"$errors")" = "$want" ] || e2e_fail "the hint: $errors"
e2e_run "${want#*with: }"
e2e_start_program
e2e_to_main_menu
e2e_leave_program
cmp -s "$shipped/1992.da1" "$E2E_TMP/mine/1992.da1" || e2e_fail "the copy is not the shipped season"

# The shipped season itself: shown, never written.
e2e_run "cd '$shipped'"
e2e_record_output
e2e_start_program
e2e_to_main_menu
e2e_keys M-e
e2e_wait_for_output "THIS SEASON'S FOLDER CANNOT BE WRITTEN"
e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"
e2e_expect_not "ENTER FINAL SCORES"
# Every screen still works, the own picks included.
e2e_keys 9
e2e_wait_for "ENTER THE WEEK NUMBER (1-17)"
e2e_type "5"
e2e_keys Enter
e2e_wait_for "ALT-D = DONE"
e2e_keys M-d
e2e_wait_for "YOUR DATA CODE IS:"
e2e_keys x
e2e_wait_for_row 1 "MAIN MENU"
e2e_leave_program
e2e_expect_restored
[ ! -e "$shipped/.tallypick.lock" ] || e2e_fail "a lock file was made in the shipped season's folder"
[ "$(ls -A "$shipped" | sort | tr '\n' ' ')" = "1992.da1 1992.da2 SCORES.BSV " ] ||
  e2e_fail "the shipped folder holds: $(ls -A "$shipped")"
for file in 1992.da1 1992.da2 SCORES.BSV; do
  cmp -s "$shipped/$file" "$E2E_SEASON/$file" || e2e_fail "$file changed"
done
echo "ok"

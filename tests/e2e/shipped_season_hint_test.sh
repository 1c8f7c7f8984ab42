#!/usr/bin/env bash
# A missing season file: the message names the file, the folder the season is read
# from and, for a program in its build tree, how the project makes a season folder.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_season
rm "$E2E_SEASON/1992.da2"
e2e_start_shell xterm-256color

e2e_start_program "2>'$E2E_TMP/errors'"
e2e_stopped_at_start
folder=$(cd "$E2E_SEASON" && pwd -P)
errors=$(cat "$E2E_TMP/errors")
[ "$(sed -n 1p <<<"$errors")" = "tallypick: ./1992.da2: File not found" ] || e2e_fail "first line: $errors"
sed -n 2p <<<"$errors" | grep -qF "the season is read from the current folder ($folder)" ||
  e2e_fail "the folder is not named: $errors"
sed -n 2p <<<"$errors" | grep -qF '; in the project, `make run` makes a season folder from the shipped 1992 season' ||
  e2e_fail "the way to a season folder is not named: $errors"
[ "$(wc -l <<<"$errors")" -eq 2 ] || e2e_fail "more than two lines: $errors"
e2e_expect_restored

# Any other failure is its one line: the hint is for a missing file only.
cp "$E2E_SRC/data/1992.da2" "$E2E_SEASON/"
: >"$E2E_SEASON/1992.da1"
e2e_start_program "2>'$E2E_TMP/errors'"
e2e_stopped_at_start
errors=$(cat "$E2E_TMP/errors")
[ "$errors" = "tallypick: ./1992.da1: Input past end of file reading item 1 (the last week with results)" ] ||
  e2e_fail "an empty file: $errors"
rm "$E2E_SEASON/1992.da1"
mkdir "$E2E_SEASON/1992.da1"
e2e_start_program "2>'$E2E_TMP/errors'"
e2e_stopped_at_start
errors=$(cat "$E2E_TMP/errors")
[ "$errors" = "tallypick: ./1992.da1: Is a directory" ] || e2e_fail "a folder in the file's place: $errors"
e2e_expect_restored
echo "ok"

#!/usr/bin/env bash
# --help and --version answer without a terminal; anything else is refused, a bad
# colour word too; the program needs a terminal it can drive.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_terminfo xterm-256color dumb
# The caller's colour setting must not decide how the program answers.
unset TALLYPICK_COLOURS

# The version is the project's (CMake's project()), as ctest hands it over; the
# manual page made from it says the same.
[ -n "${E2E_VERSION:-}" ] && [ -n "${E2E_MANUAL:-}" ] || e2e_fail "E2E_VERSION and E2E_MANUAL are set by ctest"
out=$("$E2E_BIN" --version </dev/null 2>&1); status=$?
[ "$status" = 0 ] && [ "$out" = "tallypick $E2E_VERSION" ] || e2e_fail "--version: $status '$out'"
[ "$(sed -n 2p "$E2E_MANUAL")" = ".TH TALLYPICK 1 \"1992 season\" \"TallyPick $E2E_VERSION\" \"User Commands\"" ] ||
  e2e_fail "the manual page's heading: $(sed -n 2p "$E2E_MANUAL")"
! grep -q '@' "$E2E_MANUAL" || e2e_fail "the manual page keeps a name to fill in: $(grep '@' "$E2E_MANUAL")"
out=$("$E2E_BIN" --help </dev/null 2>/dev/null); status=$?
[ "$status" = 0 ] && echo "$out" | grep -q "usage: tallypick" || e2e_fail "--help: $status '$out'"
err=$("$E2E_BIN" --bogus </dev/null 2>&1 >/dev/null); status=$?
[ "$status" = 2 ] && echo "$err" | grep -q "usage: tallypick" || e2e_fail "bad argument: $status '$err'"
err=$("$E2E_BIN" one two </dev/null 2>&1 >/dev/null); status=$?
[ "$status" = 2 ] || e2e_fail "two arguments: $status '$err'"
err=$(cd "$E2E_SEASON" && "$E2E_BIN" </dev/null 2>&1); status=$?
[ "$status" = 1 ] && echo "$err" | grep -q "not a terminal" || e2e_fail "stdin not a terminal: $status '$err'"

# The colour words: a bad one, in the option or in TALLYPICK_COLOURS, is refused
# with the usage line (status 2) before anything else; a good one goes on to the
# terminal check; --help answers whatever the variable holds.
expect_run() {
  local want_status=$1 want=$2 err status
  shift 2
  err=$(cd "$E2E_SEASON" && env "$@" </dev/null 2>&1 >/dev/null); status=$?
  [ "$status" = "$want_status" ] && echo "$err" | grep -qF -- "$want" || e2e_fail "$*: $status '$err'"
}
expect_run 2 "tallypick: --colours takes exact, terminal or mono, not 'bogus'" "$E2E_BIN" --colours=bogus
expect_run 2 "usage: tallypick [--help | --version | --colours=exact|terminal|mono]" "$E2E_BIN" --colours=bogus
expect_run 2 "not ''" "$E2E_BIN" --colours=
expect_run 2 "unknown argument '--colours'" "$E2E_BIN" --colours
expect_run 2 "usage: tallypick" "$E2E_BIN" --colours=mono --help
expect_run 2 "tallypick: TALLYPICK_COLOURS takes exact, terminal or mono, not 'vivid'" TALLYPICK_COLOURS=vivid "$E2E_BIN"
expect_run 1 "not a terminal" TALLYPICK_COLOURS=vivid "$E2E_BIN" --colours=terminal
expect_run 1 "not a terminal" TALLYPICK_COLOURS= "$E2E_BIN"
for word in exact terminal mono; do
  expect_run 1 "not a terminal" "$E2E_BIN" --colours=$word
  expect_run 1 "not a terminal" TALLYPICK_COLOURS=$word "$E2E_BIN"
done
out=$(TALLYPICK_COLOURS=vivid "$E2E_BIN" --help </dev/null 2>/dev/null); status=$?
[ "$status" = 0 ] && echo "$out" | grep -q -- "--colours=exact" || e2e_fail "--help with a bad TALLYPICK_COLOURS: $status"

# In a terminal: stdout into a pipe, TERM unset, a terminal that cannot place the cursor.
e2e_start_shell xterm-256color
e2e_run "'$E2E_BIN' | cat; echo EXIT=\${PIPESTATUS[0]}"
e2e_wait_for "standard output is not a terminal"
e2e_wait_exit 1
e2e_run "printf '\\033[H\\033[2J'; env -u TERM '$E2E_BIN'; echo EXIT=\$?"
e2e_wait_for "TERM is not set"
e2e_wait_exit 1
e2e_run "printf '\\033[H\\033[2J'; TERM=dumb '$E2E_BIN'; echo EXIT=\$?"
e2e_wait_for "cannot place the cursor"
e2e_wait_exit 1
echo "ok"

#!/usr/bin/env bash
# Hostile and damaged files: a date in schedule.csv never becomes a path, so --build
# writes nothing anywhere outside its target; a season file or CSV that is a FIFO or
# a device is refused at once, never waited on or read without end, and the
# terminal comes back as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_need_tools timeout find
unset TALLYPICK_COLOURS

root=$E2E_TMP/root
mkdir -p "$root/facts" "$root/work"
cp "$E2E_SRC"/data/seasons/1992/{teams,weeks,schedule}.csv "$root/facts/"
cd "$root/work" || e2e_fail "no folder $root/work"
everything() { (cd "$root" && find . | sort); }
# A run's status and its messages, the run cut short if it waits.
run() {
  timeout 20 "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null; status=$?
  err=$(cat "$E2E_TMP/err")
}
# Short, one line, and nothing a terminal would act on.
expect_safe_message() {
  [ "$(wc -c <"$E2E_TMP/err")" -lt 300 ] || e2e_fail "$1: a message of $(wc -c <"$E2E_TMP/err") bytes"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || e2e_fail "$1: not one line: $err"
  ! LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$E2E_TMP/err") || e2e_fail "$1: a control byte in: $err"
}

# Paths at the root that a date taken as a path once made.
for made in /tmp.da1 /tmp.da2; do
  [ ! -e "$made" ] || e2e_skip "$made is already there: it could not tell this test's doing"
done
before=$(everything)
for date in '../..-09-06' '/tmp-09-06' '-992-09-06' '..' '1992-02-30' "$(printf '\033]0;owned\a\033[2J')"; do
  awk -F, -v OFS=, -v date="$date" 'NR == 2 { $2 = date } { print }' "$E2E_SRC/data/seasons/1992/schedule.csv" \
    >"$root/facts/schedule.csv"
  run "$E2E_BIN" --build ../facts
  [ "$status" = 1 ] || e2e_fail "the date '$date': status $status: $err"
  grep -qF -- "../facts/schedule.csv: line 2, column date: " <<<"$err" ||
    e2e_fail "the date '$date': the message does not name schedule.csv, its line and column: $err"
  expect_safe_message "the date '$date'"
  [ "$(everything)" = "$before" ] || e2e_fail "the date '$date' left: $(diff <(echo "$before") <(everything))"
  for made in /tmp.da1 /tmp.da2 "$E2E_TMP/..da1" "$E2E_TMP/..da2"; do
    [ ! -e "$made" ] || e2e_fail "the date '$date' made $made"
  done
done
cp "$E2E_SRC/data/seasons/1992/schedule.csv" "$root/facts/"

# What is not a regular file, in place of a CSV fact.
rm "$root/facts/weeks.csv"
mkfifo "$root/facts/weeks.csv"
run "$E2E_BIN" --build ../facts
[ "$status" = 1 ] || e2e_fail "a FIFO for weeks.csv: status $status (124: it waited): $err"
[ "$err" = "tallypick: ../facts/weeks.csv: not a regular file" ] || e2e_fail "a FIFO for weeks.csv: $err"
[ "$(everything)" = "$before" ] || e2e_fail "a FIFO for weeks.csv left: $(diff <(echo "$before") <(everything))"

# ...and of a season file, when the program starts.
e2e_need_season
e2e_start_shell xterm-256color
for file in 1992.da1 1992.da2; do
  mv "$E2E_SEASON/$file" "$E2E_TMP/$file"
  if [ "$file" = 1992.da1 ]; then mkfifo "$E2E_SEASON/$file"; else ln -s /dev/zero "$E2E_SEASON/$file"; fi
  e2e_start_program
  e2e_stopped_at_start
  e2e_shows "tallypick: ./$file: not a regular file" || e2e_fail "$file: no message that it is not a regular file"
  e2e_expect_restored
  rm "$E2E_SEASON/$file"
  mv "$E2E_TMP/$file" "$E2E_SEASON/$file"
done
echo "ok"

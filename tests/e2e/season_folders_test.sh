#!/usr/bin/env bash
# --new and --build make season folders without a terminal: what they make, how to
# start it, and every refusal with its status (2: the command line is wrong; 1: the
# folder cannot be made), nothing of a refused folder left on disk.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
unset TALLYPICK_COLOURS
work=$E2E_TMP/work
mkdir -p "$work"
cd "$work" || e2e_fail "no folder $work"

# The files of a folder, one a line, the hidden ones too.
listing() { (cd "$1" && ls -A | sort | tr '\n' ' '); }
# A run's status and what it said on each stream.
run() {
  out=$("$@" 2>"$E2E_TMP/err" </dev/null); status=$?
  err=$(cat "$E2E_TMP/err")
}
expect() {  # STATUS TEXT-ON-STDERR-OR-STDOUT WHAT
  [ "$status" = "$1" ] && printf '%s\n%s\n' "$out" "$err" | grep -qF -- "$2" || e2e_fail "$3: $status '$out' '$err'"
}
nothing_left() {  # the work folder holds only what it held: nothing made, nothing staged
  [ "$(listing "$work")" = "$1" ] || e2e_fail "$2 left '$(listing "$work")', not '$1'"
}

# --new YEAR: a folder named after the year, holding the season, form and results.
run "$E2E_BIN" --new 1992
expect 0 "start it with: cd 1992 && tallypick" "--new 1992"
[ "$(listing 1992)" = "1992.da1 1992.da2 SCORES.BSV results.csv " ] || e2e_fail "--new 1992 made $(listing 1992)"
cmp -s 1992/1992.da1 "$E2E_SRC/data/1992.da1" || e2e_fail "1992.da1 is not the shipped one"
run "$E2E_BIN" --new 2010 league-of-32 --through 3
expect 0 "made league-of-32 from the shipped 2010 season, weeks 1 to 3 entered" "--new 2010 --through 3"
[ "$(listing league-of-32)" = "2010.da1 2010.da2 2010.league SCORES16.BSV results.csv " ] ||
  e2e_fail "--new 2010 made $(listing league-of-32)"
[ "$(head -c 3 league-of-32/2010.da1)" = " 3 " ] || e2e_fail "2010.da1 is not through week 3: $(head -c 3 league-of-32/2010.da1)"
# A season of 26 teams and three playoff weeks, every week entered: the championship game is week 17.
run "$E2E_BIN" --new 1970 --through 17
expect 0 "made 1970 from the shipped 1970 season, weeks 1 to 17 entered" "--new 1970 --through 17"
[ "$(listing 1970)" = "1970.da1 1970.da2 1970.league SCORES.BSV results.csv " ] || e2e_fail "--new 1970 made $(listing 1970)"
[ "$(head -c 4 1970/1970.da1)" = " 17 " ] || e2e_fail "1970.da1 is not through week 17: $(head -c 4 1970/1970.da1)"
run "$E2E_BIN" --new 1970 more --through 18
expect 1 "--through 18: the 1970 season has weeks 1 to 17" "a week past the 1970 season"
rm -r 1970

# Refusals on the command line: status 2 and the usage lines.
for args in "--new" "--new 92" "--new 1992 a b" "--new 1992 --through" "--new 1992 --through x" \
            "--new 1992 --from x" "--build" "--build x --through 3" "--new 1992 --bogus" "--new 1992 --through latest" \
            "--import" "--import g.csv --through soon" "--import g.csv --season 26" "--build x --season 2026"; do
  # shellcheck disable=SC2086
  run "$E2E_BIN" $args
  expect 2 "       tallypick --new YEAR [FOLDER] [--through WEEK]" "$args"
done
nothing_left "1992 league-of-32 " "the command-line refusals"

# Refusals of what cannot be done: status 1, a clear reason, nothing left behind.
run "$E2E_BIN" --new 1969
expect 1 "there is no shipped season 1969" "an unknown year"
run "$E2E_BIN" --new 1982 --through 14
expect 1 "--through 14: the 1982 season has weeks 1 to 13" "a week past the season"
run "$E2E_BIN" --new 1992 s --through 0
expect 1 "--through 0: the 1992 season has weeks 1 to 21" "week 0"
before=$(cksum 1992/*)
run "$E2E_BIN" --new 1985 1992
expect 1 "1992 already holds a season (1992.da1); nothing was changed" "a folder holding a season"
[ "$(cksum 1992/*)" = "$before" ] || e2e_fail "the folder holding a season was changed"
run "$E2E_BIN" --new 1992 /proc/tallypick-season
expect 1 "cannot make a folder in /proc" "a folder that cannot be made"
run "$E2E_BIN" --new 1992 no/such/folder
expect 1 "there is no folder no/such" "a folder inside no folder"
nothing_left "1992 league-of-32 " "the refusals"
if [ "$(id -u)" != 0 ] || command -v setpriv >/dev/null; then
  mkdir locked && chmod 555 locked
  runner=""
  if [ "$(id -u)" = 0 ]; then
    runner="setpriv --reuid=65534 --regid=65534 --clear-groups"
    chmod 755 "$E2E_TMP" "$work"
  fi
  # shellcheck disable=SC2086
  if $runner test -x "$E2E_BIN"; then
    run $runner "$E2E_BIN" --new 1992 locked
    expect 1 "cannot write in locked" "a folder that cannot be written"
    [ -z "$(listing locked)" ] || e2e_fail "the unwritable folder holds $(listing locked)"
  fi
  rmdir locked
fi

# --build: a season from its CSV files, named after the year of its first game.
csv=$E2E_TMP/csv
mkdir -p "$csv"
cp "$E2E_SRC"/data/seasons/2002/{teams,weeks,schedule}.csv "$csv/"
run "$E2E_BIN" --build "$csv"
expect 0 "made 2002: the 2002 season, 32 teams, 21 weeks" "--build"
for file in 2002.da1 2002.da2 2002.league; do
  cmp -s "2002/$file" "$E2E_SRC/data/seasons/2002/$file" || e2e_fail "--build: $file differs from the shipped one"
done
# A CSV error: file, line and column named; no folder made.
sed -i '4s/^\([0-9]*\),[^,]*,/\1,MUCH TOO LONG,/' "$csv/teams.csv"
run "$E2E_BIN" --build "$csv" built
expect 1 "$csv/teams.csv: line 4, column name: \"MUCH TOO LONG\" is longer than 10 characters" "a long name"
nothing_left "1992 2002 league-of-32 " "a CSV error"

# Rebuilding a folder with weeks entered: only the schedule changes, and not under
# weeks entered.
cp "$E2E_SRC"/data/seasons/2002/teams.csv "$csv/"
run "$E2E_BIN" --new 2002 played --through 2
expect 0 "weeks 1 to 2 entered" "--new 2002 --through 2"
da1=$(cksum < played/2002.da1)
sed -i '2s/,\([0-9]*\),\([0-9]*\),/,\2,\1,/' "$csv/schedule.csv"  # week 1's first game, turned round
run "$E2E_BIN" --build "$csv" played
expect 1 "schedule.csv changes week 1, already entered" "a rebuild changing week 1"
cmp -s played/2002.da2 "$E2E_SRC/data/seasons/2002/2002.da2" || e2e_fail "a refused rebuild changed 2002.da2"
cp "$E2E_SRC"/data/seasons/2002/schedule.csv "$csv/"
run "$E2E_BIN" --build "$csv" played
expect 0 "the 2 weeks entered and the ratings are kept" "a rebuild"
[ "$(cksum < played/2002.da1)" = "$da1" ] || e2e_fail "a rebuild changed 2002.da1"
# --import: week 1 of 2020 as the public games file lists it (by abbreviation, the
# Rams as LA, with columns the program passes over), then the same file again.
awk -F, -v OFS=, '
  FILENAME ~ /teams/ && FNR > 1 { abbreviation[$1] = $4 == "LAR" ? "LA" : $4 }
  FILENAME ~ /results/ && FNR > 1 { score[$1 "," $2 "," $3] = $4 "," $5 }
  FILENAME ~ /schedule/ && FNR == 1 { print "game_id,season,game_type,week,gameday,away_team,away_score,home_team,home_score,location,roof" }
  FILENAME ~ /schedule/ && FNR > 1 && $1 == 1 { split(score[$1 "," $3 "," $4], s, ",")
    print "2020_01", 2020, "REG", 1, $2, abbreviation[$3], s[1], abbreviation[$4], s[2], "Home", "outdoors" }
' "$E2E_SRC"/data/seasons/2020/{teams,results,schedule}.csv >games.csv
run "$E2E_BIN" --import games.csv followed --through latest
expect 0 "made followed: the 2020 season of games.csv, 32 teams, 5 weeks, week 1 entered" "--import"
[ "$(listing followed)" = "2020.da1 2020.da2 2020.league SCORES16.BSV results.csv " ] ||
  e2e_fail "--import made $(listing followed)"
run "$E2E_BIN" --import games.csv followed --through latest
expect 0 "the 1 week entered and the ratings are kept" "--import again"
sed -i '2s/,2020-09-[0-9]*,/,2020-09-31,/' games.csv
run "$E2E_BIN" --import games.csv other
expect 1 "games.csv: line 2, column gameday: \"2020-09-31\" is not a date written YYYY-MM-DD" "a damaged games file"
[ ! -e other ] || e2e_fail "a refused import made a folder"

# --help and the manual page name the options.
help=$("$E2E_BIN" --help)
for option in "--new YEAR [FOLDER]" "--through WEEK" "--build CSV_FOLDER [FOLDER]" "--from FOLDER" \
              "--import GAMES_FILE [FOLDER]"; do
  echo "$help" | grep -qF -- "$option" || e2e_fail "--help does not name $option"
done
for option in '\\-\\-new' '\\-\\-through' '\\-\\-build' '\\-\\-from' '\\-\\-import'; do
  grep -q "^\.BI $option" "$E2E_MANUAL" || e2e_fail "the manual page has no entry for $option"
done
echo "ok"

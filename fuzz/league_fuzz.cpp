// The league file reader over any text. Whatever reads is a league the tables can
// hold, as league.h describes it, and its written text reads back the same league.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "season/fatal_error.h"
#include "season/league.h"

namespace {

using tp::fuzz::check;

// Compares characters directly, so the locale has no say in what counts as a digit.
bool is_year(const std::string& year) {
  if (year.size() != 4) return false;
  for (char c : year) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Teams 1 to N in divisions in order, each once, NFC's before AFC's, and every bound kept.
void check_shape(const tp::League& league) {
  check(is_year(league.year), "the season is a year of four digits");
  check(league.teams >= 2 && league.teams <= tp::kMostTeams, "the teams are within the tables");
  check(league.regular_weeks >= 1 && league.regular_weeks <= tp::kMostRegularWeeks, "the regular weeks are within the tables");
  check(league.playoff_weeks >= 0 && league.playoff_weeks <= tp::kMostPlayoffWeeks, "the playoff weeks are within the tables");
  // The number the next division must start at. Divisions 1-4 and 5-8 pass; a second one starting
  // at 4 or 6 fails, so overlaps and gaps are both caught.
  int next = 1;
  int in_conference = 0;
  tp::Conference conference = tp::Conference::NFC;
  for (const tp::Division& division : league.divisions) {
    check(!division.name.empty(), "a division has a name");
    check(division.first_team == next, "the divisions hold the teams in order, each once");
    check(division.last_team >= division.first_team, "a division holds a team");
    // Last minus first is one less than the number of teams, hence the strict comparison: teams 1
    // to 6 differ by 5.
    check(division.last_team - division.first_team < tp::kMostDivisionTeams, "a division holds at most six teams");
    // Only one change can pass: NFC to AFC. Going back to NFC fails the check inside, and the
    // count starts again for the new conference.
    if (division.conference != conference) {
      check(division.conference == tp::Conference::AFC, "the NFC's divisions come first");
      conference = division.conference;
      in_conference = 0;
    }
    check(++in_conference <= tp::kMostDivisionsPerConference, "a conference has at most four divisions");
    next = division.last_team + 1;
  }
  // Without divisions next stays 1, and 0 cannot equal a team count of at least 2.
  check(next - 1 == league.teams, "the divisions hold every team");
  for (int team = 1; team <= league.teams; ++team) check(league.division_of(team) != nullptr, "every team has a division");
  check(league.division_of(0) == nullptr && league.division_of(league.teams + 1) == nullptr, "only teams have a division");
}

}  // namespace

// The file name is only a label for errors, as the text is passed in memory. Exceptions other than
// FatalError are not caught and end the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tp::League league;
  try {
    league = tp::read_league(text, "2002.league");
  } catch (const tp::FatalError& error) {
    check(error.kind() == tp::FatalError::Kind::BadContent && error.file() == "2002.league",
          "a league file is refused for what it holds, naming the file");
    return 0;
  }
  check_shape(league);
  const std::string written = tp::league_text(league);
  tp::League back;
  try {
    back = tp::read_league(written, "2002.league");
  } catch (const tp::FatalError&) {
    check(false, "a league that reads is written so that it reads back");
  }
  check(back == league, "a league reads back the same");
  // Compared with the first written text, not the input, which may spell the same league
  // differently.
  check(tp::league_text(back) == written, "a league is written the same once read back");
  return 0;
}

#pragma once
// The shape of a season's league: its teams in conferences and divisions, its
// regular and playoff weeks. A season folder without a league file has the shape
// of 1992; any other shape is described by the league file beside the season files,
// YEAR.league, a small text file:
//
//   # any comment
//   season 2002
//   teams 32
//   regular weeks 17
//   playoff weeks 4
//   division NFC EAST 1-4
//   division NFC NORTH 5-8
//   ...
//
// One line per division, in team order (NFC before AFC), each naming its teams as
// a range of team numbers; together they hold every team exactly once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The largest league and season the tables hold.
constexpr int kMostTeams = 32;
constexpr int kMostRegularWeeks = 18;
constexpr int kMostPlayoffWeeks = 4;
constexpr int kMostWeeks = kMostRegularWeeks + kMostPlayoffWeeks;
constexpr int kMostDivisionsPerConference = 4;
constexpr int kMostDivisionTeams = 6;

enum class Conference { NFC, AFC };

struct Division {
  Conference conference;
  std::string name;  // EAST, CENTRAL, NORTH, SOUTH, WEST
  int first_team;
  int last_team;
  bool operator==(const Division&) const = default;
};

struct League {
  std::string year;  // four digits, as the season files are named
  int teams = 0;
  int regular_weeks = 0;
  int playoff_weeks = 0;
  std::vector<Division> divisions;  // in team order

  int weeks() const { return regular_weeks + playoff_weeks; }
  // The championship game's week, played at a neutral site; 0 without playoff weeks.
  int neutral_week() const { return playoff_weeks > 0 ? weeks() : 0; }
  // The division a team plays in, or nothing for a number that is no team.
  const Division* division_of(int team) const;
  bool operator==(const League&) const = default;
};

// The shape of 1992 (and of a folder without a league file): 28 teams, NFC and AFC
// of three divisions (EAST, CENTRAL, WEST), 17 regular and 4 playoff weeks.
League league_of_1992(std::string year = "1992");

// What keeps a league's divisions from holding its teams as the season files and
// the standings need them: teams 1 to N in order, each once; NFC's divisions before
// AFC's, at most four in a conference and six teams in a division, each name one
// word and used once in its conference. `team` is where it shows: the first team of
// the division at fault (or the one too many), 0 for the league as a whole.
struct DivisionProblem {
  std::string problem;
  size_t division;  // the index of the division at fault; divisions.size() for none
  int team;
};
std::optional<DivisionProblem> division_problem(const League& league);

// The league file's name in a folder for a year.
std::string league_file_name(std::string_view year);
// The league file as it is written.
std::string league_text(const League& league);
// Reads a league file; `name` is the file named in messages. Throws FatalError
// (BadContent) naming the file and the line when a part is missing, a line cannot
// be read, a team is in no division or in two, or a number is out of bounds.
League read_league(std::string_view text, const std::string& name);

}  // namespace tp

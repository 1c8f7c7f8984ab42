/*
 * Turns a league's shape into text and back, and judges whether its divisions fit its teams.
 * Reading goes line by line through LeagueReader, which checks each line by itself, then demands
 * the required parts, then hands the whole league to division_problem. That check knows nothing of
 * files: it returns the index of the division at fault, and the reader turns the index back into a
 * line number for its message. Writing checks nothing, so a League built in code must pass
 * division_problem if its text is to be read back.
 */
#include "season/league.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "season/fatal_error.h"
#include "season/file_reader.h"

namespace tp {

namespace {

constexpr std::string_view kHeader = "# The shape of a season's league: its teams and weeks (TallyPick)";

// from_chars accepts no leading blank or plus sign and reports overflow, and the test of end
// refuses leftovers: "12" and "-3" pass, while "", "+4" and "4x" give nothing.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_year(std::string_view word) {
  return word.size() == 4 && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words are views into the line, so they last only as long as the text being read; what the
// League keeps is copied into strings.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave an empty stretch here, which is not a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string conference_name(Conference conference) { return conference == Conference::NFC ? "NFC" : "AFC"; }

// Reads the lines of one league file, naming the file and the line in every message.
class LeagueReader {
 public:
  explicit LeagueReader(const std::string& name) : name_(name) {}

  [[noreturn]] void fail(const std::string& problem) const {
    std::string where = line_ > 0 ? "line " + std::to_string(line_) + ": " : "";
    throw FatalError(FatalError::Kind::BadContent, name_, where + problem);
  }

  // Both bounds are themselves allowed. Because fail never returns, the value is surely present
  // where it is dereferenced.
  int number(std::string_view word, const std::string& what, int low, int high) const {
    std::optional<int> value = whole_number(word);
    if (!value) fail(what + " is not a whole number: " + shown_input(word));
    if (*value < low || *value > high) {
      fail(what + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
           std::to_string(*value));
    }
    return *value;
  }

  League read(std::string_view text) {
    League league;
    // Optional, so that a missing line can be told from a given 0, which is valid for the playoff
    // weeks.
    std::optional<int> teams, regular, playoff;
    for (std::string_view raw : lines_of(text)) {
      // Blank and comment lines count too, so a message gives the line's true position in the
      // file.
      ++line_;
      std::vector<std::string_view> words = words_of(raw);
      if (words.empty() || words[0].starts_with("#")) continue;
      if (words[0] == "season" && words.size() == 2) {
        if (!is_year(words[1])) fail("the season must be a year of four digits");
        league.year = std::string(words[1]);
      } else if (words[0] == "teams" && words.size() == 2) {
        teams = number(words[1], "the number of teams", 2, kMostTeams);
      } else if (words.size() == 3 && words[0] == "regular" && words[1] == "weeks") {
        regular = number(words[2], "the number of regular weeks", 1, kMostRegularWeeks);
      } else if (words.size() == 3 && words[0] == "playoff" && words[1] == "weeks") {
        playoff = number(words[2], "the number of playoff weeks", 0, kMostPlayoffWeeks);
      } else if (words[0] == "division" && words.size() == 4) {
        league.divisions.push_back(division(words));
        // Grows in step with league.divisions: entry i is the line of division i, which
        // check_divisions relies on.
        division_lines_.push_back(line_);
      } else {
        fail("cannot be read: " + shown_input(raw));
      }
    }
    // The problems tested next belong to the file as a whole, so their messages carry no line
    // number.
    line_ = 0;
    if (league.year.empty()) fail("the season's year is missing");
    if (!teams) fail("the number of teams is missing");
    if (!regular) fail("the number of regular weeks is missing");
    if (!playoff) fail("the number of playoff weeks is missing");
    if (league.divisions.empty()) fail("the divisions are missing");
    league.teams = *teams;
    league.regular_weeks = *regular;
    league.playoff_weeks = *playoff;
    check_divisions(league);
    return league;
  }

 private:
  Division division(const std::vector<std::string_view>& words) const {
    Division division{Conference::NFC, std::string(words[2]), 0, 0};
    if (words[1] == "AFC") division.conference = Conference::AFC;
    else if (words[1] != "NFC") fail("a division's conference must be NFC or AFC, not " + shown_input(words[1]));
    std::string_view range = words[3];
    // Splits at the first dash: "5-8" gives 5 and 8, while "-5-8" has an empty first number and
    // "5-8-9" leaves "8-9" as the last, both of which number refuses.
    size_t dash = range.find('-');
    if (dash == std::string_view::npos) fail("a division's teams must be a range such as 1-4");
    division.first_team = number(range.substr(0, dash), "a division's first team", 1, kMostTeams);
    division.last_team = number(range.substr(dash + 1), "a division's last team", 1, kMostTeams);
    if (division.last_team < division.first_team) fail("a division's teams must run upwards, as in 1-4");
    return division;
  }

  void check_divisions(const League& league) {
    if (std::optional<DivisionProblem> found = division_problem(league)) {
      // A problem of the whole league has divisions.size() as its index, which lies past the noted
      // lines and gives 0, so the message names no line.
      line_ = found->division < division_lines_.size() ? division_lines_[found->division] : 0;
      fail(found->problem);
    }
  }

  // A reference, so the string given to the constructor must outlive the reader; read_league does
  // all its reading within one expression.
  const std::string& name_;
  int line_ = 0;  // the line read or checked; 0 for the file as a whole
  std::vector<int> division_lines_;
};

bool is_one_word(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and be refused
    // along with blanks and control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F || c == '"') return false;
  }
  return true;
}

}  // namespace

std::optional<DivisionProblem> division_problem(const League& league) {
  const std::vector<Division>& divisions = league.divisions;
  // The lowest team number not yet placed. Each division must start exactly here, and the first
  // problem met is returned, so the order of the checks decides the message.
  int next = 1;
  bool afc_seen = false;
  int in_conference = 0;
  for (size_t i = 0; i < divisions.size(); ++i) {
    const Division& division = divisions[i];
    const std::string named = conference_name(division.conference) + " " + division.name;
    auto problem = [&](const std::string& text, int team) { return DivisionProblem{text, i, team}; };
    if (!is_one_word(division.name)) {
      return problem("a division's name must be one word of letters, digits or signs, not " + shown_input(division.name),
                     division.first_team);
    }
    // After a division 1-5, next is 6: one starting at 5 overlaps it, and one starting at 7 leaves
    // team 6 out.
    if (division.first_team < next) {
      return problem("team " + std::to_string(division.first_team) + " is in two divisions (" + named + ")",
                     division.first_team);
    }
    if (division.first_team > next) return problem("team " + std::to_string(next) + " is in no division", next);
    // For a division 1-8 the team reported is 1 + 6 = 7, the first beyond the limit.
    if (division.last_team - division.first_team + 1 > kMostDivisionTeams) {
      return problem("a division holds at most " + std::to_string(kMostDivisionTeams) + " teams (" + named + ")",
                     division.first_team + kMostDivisionTeams);
    }
    if (division.conference == Conference::NFC && afc_seen) {
      return problem("the NFC's divisions must come before the AFC's (" + named + ")", division.first_team);
    }
    // The count starts again at the first AFC division, giving each conference its own limit; the
    // check above has already refused an NFC division after this point.
    if (division.conference == Conference::AFC && !afc_seen) {
      afc_seen = true;
      in_conference = 0;
    }
    if (++in_conference > kMostDivisionsPerConference) {
      return problem("a conference has at most " + std::to_string(kMostDivisionsPerConference) + " divisions (" +
                         named + ")",
                     division.first_team);
    }
    // Only names within the same conference are compared, so both conferences may have an EAST.
    for (size_t j = 0; j < i; ++j) {
      if (divisions[j].conference == division.conference && divisions[j].name == division.name) {
        return problem("the division " + named + " comes twice: its teams must be listed together",
                       division.first_team);
      }
    }
    next = division.last_team + 1;
  }
  // Each division has started where the one before it ended, so comparing the last team placed
  // with the team count settles the rest. With no divisions, next is still 1 and team 1 is
  // reported.
  const size_t none = divisions.size();
  if (next - 1 > league.teams) {
    return DivisionProblem{"the divisions hold team " + std::to_string(next - 1) + ", but the league has " +
                               std::to_string(league.teams) + " teams",
                           none, 0};
  }
  if (next - 1 < league.teams) return DivisionProblem{"team " + std::to_string(next) + " is in no division", none, 0};
  return std::nullopt;
}

// The pointer leads into this league's own vector, so it must not be used after divisions changes
// or the league is gone.
const Division* League::division_of(int team) const {
  for (const Division& division : divisions) {
    if (team >= division.first_team && team <= division.last_team) return &division;
  }
  return nullptr;
}

League league_of_1992(std::string year) {
  League league;
  league.year = std::move(year);
  league.teams = 28;
  league.regular_weeks = 17;
  league.playoff_weeks = 4;
  league.divisions = {
      {Conference::NFC, "EAST", 1, 5},    {Conference::NFC, "CENTRAL", 6, 10}, {Conference::NFC, "WEST", 11, 14},
      {Conference::AFC, "EAST", 15, 19},  {Conference::AFC, "CENTRAL", 20, 23}, {Conference::AFC, "WEST", 24, 28},
  };
  return league;
}

std::string league_file_name(std::string_view year) { return std::string(year) + ".league"; }

// Keeps to the line forms that LeagueReader::read accepts; the header begins with "#" and is
// skipped there.
std::string league_text(const League& league) {
  std::string out = std::string(kHeader) + "\n";
  out += "season " + league.year + "\n";
  out += "teams " + std::to_string(league.teams) + "\n";
  out += "regular weeks " + std::to_string(league.regular_weeks) + "\n";
  out += "playoff weeks " + std::to_string(league.playoff_weeks) + "\n";
  for (const Division& division : league.divisions) {
    out += "division " + conference_name(division.conference) + " " + division.name + " " +
           std::to_string(division.first_team) + "-" + std::to_string(division.last_team) + "\n";
  }
  return out;
}

League read_league(std::string_view text, const std::string& name) { return LeagueReader(name).read(text); }

}  // namespace tp

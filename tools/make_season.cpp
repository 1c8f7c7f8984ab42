// Builds the shipped season files 1992.da1 and 1992.da2 from the season's facts in
// CSV form (teams.csv, weeks.csv, schedule.csv): no results yet, so last week 0
// and no points. Columns are found by the names in each file's header line, so
// their order does not matter and columns the season files have no room for
// (a week's kind, a neutral site) are passed over; results.csv is not read, as
// the shipped season starts before its first week.
//
//   make_season <folder with the CSV files> <folder for 1992.da1 and 1992.da2>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "season/safe_save.h"
#include "season/season_file.h"

namespace {

using Row = std::map<std::string, std::string>;

// The fields of one CSV line; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::runtime_error no_column(const std::filesystem::path& file, const std::string& column) {
  return std::runtime_error(file.string() + ": no column " + column);
}

// The rows of a CSV file with a header line, each row by column name. Every column
// in `needed` must be in the header: a file without one is refused at once, naming it.
std::vector<Row> read_csv(const std::filesystem::path& file, const std::vector<std::string>& needed) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::string line;
  std::vector<std::string> header;
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = csv_fields(line);
    if (header.empty()) {
      header = fields;
      for (const std::string& column : needed) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
          throw no_column(file, column);
        }
      }
      continue;
    }
    if (fields.size() != header.size()) {
      throw std::runtime_error(file.string() + ": a line has " + std::to_string(fields.size()) + " fields, not " +
                               std::to_string(header.size()) + ": " + line);
    }
    Row row;
    for (size_t i = 0; i < header.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(row);
  }
  if (header.empty()) throw std::runtime_error(file.string() + ": no header line");
  return rows;
}

// A column's field; read_csv has made sure the column is there.
const std::string& field(const Row& row, const std::string& column, const std::filesystem::path& file) {
  auto found = row.find(column);
  if (found == row.end()) throw no_column(file, column);
  return found->second;
}

int whole_field(const Row& row, const std::string& column, int low, int high, const std::filesystem::path& file) {
  const std::string& text = field(row, column, file);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    throw std::runtime_error(file.string() + ": " + column + " \"" + text + "\" is not a whole number " +
                             std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int>(value);
}

void read_teams(const std::filesystem::path& file, tp::Season& season, tp::ScheduleTexts& texts) {
  std::vector<Row> rows =
      read_csv(file, {"team", "name", "full_name", "abbreviation", "rating", "home_factor", "visitor_factor"});
  if (rows.size() != tp::kTeams) throw std::runtime_error(file.string() + ": must list 28 teams");
  for (int t = 1; t <= tp::kTeams; ++t) {
    const Row& row = rows[t - 1];
    // The team order is the conference and division layout, so it must be exactly 1 to 28.
    if (whole_field(row, "team", 1, tp::kTeams, file) != t) {
      throw std::runtime_error(file.string() + ": teams must be listed 1 to 28 in order");
    }
    const std::string& name = field(row, "name", file);
    if (name.size() > 10) throw std::runtime_error(file.string() + ": name longer than 10 characters: " + name);
    season.TEAMNAME[t] = name;
    season.RATING[t] = static_cast<float>(whole_field(row, "rating", -99, 999, file));
    season.HF[t] = static_cast<float>(whole_field(row, "home_factor", -99, 999, file));
    season.VF[t] = static_cast<float>(whole_field(row, "visitor_factor", -99, 999, file));
    texts.full_name[t] = field(row, "full_name", file);
    texts.abbreviation[t] = field(row, "abbreviation", file);
  }
}

void read_weeks(const std::filesystem::path& file, tp::Season& season) {
  std::vector<Row> rows = read_csv(file, {"week", "label"});
  if (rows.size() != tp::kWeeks) throw std::runtime_error(file.string() + ": must list 21 weeks");
  for (int w = 1; w <= tp::kWeeks; ++w) {
    if (whole_field(rows[w - 1], "week", 1, tp::kWeeks, file) != w) {
      throw std::runtime_error(file.string() + ": weeks must be listed 1 to 21 in order");
    }
    season.WEEKLABEL[w] = field(rows[w - 1], "label", file);
  }
}

// Each game goes in twice: the host holds +visitor, the visitor -host.
void read_schedule(const std::filesystem::path& file, tp::Season& season) {
  for (const Row& row : read_csv(file, {"week", "visitor", "host"})) {
    int week = whole_field(row, "week", 1, tp::kWeeks, file);
    int visitor = whole_field(row, "visitor", 1, tp::kTeams, file);
    int host = whole_field(row, "host", 1, tp::kTeams, file);
    if (visitor == host || season.SCHED[visitor][week] != 0 || season.SCHED[host][week] != 0) {
      throw std::runtime_error(file.string() + ": week " + std::to_string(week) + " gives team " +
                               std::to_string(visitor) + " or " + std::to_string(host) + " a second game");
    }
    season.SCHED[host][week] = static_cast<float>(visitor);
    season.SCHED[visitor][week] = -static_cast<float>(host);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder with teams.csv, weeks.csv, schedule.csv> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::path facts = argv[1];
    std::filesystem::path out = argv[2];
    tp::Season season;
    tp::ScheduleTexts texts;
    texts.title = std::string(tp::SEASON) + " SEASON SCHEDULE";
    read_teams(facts / "teams.csv", season, texts);
    read_weeks(facts / "weeks.csv", season);
    read_schedule(facts / "schedule.csv", season);

    std::filesystem::path da1 = tp::da1_path(out);
    std::filesystem::path da2 = tp::da2_path(out);
    tp::replace_file(da1, tp::da1_text(season, da1.string()), tp::posix_file_steps());
    tp::replace_file(da2, tp::da2_text(season, texts, da2.string()), tp::posix_file_steps());
    // What was written must load: the same reader as the program's.
    tp::load_season(out);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

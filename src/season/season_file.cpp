#include "season/season_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>

#include "season/fatal_error.h"
#include "season/file_reader.h"
#include "season/games.h"
#include "season/numbers.h"

namespace tp {

std::filesystem::path da1_path(const std::filesystem::path& folder, std::string_view year) {
  return folder / (std::string(year) + ".da1");
}
std::filesystem::path da2_path(const std::filesystem::path& folder, std::string_view year) {
  return folder / (std::string(year) + ".da2");
}

namespace {

constexpr size_t kLongestText = 255;
constexpr const char* kLineEnd = "\r\n";

bool is_blank(char c) { return c == ' '; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole token is a decimal number: sign, digits, fraction, exponent.
bool is_number(std::string_view token) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < token.size() && is_digit(token[i])) ++i;
    return i - start;
  };
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < token.size() && token[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == token.size();
}

// What an item is, as a message names it: "the title", "the rating of team 3", "the
// points of team 3 in week 5", "the label of week 5" (a week of no team). Put into
// words only when a message needs it, so that the items that read build no text.
class What {
 public:
  // Not explicit: an item of no team or week is its words alone.
  constexpr What(const char* thing) : thing_(thing) {}
  constexpr What(const char* thing, int team, int week = 0) : thing_(thing), team_(team), week_(week) {}
  static constexpr What of_week(const char* thing, int week) { return What(thing, 0, week); }

  std::string text() const {
    std::string out = thing_;
    if (team_ > 0) out += " of team " + std::to_string(team_);
    if (week_ > 0) out += (team_ > 0 ? " in week " : " of week ") + std::to_string(week_);
    return out;
  }

 private:
  const char* thing_;
  int team_ = 0;  // counted from 1; 0 for none
  int week_ = 0;
};

// Reads the items of one season file in order, counting them for the messages.
class ItemReader {
 public:
  ItemReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  float number(const What& what) {
    start_item(what);
    size_t start = pos_;
    while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
    std::string token(text_.substr(start, pos_ - start));
    if (!is_number(token)) fail(what, "is not a number: " + shown_input(token));
    for (char& c : token) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    float value = std::strtof(token.c_str(), nullptr);
    if (!std::isfinite(value)) fail(what, "is too large a number: " + shown_input(token));
    // The blanks after a number and one comma make a single separator.
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return value;
  }

  std::string text(const What& what) {
    start_item(what);
    std::string_view item;
    if (text_[pos_] == '"') {
      size_t start = ++pos_;
      size_t end = text_.find('"', start);
      if (end == std::string_view::npos) end = text_.size();
      item = text_.substr(start, end - start);
      pos_ = end < text_.size() ? end + 1 : end;
      // Anything between the closing quote and the separator belongs to no item.
      while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
    } else {
      size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
      item = text_.substr(start, pos_ - start);
    }
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return std::string(item.substr(0, kLongestText));
  }

  // The number of the item last read, counted from 1.
  int item() const { return item_; }

  // Whether nothing but blanks and line ends is left.
  bool at_end() {
    while (pos_ < text_.size() && (is_blank(text_[pos_]) || is_line_end(text_[pos_]))) ++pos_;
    return pos_ == text_.size();
  }

  // Nothing but blanks and line ends may follow the last item: more items than the
  // league has mean the league file and the season file disagree.
  void expect_end(const League& league) {
    if (at_end()) return;
    throw FatalError(FatalError::Kind::BadContent, name_,
                     "holds more than the " + std::to_string(item_) + " items of a league of " +
                         std::to_string(league.teams) + " teams and " + std::to_string(league.weeks()) +
                         " weeks (as " + league_file_name(league.year) + " says)");
  }

  [[noreturn]] void fail(const What& what, const std::string& problem) const {
    throw FatalError(FatalError::Kind::BadContent, name_,
                     "item " + std::to_string(item_) + " (" + what.text() + ") " + problem);
  }

 private:
  // Skips the blanks and line ends in front of an item; there must be one.
  void start_item(const What& what) {
    while (pos_ < text_.size() && (is_blank(text_[pos_]) || is_line_end(text_[pos_]))) ++pos_;
    ++item_;
    if (pos_ == text_.size()) {
      throw FatalError(FatalError::Kind::BadContent, name_,
                       "Input past end of file reading item " + std::to_string(item_) + " (" + what.text() + ")");
    }
  }

  std::string_view text_;
  const std::string& name_;
  size_t pos_ = 0;
  int item_ = 0;
};

// 1992's files have always been read without a look past their last item.
bool has_1992_shape(const League& league) { return league == league_of_1992(league.year); }

bool is_whole_between(float value, int low, int high) {
  return value == std::floor(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// The number of the .da2 item holding team t's schedule entry of week w.
int schedule_item(const League& league, int team, int week) {
  const int weeks = league.weeks();
  return weeks + 1 + (team - 1) * (weeks + 2) + 2 + week;
}

// A rating or factor in the "###" layout; a value that cannot fit there is written
// as its whole number, so that the line still reads back.
std::string three_places(float value) {
  if (!std::isfinite(value)) return plain_number(value);
  double rounded = round_half_away(static_cast<double>(value));
  if (rounded >= -99 && rounded <= 999) return print_using("###", {value});
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
  return buffer;
}

std::string written_text(std::string_view text, const std::string& name, const What& what) {
  // The reader keeps a text's first kLongestText characters: a longer one would read back cut.
  if (text.size() > kLongestText) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     what.text() + " is longer than " + std::to_string(kLongestText) +
                         " characters and cannot be written: " + shown_input(text));
  }
  std::optional<std::string> item = text_item(text);
  if (!item) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     what.text() + " holds a double quote and cannot be written: " + shown_input(text));
  }
  return *item;
}

// One line of a file: the values in free number format separated by commas.
template <typename Number>
std::string free_numbers(const std::array<Number, kMostWeeks + 1>& weeks, int count) {
  std::string out;
  for (int w = 1; w <= count; ++w) {
    out += free_number(weeks[w]);
    if (w < count) out += ",";
  }
  return out;
}

// ---- The layout of a file that does not read ---------------------------------

// The teams and weeks of the league a season file is laid out for.
struct FileShape {
  int teams = 0;
  int weeks = 0;
};

// The lines of a text that hold more than blanks, whatever their line ends.
std::vector<std::string_view> filled_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(' ') != std::string_view::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The numbers on a line after its first `texts` texts, read as the readers read
// them; nothing when the texts are missing or anything after them is no number.
std::optional<int> numbers_after(std::string_view line, int texts) {
  const std::string name;
  ItemReader items(line, name);
  int count = 0;
  try {
    for (int i = 0; i < texts; ++i) items.text("a text");
    for (; !items.at_end(); ++count) items.number("a number");
  } catch (const FatalError&) {
    return std::nullopt;
  }
  return count;
}

// The texts on a line, as the week labels and the title are read.
int texts_on(std::string_view line) {
  const std::string name;
  ItemReader items(line, name);
  int count = 0;
  for (; !items.at_end(); ++count) items.text("a text");
  return count;
}

// A .da1 file as written: the last week; the ratings, home and visitor factors on
// a line each, one per team; then per team a line of its name and its points.
std::optional<FileShape> da1_shape(std::string_view text) {
  const std::vector<std::string_view> lines = filled_lines(text);
  if (lines.size() < 5 || numbers_after(lines[0], 0) != 1) return std::nullopt;
  const std::optional<int> teams = numbers_after(lines[1], 0);
  if (!teams || lines.size() != 4 + static_cast<size_t>(*teams)) return std::nullopt;
  if (numbers_after(lines[2], 0) != teams || numbers_after(lines[3], 0) != teams) return std::nullopt;
  const std::optional<int> weeks = numbers_after(lines[4], 1);
  if (!weeks || *weeks == 0) return std::nullopt;
  for (size_t i = 5; i < lines.size(); ++i) {
    if (numbers_after(lines[i], 1) != weeks) return std::nullopt;
  }
  return FileShape{*teams, *weeks};
}

// A .da2 file as written: the week labels on a line, the title, then per team a
// line of its full name, abbreviation and schedule.
std::optional<FileShape> da2_shape(std::string_view text) {
  const std::vector<std::string_view> lines = filled_lines(text);
  if (lines.size() < 3 || texts_on(lines[1]) != 1) return std::nullopt;
  const int weeks = texts_on(lines[0]);
  for (size_t i = 2; i < lines.size(); ++i) {
    if (numbers_after(lines[i], 2) != weeks) return std::nullopt;
  }
  return FileShape{static_cast<int>(lines.size()) - 2, weeks};
}

std::string counted(int count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string teams_and_weeks(int teams, int weeks) { return counted(teams, "team") + ", " + counted(weeks, "week"); }

// A file that does not read and is laid out for another league is refused as
// that: its item message would only point at the first item the shift broke.
void refuse_other_league(const std::optional<FileShape>& shape, const League& league, const std::string& name) {
  if (!shape || (shape->teams == league.teams && shape->weeks == league.weeks())) return;
  throw FatalError(FatalError::Kind::BadContent, name,
                   "is a season file of another league (" + teams_and_weeks(shape->teams, shape->weeks) +
                       "), not of this season's (" + teams_and_weeks(league.teams, league.weeks()) + ")");
}

}  // namespace

std::optional<std::string> text_item(std::string_view text) {
  // An empty text unquoted would vanish at the start of a line.
  bool needs_quotes = text.empty() || text.find_first_of(",\r\n") != std::string_view::npos ||
                      text.front() == ' ' || text.front() == '"';
  if (!needs_quotes) return std::string(text);
  if (text.find('"') != std::string_view::npos) return std::nullopt;
  return "\"" + std::string(text) + "\"";
}

namespace {

void read_da1_items(Season& season, std::string_view text, const std::string& name) {
  const int teams = season.league.teams;
  const int weeks = season.league.weeks();
  ItemReader items(text, name);
  const What last_week_item = "the last week with results";
  const float last_week = items.number(last_week_item);
  if (!is_whole_between(last_week, 0, weeks)) {
    items.fail(last_week_item,
               "must be a whole number 0 to " + std::to_string(weeks) + ", not " + plain_number(last_week));
  }
  season.last_week = round_half_even(last_week);
  for (int t = 1; t <= teams; ++t) season.rating[t] = items.number({"the rating", t});
  for (int t = 1; t <= teams; ++t) season.home_factor[t] = items.number({"the home factor", t});
  for (int t = 1; t <= teams; ++t) season.visitor_factor[t] = items.number({"the visitor factor", t});
  for (int t = 1; t <= teams; ++t) {
    season.team_name[t] = items.text({"the name", t});
    for (int w = 1; w <= weeks; ++w) season.points[t][w] = items.number({"the points", t, w});
  }
  if (!has_1992_shape(season.league)) items.expect_end(season.league);
}

void read_da2_items(Season& season, std::string_view text, const std::string& name, ScheduleTexts& read_texts) {
  const int teams = season.league.teams;
  const int weeks = season.league.weeks();
  const std::string bound = std::to_string(teams);
  ItemReader items(text, name);
  for (int w = 1; w <= weeks; ++w) season.week_label[w] = items.text(What::of_week("the label", w));
  read_texts.title = items.text("the title");
  for (int t = 1; t <= teams; ++t) {
    read_texts.full_name[t] = items.text({"the full name", t});
    read_texts.abbreviation[t] = items.text({"the abbreviation", t});
    for (int w = 1; w <= weeks; ++w) {
      const What what("the schedule", t, w);
      float opponent = items.number(what);
      if (!is_whole_between(opponent, -teams, teams)) {
        items.fail(what, "must be a whole team number -" + bound + " to " + bound + ", not " + plain_number(opponent));
      }
      season.schedule[t][w] = static_cast<int16_t>(round_half_even(opponent));
    }
  }
  if (!has_1992_shape(season.league)) items.expect_end(season.league);
  // Every game is held twice: schedule(host) = visitor and schedule(visitor) = -host.
  for (int t = 1; t <= teams; ++t) {
    for (int w = 1; w <= weeks; ++w) {
      int entry = season.schedule[t][w];
      if (entry == 0) continue;
      // The entry's item, put into words when it fails.
      auto where = [&] {
        return "item " + std::to_string(schedule_item(season.league, t, w)) + " (" + What("the schedule", t, w).text() + ") ";
      };
      // Every entry is a whole team number by now: the only one naming no other team is the team itself.
      std::optional<Game> game = game_of(season, t, w);
      if (!game) throw FatalError(FatalError::Kind::BadContent, name, where() + "has the team play itself");
      int opponent = game->opponent_of(t);
      if (game_of(season, opponent, w) != game) {
        int mirror = entry > 0 ? -t : t;
        throw FatalError(FatalError::Kind::BadContent, name,
                         where() + "is " + std::to_string(entry) + ", but team " + std::to_string(opponent) + " holds " +
                             std::to_string(season.schedule[opponent][w]) + " in that week instead of " +
                             std::to_string(mirror));
      }
    }
  }
}

}  // namespace

void read_da1(Season& season, std::string_view text, const std::string& name) {
  try {
    read_da1_items(season, text, name);
  } catch (const FatalError&) {
    refuse_other_league(da1_shape(text), season.league, name);
    throw;
  }
}

void read_da2(Season& season, std::string_view text, const std::string& name, ScheduleTexts* texts) {
  ScheduleTexts unused;
  try {
    read_da2_items(season, text, name, texts != nullptr ? *texts : unused);
  } catch (const FatalError&) {
    refuse_other_league(da2_shape(text), season.league, name);
    throw;
  }
}

std::vector<std::filesystem::path> season_files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path file = entry.path().filename();
    const std::string stem = file.stem().string();
    const bool year_named = stem.size() == 4 && std::all_of(stem.begin(), stem.end(), is_digit);
    if (year_named && (file.extension() == ".da1" || file.extension() == ".da2")) files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string season_year(const std::filesystem::path& folder) {
  std::set<std::string> years;
  for (const std::filesystem::path& file : season_files_in(folder)) years.insert(file.stem().string());
  if (years.empty()) return std::string(kFirstSeasonYear);  // the message names its files
  if (years.size() > 1) {
    throw FatalError(FatalError::Kind::BadContent, folder,
                     "holds two seasons, " + *years.begin() + " and " + *std::next(years.begin()) +
                         "; a season folder holds one");
  }
  return *years.begin();
}

League league_in(const std::filesystem::path& folder, const std::string& year) {
  const std::filesystem::path file = folder / league_file_name(year);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return league_of_1992(year);
  League league = read_league(read_file(file, kMostLeagueFileBytes), file.string());
  if (league.year != year) {
    throw FatalError(FatalError::Kind::BadContent, file, "is the league of " + league.year + ", not of the season " + year);
  }
  return league;
}

Season load_season(const std::filesystem::path& folder) {
  ScheduleTexts unused;
  return load_season(folder, unused);
}

Season load_season(const std::filesystem::path& folder, ScheduleTexts& texts) {
  Season season;
  const std::string year = season_year(folder);
  season.league = league_in(folder, year);
  std::filesystem::path da1 = da1_path(folder, year);
  read_da1(season, read_file(da1, kMostSeasonFileBytes), da1.string());
  std::filesystem::path da2 = da2_path(folder, year);
  read_da2(season, read_file(da2, kMostSeasonFileBytes), da2.string(), &texts);
  return season;
}

std::string da1_text(const Season& season, const std::string& name) {
  const int teams = season.league.teams;
  std::string out = free_number(season.last_week) + kLineEnd;
  for (const TeamTable* table : {&season.rating, &season.home_factor, &season.visitor_factor}) {
    for (int t = 1; t <= teams; ++t) {
      out += three_places((*table)[t]);
      if (t < teams) out += ",";
    }
    out += kLineEnd;
  }
  for (int t = 1; t <= teams; ++t) {
    out += written_text(season.team_name[t], name, {"the name", t}) + "," +
           free_numbers(season.points[t], season.league.weeks()) + kLineEnd;
  }
  return out;
}

std::string da2_text(const Season& season, const ScheduleTexts& texts, const std::string& name) {
  const int weeks = season.league.weeks();
  std::string out;
  for (int w = 1; w <= weeks; ++w) {
    out += written_text(season.week_label[w], name, What::of_week("the label", w));
    out += w < weeks ? "," : kLineEnd;
  }
  out += written_text(texts.title, name, "the title") + kLineEnd;
  for (int t = 1; t <= season.league.teams; ++t) {
    out += written_text(texts.full_name[t], name, {"the full name", t}) + ",";
    out += written_text(texts.abbreviation[t], name, {"the abbreviation", t}) + ",";
    out += free_numbers(season.schedule[t], weeks) + kLineEnd;
  }
  return out;
}

void save_season(const Season& season, const std::filesystem::path& folder, FileSteps& steps) {
  std::filesystem::path da1 = da1_path(folder, season.league.year);
  // The text is made first: a season that cannot be written never touches the file.
  std::string content = da1_text(season, da1.string());
  replace_file(da1, content, steps);
}

void save_season(const Season& season, const std::filesystem::path& folder) {
  save_season(season, folder, posix_file_steps());
}

}  // namespace tp

#include "season/season_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/fatal_error.h"
#include "console/file_reader.h"
#include "season/games.h"
#include "season/numbers.h"

namespace tp {

std::filesystem::path da1_path(const std::filesystem::path& folder) { return folder / (std::string(SEASON) + ".da1"); }
std::filesystem::path da2_path(const std::filesystem::path& folder) { return folder / (std::string(SEASON) + ".da2"); }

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

// A bit of an unreadable item for a message: short and printable.
std::string shown(std::string_view token) {
  std::string out = "\"";
  for (size_t i = 0; i < token.size() && i < 20; ++i) {
    unsigned char c = static_cast<unsigned char>(token[i]);
    out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  }
  if (token.size() > 20) out += "...";
  return out + "\"";
}

// Reads the items of one season file in order, counting them for the messages.
class ItemReader {
 public:
  ItemReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  float number(const std::string& what) {
    start_item(what);
    size_t start = pos_;
    while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
    std::string token(text_.substr(start, pos_ - start));
    if (!is_number(token)) fail(what, "is not a number: " + shown(token));
    for (char& c : token) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    float value = std::strtof(token.c_str(), nullptr);
    if (!std::isfinite(value)) fail(what, "is too large a number: " + shown(token));
    // The blanks after a number and one comma make a single separator.
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return value;
  }

  std::string text(const std::string& what) {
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

  [[noreturn]] void fail(const std::string& what, const std::string& problem) const {
    throw FatalError(FatalError::Kind::BadContent, name_,
                     "item " + std::to_string(item_) + " (" + what + ") " + problem);
  }

 private:
  // Skips the blanks and line ends in front of an item; there must be one.
  void start_item(const std::string& what) {
    while (pos_ < text_.size() && (is_blank(text_[pos_]) || is_line_end(text_[pos_]))) ++pos_;
    ++item_;
    if (pos_ == text_.size()) {
      throw FatalError(FatalError::Kind::BadContent, name_,
                       "Input past end of file reading item " + std::to_string(item_) + " (" + what + ")");
    }
  }

  std::string_view text_;
  const std::string& name_;
  size_t pos_ = 0;
  int item_ = 0;
};

std::string of_team(int team) { return " of team " + std::to_string(team); }
std::string in_week(int week) { return " in week " + std::to_string(week); }

bool is_whole_between(float value, int low, int high) {
  return value == std::floor(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// The number of the .da2 item holding team t's schedule entry of week w.
int schedule_item(int team, int week) { return kWeeks + 1 + (team - 1) * (kWeeks + 2) + 2 + week; }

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

std::string written_text(std::string_view text, const std::string& name, const std::string& what) {
  std::optional<std::string> item = text_item(text);
  if (!item) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     what + " holds a double quote and cannot be written: " + shown(text));
  }
  return *item;
}

// One line of a file: the values in free number format separated by commas.
std::string free_numbers(const std::array<float, kWeeks + 1>& weeks) {
  std::string out;
  for (int w = 1; w <= kWeeks; ++w) {
    out += free_number(weeks[w]);
    if (w < kWeeks) out += ",";
  }
  return out;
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

void read_da1(Season& season, std::string_view text, const std::string& name) {
  ItemReader items(text, name);
  season.LASTWEEK = items.number("the last week with results");
  if (!is_whole_between(season.LASTWEEK, 0, kWeeks)) {
    items.fail("the last week with results", "must be a whole number 0 to 21, not " + plain_number(season.LASTWEEK));
  }
  for (int t = 1; t <= kTeams; ++t) season.RATING[t] = items.number("the rating" + of_team(t));
  for (int t = 1; t <= kTeams; ++t) season.HF[t] = items.number("the home factor" + of_team(t));
  for (int t = 1; t <= kTeams; ++t) season.VF[t] = items.number("the visitor factor" + of_team(t));
  for (int t = 1; t <= kTeams; ++t) {
    season.TEAMNAME[t] = items.text("the name" + of_team(t));
    for (int w = 1; w <= kWeeks; ++w) season.SCORES[t][w] = items.number("the points" + of_team(t) + in_week(w));
  }
}

void read_da2(Season& season, std::string_view text, const std::string& name) {
  ItemReader items(text, name);
  for (int w = 1; w <= kWeeks; ++w) season.WEEKLABEL[w] = items.text("the label of week " + std::to_string(w));
  items.text("the title");
  for (int t = 1; t <= kTeams; ++t) {
    items.text("the full name" + of_team(t));
    items.text("the abbreviation" + of_team(t));
    for (int w = 1; w <= kWeeks; ++w) {
      std::string what = "the schedule" + of_team(t) + in_week(w);
      float opponent = items.number(what);
      if (!is_whole_between(opponent, -kTeams, kTeams)) {
        items.fail(what, "must be a whole team number -28 to 28, not " + plain_number(opponent));
      }
      season.SCHED[t][w] = opponent;
    }
  }
  // Every game is held twice: SCHED(host) = visitor and SCHED(visitor) = -host.
  for (int t = 1; t <= kTeams; ++t) {
    for (int w = 1; w <= kWeeks; ++w) {
      int entry = whole(season.SCHED[t][w]);
      if (entry == 0) continue;
      std::string where =
          "item " + std::to_string(schedule_item(t, w)) + " (the schedule" + of_team(t) + in_week(w) + ") ";
      // Every entry is a whole team number by now: the only one naming no other team is the team itself.
      std::optional<Game> game = game_of(season, t, w);
      if (!game) throw FatalError(FatalError::Kind::BadContent, name, where + "has the team play itself");
      int opponent = game->opponent_of(t);
      if (game_of(season, opponent, w) != game) {
        int mirror = entry > 0 ? -t : t;
        throw FatalError(FatalError::Kind::BadContent, name,
                         where + "is " + std::to_string(entry) + ", but team " + std::to_string(opponent) + " holds " +
                             plain_number(season.SCHED[opponent][w]) + " in that week instead of " +
                             std::to_string(mirror));
      }
    }
  }
}

Season load_season(const std::filesystem::path& folder) {
  Season season;
  std::filesystem::path da1 = da1_path(folder);
  read_da1(season, read_file(da1), da1.string());
  std::filesystem::path da2 = da2_path(folder);
  read_da2(season, read_file(da2), da2.string());
  return season;
}

std::string da1_text(const Season& season, const std::string& name) {
  std::string out = free_number(season.LASTWEEK) + kLineEnd;
  for (const TeamTable* table : {&season.RATING, &season.HF, &season.VF}) {
    for (int t = 1; t <= kTeams; ++t) {
      out += three_places((*table)[t]);
      if (t < kTeams) out += ",";
    }
    out += kLineEnd;
  }
  for (int t = 1; t <= kTeams; ++t) {
    out += written_text(season.TEAMNAME[t], name, "the name" + of_team(t)) + "," + free_numbers(season.SCORES[t]) +
           kLineEnd;
  }
  return out;
}

std::string da2_text(const Season& season, const ScheduleTexts& texts, const std::string& name) {
  std::string out;
  for (int w = 1; w <= kWeeks; ++w) {
    out += written_text(season.WEEKLABEL[w], name, "the label of week " + std::to_string(w));
    out += w < kWeeks ? "," : kLineEnd;
  }
  out += written_text(texts.title, name, "the title") + kLineEnd;
  for (int t = 1; t <= kTeams; ++t) {
    out += written_text(texts.full_name[t], name, "the full name" + of_team(t)) + ",";
    out += written_text(texts.abbreviation[t], name, "the abbreviation" + of_team(t)) + ",";
    out += free_numbers(season.SCHED[t]) + kLineEnd;
  }
  return out;
}

void save_season(const Season& season, const std::filesystem::path& folder, FileSteps& steps) {
  std::filesystem::path da1 = da1_path(folder);
  // The text is made first: a season that cannot be written never touches the file.
  std::string content = da1_text(season, da1.string());
  replace_file(da1, content, steps);
}

void save_season(const Season& season, const std::filesystem::path& folder) {
  save_season(season, folder, posix_file_steps());
}

}  // namespace tp

// readme_screens: the README's screens, drawn by the program itself. Runs the whole
// program on a scratch copy of the shipped season with a scripted keyboard, takes the
// frame on view when the keys run out, and turns it into 25 rows of UTF-8 text.
//
//   readme_screens                      print the screens section
//   readme_screens --update README.md   rewrite the section between the markers
//   readme_screens --check README.md    exit 1 when the section differs
//
// The season is read from data/ beside the README unless --data FOLDER names another.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc_charset.h"
#include "console/scripted_backend.h"
#include "season/safe_save.h"
#include "readme_section.h"
#include "app/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBegin = "<!-- screens:begin -->";
constexpr std::string_view kEnd = "<!-- screens:end -->";
// The shipped season of 1992 (data/) and a season of today's shape, 32 teams
// (data/seasons/2010/, with the score form of 16 rows).
enum class Shown { Season1992, Season2010 };

std::vector<fs::path> season_files(Shown season, const fs::path& data) {
  if (season == Shown::Season1992) return {data / "1992.da1", data / "1992.da2", data / "SCORES.BSV"};
  const fs::path year = data / "seasons" / "2010";
  return {year / "2010.da1", year / "2010.da2", year / "2010.league", data / "SCORES16.BSV"};
}

struct Shot {
  std::string heading;
  std::string how;  // the keys that lead there, for the reader
  void (*script)(tp::ScriptedBackend& keys);
  Shown season = Shown::Season1992;
};

const std::vector<Shot>& shots() {
  static const std::vector<Shot> list = {
      {"The main menu", "Right after the title screen.",
       [](tp::ScriptedBackend& keys) { keys.type(" "); }},
      {"Predictions for week 1", "Menu choice 7, then week 1 at the week list.",
       [](tp::ScriptedBackend& keys) { keys.type(" 71\r"); }},
      {"Division standings", "Menu choice 5: the first of its two pages, before any scores are entered.",
       [](tp::ScriptedBackend& keys) { keys.type(" 5"); }},
      {"The score form for week 1", "Alt-E at the main menu; the cursor blinks in the first box.",
       [](tp::ScriptedBackend& keys) { keys.type(" ").extended(tp::scan::kAltE); }},
      {"A league of 32 teams: the team list", "The 2010 season (`make run SEASON=2010`), menu choice 2.",
       [](tp::ScriptedBackend& keys) { keys.type(" 2"); }, Shown::Season2010},
      {"A league of 32 teams: the ratings", "Menu choice 6.", [](tp::ScriptedBackend& keys) { keys.type(" 6"); },
       Shown::Season2010},
      {"A league of 32 teams: the standings", "Menu choice 5, the NFC's page: four divisions of four.",
       [](tp::ScriptedBackend& keys) { keys.type(" 5"); }, Shown::Season2010},
      {"A league of 32 teams: a week's schedule", "Menu choice 1, then week 1: 16 games.",
       [](tp::ScriptedBackend& keys) { keys.type(" 11\r"); }, Shown::Season2010},
      {"A league of 32 teams: the score form", "Alt-E at the main menu: the form of 16 rows.",
       [](tp::ScriptedBackend& keys) { keys.type(" ").extended(tp::scan::kAltE); }, Shown::Season2010},
  };
  return list;
}

// A scratch season folder, removed when the run is over: the program may write to it.
class ScratchSeason {
 public:
  explicit ScratchSeason(const std::vector<fs::path>& files) {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("tallypick-readme-" + std::to_string(random()));
    fs::create_directories(path_);
    for (const fs::path& file : files) fs::copy_file(file, path_ / file.filename());
  }
  ~ScratchSeason() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchSeason(const ScratchSeason&) = delete;
  ScratchSeason& operator=(const ScratchSeason&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The 25 rows as a UTF-8 terminal shows them, trailing blanks trimmed.
std::string screen_as_text(const tp::Screen& screen) {
  std::string out;
  for (int row = 1; row <= tp::kRows; ++row) {
    std::string line;
    size_t kept = 0;  // length up to the last character that is not a blank
    for (int col = 1; col <= tp::kCols; ++col) {
      std::string_view glyph = tp::pc_charset_utf8(screen.at(row, col).ch);
      line += glyph;
      if (glyph != " ") kept = line.size();
    }
    line.resize(kept);
    out += line + "\n";
  }
  return out;
}

std::string take_shot(const Shot& shot, const fs::path& data) {
  ScratchSeason season(season_files(shot.season, data));
  tp::ScriptedBackend keys;
  shot.script(keys);
  tp::Program program(keys, season.path());
  try {
    tp::run_program(program);
  } catch (const tp::ScriptEnded&) {
    return screen_as_text(keys.frame());
  }
  throw std::runtime_error("the program ended before the screen \"" + shot.heading + "\" was reached");
}

std::string screens_section(const fs::path& shipped) {
  std::string out;
  out += kBegin;
  out += "\n<!-- Written by `build/readme_screens --update README.md`; `make test` fails when they no longer match. -->\n";
  for (const Shot& shot : shots()) {
    out += "\n### " + shot.heading + "\n\n";
    out += shot.how + "\n\n";
    out += "```text\n" + take_shot(shot, shipped) + "```\n";
  }
  out += "\n";
  out += kEnd;
  return out;
}


// The first line where the two texts differ, both versions, for the message.
void report_first_difference(const std::string& expected, const std::string& found) {
  std::istringstream a(expected);
  std::istringstream b(found);
  std::string line_a;
  std::string line_b;
  for (int line = 1;; ++line) {
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_b = static_cast<bool>(std::getline(b, line_b));
    if (!more_a && !more_b) return;
    if (more_a != more_b || line_a != line_b) {
      std::cerr << "  first difference at line " << line << " of the section:\n"
                << "  program: " << (more_a ? line_a : "(nothing)") << "\n"
                << "  README:  " << (more_b ? line_b : "(nothing)") << "\n";
      return;
    }
  }
}

int usage() {
  std::cerr << "usage: readme_screens [--update README.md | --check README.md] [--data FOLDER]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<tp::readme::Command> command = tp::readme::read_command(argc, argv, "--data");
  if (!command) return usage();
  const std::string& mode = command->mode;
  const fs::path& readme = command->readme;
  const fs::path shipped = command->folder.value_or(command->project_data());

  std::string section;
  try {
    section = screens_section(shipped);
  } catch (const std::exception& error) {
    std::cerr << "readme_screens: " << error.what() << "\n";
    return 1;
  }
  if (mode.empty()) {
    std::cout << section << "\n";
    return 0;
  }

  std::optional<tp::readme::Document> document = tp::readme::read_document("readme_screens", readme, kBegin, kEnd);
  if (!document) return 1;
  const std::string current = document->section();
  if (mode == "--check") {
    if (current == section) return 0;
    std::cerr << "readme_screens: the screens in " << readme.string()
              << " no longer match the program; run readme_screens --update " << readme.string() << "\n";
    report_first_difference(section, current);
    return 1;
  }
  if (current == section) return 0;
  try {
    // Never left half written: the new README goes beside the old one and replaces it whole.
    tp::replace_file(readme, document->with_section(section), tp::posix_file_steps());
  } catch (const std::exception& error) {
    std::cerr << "readme_screens: cannot replace " << error.what() << "\n";
    return 1;
  }
  return 0;
}

#include "in_process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "console/backend.h"
#include "season/fatal_error.h"
#include "console/scripted_backend.h"
#include "season/games.h"
#include "season/season_file.h"
#include "app/run_program.h"
#include "support/shipped_season.h"

namespace tp::bench {

namespace {

// Keys from a list; the frame on view is kept each time the program asks for one.
class RecordingBackend : public Backend {
 public:
  explicit RecordingBackend(const std::vector<Key>& keys) : keys_(keys) {}
  void show(const Screen& screen) override { shown_ = screen; }
  bool key_waiting() override { return false; }
  void pause(int) override {}
  std::vector<Screen> frames;
  void finish() { frames.push_back(shown_); }

 private:
  Key wait_device_key() override { return next(); }
  std::optional<Key> poll_device(int, int& empty_polls) override {
    empty_polls = 0;
    return next();
  }

  Key next() {
    frames.push_back(shown_);
    if (next_ == keys_.size()) {
      frames.pop_back();  // the last frame is added once, by finish()
      throw ScriptEnded{};
    }
    return keys_[next_++];
  }
  const std::vector<Key>& keys_;
  size_t next_ = 0;
  Screen shown_;
};

// The first row of a frame (the screen's title), without its trailing blanks.
std::string title_of(const Screen& frame) {
  std::string title = frame.row_text(1);
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

// The scripted keyboard, also counting the frames shown by their first row (the
// screen's title), so that a trace shows which screens the season went through.
class CountingBackend : public ScriptedBackend {
 public:
  void show(const Screen& screen) override {
    ScriptedBackend::show(screen);
    if (counting) ++titles[title_of(screen)];
  }
  bool counting = false;
  std::map<std::string, int> titles;
};

void type(std::vector<Key>& keys, std::string_view text) {
  for (char c : text) keys.push_back(ordinary_key(c));
}
void press(std::vector<Key>& keys, int scan, int times = 1) {
  for (int i = 0; i < times; ++i) keys.push_back(extended_key(scan));
}

// Both scores of every game of the week, two digits a box.
void type_week(std::vector<Key>& keys, const Season& season, int week) {
  static constexpr std::string_view kScores[] = {"2114", "1724", "3003", "1010", "2720"};
  const int games = static_cast<int>(games_of_week(season, week).size());
  for (int g = 0; g < games; ++g) type(keys, kScores[(g + week) % 5]);
}

void enter_weeks(std::vector<Key>& keys, const Season& season, int first, int last) {
  for (int week = first; week <= last; ++week) {
    press(keys, scan::kAltE);
    type_week(keys, season, week);
    press(keys, scan::kAltS);
  }
}

// Every menu choice opened and browsed, back to the main menu after each: every
// regular week, every team of the league.
void browse_everything(std::vector<Key>& keys, const Season& season, int last_week) {
  const int regular_weeks = season.league.regular_weeks;
  const int teams = season.league.teams;
  auto browse = [&](char choice, int steps) {
    type(keys, std::string(1, choice) + "1\r");
    press(keys, scan::kRight, steps);
    type(keys, " \r");  // back to the list, then an empty answer: the main menu
  };
  browse('1', regular_weeks);
  browse('2', teams);
  if (last_week > 1) browse('3', last_week);
  browse('4', teams);
  type(keys, "5  ");
  type(keys, "6 ");
  type(keys, "71\r");
  for (int week = 1; week <= regular_weeks; ++week) {
    if (week <= last_week) type(keys, "\r");  // "prediction anyway?" for an entered week
    press(keys, scan::kRight);
  }
  type(keys, "\r");
  if (last_week < regular_weeks) browse('8', teams);
  type(keys, "95\r");
  type_week(keys, season, 5);
  press(keys, scan::kAltD);
  type(keys, " ");
  press(keys, scan::kF1);
  type(keys, " ");
}

}  // namespace

SeasonFolder::SeasonFolder(const std::filesystem::path& data, std::string_view year) {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("tallypick-bench-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
  std::vector<std::filesystem::path> files;
  try {
    files = testing::shipped_season_files(data, year);
  } catch (const FatalError& error) {
    complete_ = false;
    missing_ = error.what();
    return;
  }
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    std::filesystem::copy_file(file, path_ / file.filename(), error);
    if (error) {
      complete_ = false;
      missing_ += (missing_.empty() ? "" : ", ") + file.filename().string();
    }
  }
}

SeasonFolder::~SeasonFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Recording record(const std::filesystem::path& folder, const std::vector<Key>& keys) {
  RecordingBackend backend(keys);
  Program program(backend, folder);
  Recording recording;
  try {
    run_program(program);
    recording.ended = true;
  } catch (const ScriptEnded&) {
  } catch (const FatalError& error) {
    recording.failure = error.what();
  }
  backend.finish();
  recording.frames = std::move(backend.frames);
  return recording;
}

SeasonRun whole_season(const std::filesystem::path& folder) {
  SeasonRun run;
  Season season;
  try {
    season = load_season(folder);
  } catch (const FatalError& error) {
    run.note = error.what();
    return run;
  }
  // Start from a season with no week entered, so that all of them can be typed.
  season.last_week = 0;
  for (auto& team : season.points) team.fill(0);
  save_season(season, folder);

  std::vector<Key> keys;
  type(keys, " ");  // the title screen
  enter_weeks(keys, season, 1, 8);
  browse_everything(keys, season, 8);
  const int weeks = season.league.weeks();
  enter_weeks(keys, season, 9, weeks);
  browse_everything(keys, season, weeks);
  keys.push_back(ordinary_key(kEsc));
  type(keys, "Y");

  CountingBackend backend;
  const char* trace = std::getenv("TALLYPICK_BENCH_TRACE");
  backend.counting = trace != nullptr && *trace != '\0';
  for (const Key& key : keys) backend.key(key);
  Program program(backend, folder);
  auto start = std::chrono::steady_clock::now();
  try {
    run_program(program);
    run.completed = program.season.last_week == static_cast<float>(weeks);
    if (!run.completed) run.note = "ended with last week entered " + std::to_string(program.season.last_week);
  } catch (const ScriptEnded&) {
    run.note = "keys ran out at \"" + title_of(backend.frame()) + "\"";
  } catch (const FatalError& error) {
    run.note = error.what();
  }
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.weeks = weeks;
  run.frames_shown = backend.frames_shown();
  run.keys = static_cast<int>(keys.size());
  for (const auto& [title, count] : backend.titles) std::fprintf(stderr, "%5d frames: %s\n", count, title.c_str());
  return run;
}

}  // namespace tp::bench

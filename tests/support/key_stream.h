#pragma once
// The whole program driven by any keys, over a fresh copy of a season of one of the
// league's shapes, and the rules that must hold afterwards whatever the keys were:
// the week counter within the season, no rating below 0, and a first season file on
// disk that loads and agrees with the program. The key-stream fuzzer and its
// fixed-seed replay in the tests share it.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "season/fatal_error.h"
#include "console/scripted_backend.h"
#include "season/games.h"
#include "season/numbers.h"
#include "season/season_file.h"
#include "app/run_program.h"
#include "scratch_folder.h"  // these two beside this header: the fuzzer has no test include path
#include "shipped_season.h"

namespace tp::key_stream {

namespace fs = std::filesystem;

// A season a run can start from: a shipped season with its first weeks entered.
struct StartSeason {
  std::string_view year;
  int weeks;
};
// The first input byte picks one. 1992's come first, so that the saved inputs keep
// the start they were made for; then one season of each other shape, each with no
// week, about half its regular weeks, all of them and the whole season entered.
inline constexpr std::array<StartSeason, 29> kStartSeasons = {{
    {"1992", 0}, {"1992", 5}, {"1992", 16}, {"1992", 17}, {"1992", 21},
    {"1982", 0}, {"1982", 5}, {"1982", 9},  {"1982", 13},  // 9 regular weeks
    {"1993", 0}, {"1993", 9}, {"1993", 18}, {"1993", 22},  // 18 regular weeks
    {"1996", 0}, {"1996", 9}, {"1996", 17}, {"1996", 21},  // 30 teams
    {"2000", 0}, {"2000", 9}, {"2000", 17}, {"2000", 21},  // 31 teams: one has each week off
    {"2010", 0}, {"2010", 9}, {"2010", 17}, {"2010", 21},  // 32 teams: the 16-row form
    {"1970", 0}, {"1970", 7}, {"1970", 14}, {"1970", 17},  // 26 teams, three playoff weeks
}};

// Keys beyond this many are dropped, so that one input cannot run for minutes.
inline constexpr size_t kMostKeys = 50000;

inline std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testing::ScratchFolder;
using testing::write_bytes;

// Games of a week by its schedule, over the league's teams: the score form's rows.
inline int games_in_week(const Season& season, int week) {
  return static_cast<int>(games_of_week(season, week).size());
}

// Alt-E, two digits for every box (a full box moves the cursor on by itself), Alt-S.
inline void enter_week(ScriptedBackend& keys, const Season& season, int week, std::mt19937& random) {
  keys.extended(scan::kAltE);
  for (int box = 0; box < 2 * games_in_week(season, week); ++box) {
    const unsigned points = random() % 46;
    keys.type(std::string{static_cast<char>('0' + points / 10), static_cast<char>('0' + points % 10)});
  }
  keys.extended(scan::kAltS);
}

// The shipped season of `year` with its first `weeks` weeks entered on the score
// form, with made-up scores from a fixed seed: the season of a user who kept up to
// that week.
inline Season entered_season(const fs::path& data, std::string_view year, int weeks) {
  ScratchFolder folder;
  testing::copy_shipped_season(data, year, folder.path());
  const Season shipped = load_season(folder.path());
  ScriptedBackend keys;
  std::mt19937 random(1992);
  keys.type("x");
  for (int week = 1; week <= weeks; ++week) enter_week(keys, shipped, week, random);
  keys.key(ordinary_key(kEsc)).type("y");
  Program program(keys, folder.path());
  run_program(program);
  return load_season(folder.path());
}

// What every run starts from: the seasons to choose from (by kStartSeasons), and
// for each year the files of its folder that stay as shipped, by name: all but the
// first season file, which the runs change.
struct Starts {
  std::vector<Season> seasons;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> fixed_files;

  // A start season's folder: its fixed files, and the season saved.
  void lay_out(const Season& start, const fs::path& folder) const {
    for (const auto& [name, bytes] : fixed_files.at(start.league.year)) write_bytes(folder / name, bytes);
    save_season(start, folder);
  }
};

inline Starts start_seasons(const fs::path& data) {
  Starts starts;
  for (const StartSeason& start : kStartSeasons) {
    starts.seasons.push_back(entered_season(data, start.year, start.weeks));
    auto& fixed = starts.fixed_files[std::string(start.year)];
    if (!fixed.empty()) continue;
    for (const fs::path& file : testing::shipped_season_files(data, start.year)) {
      if (file.extension() != ".da1") fixed.emplace_back(file.filename().string(), file_bytes(file));
    }
  }
  return starts;
}

// The bytes of an input, after the first one, op by op:
//   0x00 s      the extended key with scan code s
//   0x01 n      (n + 1) * 8 polls that find no key
//   0x02 n c    a long typed line: (n + 1) * 16 copies of c, then Enter
//   0x03 c      c as an ordinary key (any byte, these five included)
//   0x04 c      c as a key pressed before the program waits for it (type-ahead)
//   any other   that byte as an ordinary key
// An op cut short by the end of the input is dropped.
namespace op {
constexpr uint8_t kExtended = 0;
constexpr uint8_t kIdle = 1;
constexpr uint8_t kLine = 2;
constexpr uint8_t kOrdinary = 3;
constexpr uint8_t kEarly = 4;
}  // namespace op

inline void add_keys(std::span<const uint8_t> ops, ScriptedBackend& keys, size_t most_keys = kMostKeys) {
  size_t added = 0;
  auto add = [&](const Key& key) {
    if (added++ < most_keys) keys.key(key);
  };
  for (size_t i = 0; i < ops.size() && added < most_keys; ++i) {
    const uint8_t code = ops[i];
    const size_t operands = code == op::kLine ? 2 : code <= op::kEarly ? 1 : 0;
    if (i + operands >= ops.size()) break;
    switch (code) {
      case op::kExtended: add(extended_key(ops[i + 1])); break;
      case op::kIdle: keys.idle((ops[i + 1] + 1) * 8); break;
      case op::kLine:
        for (int n = 0; n < (ops[i + 1] + 1) * 16; ++n) add(ordinary_key(static_cast<char>(ops[i + 2])));
        add(ordinary_key(kEnter));
        break;
      case op::kOrdinary: add(ordinary_key(static_cast<char>(ops[i + 1]))); break;
      case op::kEarly:
        if (added++ < most_keys) keys.early(ordinary_key(static_cast<char>(ops[i + 1])));
        break;
      default: add(ordinary_key(static_cast<char>(code))); break;
    }
    i += operands;
  }
}

// Writes inputs in the form add_keys reads.
class KeyBytes {
 public:
  explicit KeyBytes(size_t start_season) { bytes_.push_back(static_cast<uint8_t>(start_season)); }
  KeyBytes& key(char c) {
    if (static_cast<uint8_t>(c) <= op::kEarly) bytes_.push_back(op::kOrdinary);
    bytes_.push_back(static_cast<uint8_t>(c));
    return *this;
  }
  KeyBytes& type(std::string_view text) {
    for (char c : text) key(c);
    return *this;
  }
  KeyBytes& enter() { return key(kEnter); }
  KeyBytes& extended(int scan_code) { return put({op::kExtended, static_cast<uint8_t>(scan_code)}); }
  KeyBytes& idle(uint8_t eights) { return put({op::kIdle, eights}); }
  KeyBytes& long_line(uint8_t sixteens, char c) { return put({op::kLine, sixteens, static_cast<uint8_t>(c)}); }
  KeyBytes& early(char c) { return put({op::kEarly, static_cast<uint8_t>(c)}); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  KeyBytes& put(std::initializer_list<uint8_t> more) {
    bytes_.insert(bytes_.end(), more);
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// An input of `count` pseudo-random keys from a seed, for the start season: the title
// key, then mostly the keys the screens know, now and then any byte or scan code,
// idle polls, type-ahead and very long typed lines.
inline std::vector<uint8_t> random_keys(size_t start_season, int count, uint32_t seed) {
  std::mt19937 random(seed);
  KeyBytes bytes(start_season);
  bytes.key('x');  // the title screen
  constexpr int kArrows[] = {scan::kUp, scan::kDown, scan::kLeft, scan::kRight};
  constexpr int kFormKeys[] = {scan::kShiftTab, scan::kDel, scan::kAltQ, scan::kAltD, scan::kAltS};
  constexpr char kLetters[] = {'y', 'n', 'Y', 'N', 'q', '-', '.', ' '};
  for (int n = 0; n < count; ++n) {
    const unsigned pick = random() % 100;
    if (pick < 30) {
      bytes.key(static_cast<char>('0' + random() % 10));
    } else if (pick < 45) {
      bytes.enter();
    } else if (pick < 60) {
      bytes.extended(kArrows[random() % 4]);
    } else if (pick < 63) {
      bytes.extended(scan::kF1);
    } else if (pick < 67) {
      bytes.extended(scan::kAltE);
    } else if (pick < 74) {
      bytes.extended(kFormKeys[random() % 5]);
    } else if (pick < 77) {
      bytes.key(random() % 2 ? kTab : kBackspace);
    } else if (pick < 79) {
      bytes.key(kEsc).key('n');
    } else if (pick < 83) {
      bytes.key(kLetters[random() % 8]);
    } else if (pick < 89) {
      bytes.key(static_cast<char>(random() % 256));
    } else if (pick < 93) {
      bytes.extended(static_cast<int>(random() % 256));
    } else if (pick < 96) {
      bytes.idle(static_cast<uint8_t>(random() % 64));
    } else if (pick < 97) {
      // Drawn one by one: the order of a call's arguments is the compiler's, and every
      // build must type the same keys (the digit first, as the first recordings had it).
      const char digit = static_cast<char>('0' + random() % 10);
      bytes.long_line(static_cast<uint8_t>(random() % 8), digit);
    } else {
      bytes.early(static_cast<char>('0' + random() % 10));
    }
  }
  return bytes.bytes();
}

// The first rule the finished run broke, or an empty text; the start season's league
// bounds the weeks and teams checked. `start_file` is the first season file the run
// began with: while it is on disk unchanged it holds `start`, and is not read again
// (loading is most of the time of a short run).
inline std::string broken_rule(const Program& program, const Season& start, const fs::path& folder,
                               std::string_view start_file = {}) {
  const League& league = start.league;
  const Season& season = program.season;
  const int last = season.last_week;
  if (last < 0 || last > league.weeks()) return "the last week entered is " + std::to_string(last);
  if (last < start.last_week) return "the last week entered went back to " + std::to_string(last);
  for (int t = 1; t <= league.teams; ++t) {
    if (!(season.rating[t] >= 0)) return "the rating of team " + std::to_string(t) + " is " + std::to_string(season.rating[t]);
  }
  Season on_disk = start;
  if (start_file.empty() || file_bytes(da1_path(folder, league.year)) != start_file) {
    try {
      on_disk = load_season(folder);
    } catch (const FatalError& error) {
      return std::string("the season on disk does not load: ") + error.what();
    }
  }
  if (on_disk.league != league) return "the league on disk is not the season's";
  if (on_disk.last_week != last) return "the last week entered on disk is " + std::to_string(on_disk.last_week);
  for (int t = 1; t <= league.teams; ++t) {
    if (!(on_disk.rating[t] >= 0)) return "the rating on disk of team " + std::to_string(t) + " is below 0";
    for (int w = 1; w <= last; ++w) {
      if (on_disk.points[t][w] != season.points[t][w]) {
        return "points on disk of team " + std::to_string(t) + " in week " + std::to_string(w) + " differ";
      }
    }
  }
  return {};
}

// Runs the program from the start season the first byte picks, with the keys of the
// rest of the input, until the keys run out or the user leaves; then checks the
// rules. Returns the first rule broken, or an empty text when all hold.
inline std::string run_and_check(const Starts& starts, std::span<const uint8_t> input) {
  if (input.empty()) return {};
  const Season& start = starts.seasons[input[0] % starts.seasons.size()];
  ScratchFolder folder;
  starts.lay_out(start, folder.path());
  const std::string start_file = file_bytes(da1_path(folder.path(), start.league.year));

  ScriptedBackend keys;
  add_keys(input.subspan(1), keys);
  Program program(keys, folder.path());
  // The season the program holds before it loads its own: the rules hold from the
  // first key, also when the keys end on the title screen.
  program.season = start;
  try {
    run_program(program);
  } catch (const ScriptEnded&) {
    // The keys ran out: the program stopped where it stood.
  } catch (const FatalError& error) {
    return std::string("the program stopped: ") + error.what();
  } catch (const std::exception& error) {
    return std::string("the program threw: ") + error.what();
  }
  return broken_rule(program, start, folder.path(), start_file);
}

}  // namespace tp::key_stream

// The whole program on streams of keys, from shipped seasons of every shape of league
// at a few entered weeks: fixed-seed pseudo-random streams and every saved fuzzer
// input. Whatever the keys, the season in memory and on disk must stay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "season/games.h"
#include "support/fixtures.h"
#include "support/key_stream.h"
#include "support/shipped_season.h"

namespace tp {
namespace {

namespace ks = key_stream;

class KeyStreams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { starts_ = std::make_unique<ks::Starts>(ks::start_seasons(testing::shipped_data())); }
  static void TearDownTestSuite() { starts_.reset(); }
  static const ks::Starts& starts() { return *starts_; }

 private:
  static inline std::unique_ptr<ks::Starts> starts_;
};

// The first start season of the same year as start `i`: the one with no week entered.
size_t first_of_year(size_t i) {
  while (i > 0 && ks::kStartSeasons[i - 1].year == ks::kStartSeasons[i].year) --i;
  return i;
}

std::string start_name(size_t i) {
  return std::string(ks::kStartSeasons[i].year) + " with " + std::to_string(ks::kStartSeasons[i].weeks) + " weeks";
}

TEST_F(KeyStreams, TheStartSeasonsHaveTheirWeeksEntered) {
  ASSERT_EQ(starts().seasons.size(), ks::kStartSeasons.size());
  for (size_t i = 0; i < ks::kStartSeasons.size(); ++i) {
    SCOPED_TRACE(start_name(i));
    const Season& season = starts().seasons[i];
    const Season& unplayed = starts().seasons[first_of_year(i)];
    EXPECT_EQ(season.league.year, ks::kStartSeasons[i].year);
    EXPECT_EQ(season.last_week, static_cast<float>(ks::kStartSeasons[i].weeks));
    EXPECT_EQ(unplayed.last_week, 0.0f);
    if (ks::kStartSeasons[i].weeks >= 5) {
      // Made-up points went in, and the ratings moved with them.
      float points = 0;
      for (int t = 1; t <= season.league.teams; ++t) points += season.points[t][5];
      EXPECT_GT(points, 0.0f);
      EXPECT_NE(season.rating, unplayed.rating);
    }
    // The seasons of a year share their past: each carries the points of the one before.
    if (i > first_of_year(i)) {
      const Season& before = starts().seasons[i - 1];
      for (int t = 1; t <= season.league.teams; ++t) {
        for (int w = 1; w <= ks::kStartSeasons[i - 1].weeks; ++w) {
          EXPECT_EQ(season.points[t][w], before.points[t][w]) << "team " << t << ", week " << w;
        }
      }
    }
  }
  EXPECT_EQ(starts().seasons[2].points[9][16], starts().seasons[3].points[9][16]);
}

// 1992's five starts stay first, as the saved inputs were made for them; every other
// year starts with no week, all its regular weeks and its whole season entered, and
// its league is the shape it is there for.
TEST_F(KeyStreams, TheStartSeasonsCoverTheShapesOfTheLeague) {
  constexpr int k1992Weeks[] = {0, 5, 16, 17, 21};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ks::kStartSeasons[i].year, "1992");
    EXPECT_EQ(ks::kStartSeasons[i].weeks, k1992Weeks[i]);
  }
  struct Shape {
    const char* year;
    int teams, regular_weeks, weeks;
  };
  constexpr Shape kShapes[] = {{"1992", 28, 17, 21}, {"1982", 28, 9, 13}, {"1993", 28, 18, 22},
                               {"1996", 30, 17, 21}, {"2000", 31, 17, 21}, {"2010", 32, 17, 21},
                               {"1970", 26, 14, 17}};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    std::vector<int> weeks;
    for (size_t i = 0; i < ks::kStartSeasons.size(); ++i) {
      if (ks::kStartSeasons[i].year != shape.year) continue;
      weeks.push_back(ks::kStartSeasons[i].weeks);
      const League& league = starts().seasons[i].league;
      EXPECT_EQ(league.teams, shape.teams);
      EXPECT_EQ(league.regular_weeks, shape.regular_weeks);
      EXPECT_EQ(league.weeks(), shape.weeks);
    }
    for (int week : {0, shape.regular_weeks, shape.weeks}) {
      EXPECT_NE(std::find(weeks.begin(), weeks.end(), week), weeks.end()) << "no start with " << week << " weeks";
    }
  }
}

// Each start's folder holds its season's files and the score form its league needs,
// and nothing else.
TEST_F(KeyStreams, AStartSeasonsFolderHoldsItsFilesAndItsForm) {
  for (size_t i = 0; i < ks::kStartSeasons.size(); ++i) {
    SCOPED_TRACE(start_name(i));
    const Season& start = starts().seasons[i];
    ks::ScratchFolder folder;
    starts().lay_out(start, folder.path());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    const std::string year = start.league.year;
    const std::string form = start.league.teams > 29 ? "SCORES16.BSV" : "SCORES.BSV";
    std::vector<std::string> expected = {year + ".da1", year + ".da2", form};
    if (year != "1992") expected.push_back(year + ".league");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    const Season loaded = load_season(folder.path());
    EXPECT_EQ(loaded.league, start.league);
    EXPECT_EQ(loaded.last_week, start.last_week);
    EXPECT_EQ(loaded.points, start.points);
  }
}

TEST_F(KeyStreams, PseudoRandomStreamsFromEverySeason) {
  for (size_t start = 0; start < ks::kStartSeasons.size(); ++start) {
    for (uint32_t stream = 0; stream < 3; ++stream) {
      SCOPED_TRACE(start_name(start) + ", stream " + std::to_string(stream));
      std::vector<uint8_t> input = ks::random_keys(start, 2000, 7919u * static_cast<uint32_t>(start) + stream);
      EXPECT_EQ(ks::run_and_check(starts(), input), "");
    }
  }
}

TEST_F(KeyStreams, EverySavedFuzzerInput) {
  const std::filesystem::path corpus = std::filesystem::path(TALLYPICK_SOURCE_DIR) / "fuzz/corpus/key_stream";
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), 4u);
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    std::string bytes = ks::file_bytes(input);
    EXPECT_EQ(ks::run_and_check(starts(), std::span<const uint8_t>(
                                              reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
              "");
  }
}

// Entering a week through the keys reaches the disk; leaving ends the run.
TEST_F(KeyStreams, AStreamThatEntersAWeekLeavesItOnDisk) {
  ks::KeyBytes bytes(1);
  bytes.key('x').extended(scan::kAltE).type("2417").extended(scan::kAltS).key(kEsc).key('y').type("ignored");
  EXPECT_EQ(ks::run_and_check(starts(), bytes.bytes()), "");

  ks::ScratchFolder folder;
  testing::copy_shipped_season(testing::shipped_data(), "1992", folder.path());
  ScriptedBackend keys;
  ks::add_keys(std::span(bytes.bytes()).subspan(1), keys);
  Program program(keys, folder.path());
  run_program(program);
  EXPECT_EQ(program.season.last_week, 1);
  EXPECT_EQ(load_season(folder.path()).last_week, 1);
}

// In every year, the whole first week typed on the form its league needs (16 rows for
// 32 teams) reaches the disk for every team that plays, up to the league's last.
TEST_F(KeyStreams, AStreamThatEntersTheFirstWeekOfEveryShapeLeavesItOnDisk) {
  for (size_t i = 0; i < ks::kStartSeasons.size(); ++i) {
    if (ks::kStartSeasons[i].weeks != 0) continue;
    SCOPED_TRACE(start_name(i));
    const Season& start = starts().seasons[i];
    ks::KeyBytes bytes(i);
    bytes.key('x').extended(scan::kAltE);
    for (int box = 0; box < 2 * ks::games_in_week(start, 1); ++box) bytes.type("17");
    bytes.extended(scan::kAltS).key(kEsc).key('y');
    EXPECT_EQ(ks::run_and_check(starts(), bytes.bytes()), "");

    ks::ScratchFolder folder;
    starts().lay_out(start, folder.path());
    ScriptedBackend keys;
    ks::add_keys(std::span(bytes.bytes()).subspan(1), keys);
    Program program(keys, folder.path());
    run_program(program);
    const Season stored = load_season(folder.path());
    EXPECT_EQ(stored.last_week, 1);
    EXPECT_GT(ks::games_in_week(start, 1), 0);
    for (int t = 1; t <= start.league.teams; ++t) {
      EXPECT_EQ(stored.points[t][1], game_of(start, t, 1) ? 17.0f : 0.0f) << "team " << t;
    }
  }
}

// The input ops as keys: every byte can be an ordinary key, every scan code an
// extended one; a cut-off op is dropped; the key budget holds.
TEST(KeyStreamOps, DecodeIntoKeys) {
  const std::vector<uint8_t> ops = {'a', ks::op::kExtended, 200, ks::op::kOrdinary, 0,   ks::op::kIdle, 0,
                                    ks::op::kLine, 0,  '7',  ks::op::kEarly, 27, ks::op::kExtended};
  ScriptedBackend keys;
  ks::add_keys(ops, keys);
  std::vector<Key> got;
  int polls = 0;
  for (;;) {
    try {
      std::optional<Key> key = keys.poll(1000, polls);
      if (key) {
        got.push_back(*key);
      } else {
        got.push_back("idle " + std::to_string(polls));
      }
    } catch (const ScriptEnded&) {
      break;
    }
  }
  std::vector<Key> expected = {"a", extended_key(200), Key(1, '\0'), "idle 8"};
  for (int n = 0; n < 16; ++n) expected.push_back("7");
  expected.push_back(ordinary_key(kEnter));
  expected.push_back(ordinary_key(kEsc));
  EXPECT_EQ(got, expected);

  ScriptedBackend few;
  ks::add_keys(std::vector<uint8_t>{ks::op::kLine, 255, 'x', 'y'}, few, 100);
  int count = 0;
  try {
    for (;;) {
      few.wait_key();
      ++count;
    }
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(count, 100);
}

// The checks themselves: each broken season is caught, in a season of every shape,
// up to the league's last team and the season's last week.
TEST_F(KeyStreams, TheChecksCatchABrokenSeason) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // Breaks the season in memory or on disk; returns how the message must start.
    std::string (*breaks)(Program&, const Season& start, const fs::path& folder);
  };
  const Case cases[] = {
      {"week beyond the season",
       [](Program& p, const Season& start, const fs::path&) -> std::string {
         p.season.last_week = start.league.weeks() + 1;
         return "the last week entered is";
       }},
      {"week gone back",
       [](Program& p, const Season& start, const fs::path&) -> std::string {
         p.season.last_week = start.last_week - 1;
         return "the last week entered went back";
       }},
      {"rating below 0",
       [](Program& p, const Season&, const fs::path&) -> std::string {
         p.season.rating[7] = -1;
         return "the rating of team 7";
       }},
      {"rating of the league's last team below 0",
       [](Program& p, const Season& start, const fs::path&) -> std::string {
         p.season.rating[start.league.teams] = -1;
         return "the rating of team " + std::to_string(start.league.teams) + " ";
       }},
      {"file cut short",
       [](Program&, const Season& start, const fs::path& folder) -> std::string {
         ks::write_bytes(da1_path(folder, start.league.year), " 5 \r\n 20, 21");
         return "the season on disk does not load";
       }},
      {"points lost on disk",
       [](Program& p, const Season&, const fs::path&) -> std::string {
         p.season.points[3][2] += 1;
         return "points on disk of team 3 in week 2";
       }},
      {"points of the last team in the last entered week lost on disk",
       [](Program& p, const Season& start, const fs::path&) -> std::string {
         const int team = start.league.teams;
         const int week = start.last_week;
         p.season.points[team][week] += 1;
         return "points on disk of team " + std::to_string(team) + " in week " + std::to_string(week);
       }},
  };
  // One start of each year with weeks entered: the second, about half its regular weeks.
  for (size_t i = 0; i < ks::kStartSeasons.size(); ++i) {
    if (first_of_year(i) + 1 != i) continue;
    SCOPED_TRACE(start_name(i));
    const Season& start = starts().seasons[i];
    ASSERT_GE(start.last_week, 2.0f);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ks::ScratchFolder folder;
      starts().lay_out(start, folder.path());
      ScriptedBackend keys;
      Program program(keys, folder.path());
      program.season = start;
      EXPECT_EQ(ks::broken_rule(program, start, folder.path()), "");
      const std::string message_start = c.breaks(program, start, folder.path());
      EXPECT_EQ(ks::broken_rule(program, start, folder.path()).rfind(message_start, 0), 0u)
          << ks::broken_rule(program, start, folder.path());
    }
  }
}

}  // namespace
}  // namespace tp

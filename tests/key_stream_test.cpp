// The whole program on streams of keys, from five seasons: fixed-seed pseudo-random
// streams and every saved fuzzer input. Whatever the keys, the season in memory and on
// disk must stay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "support/fixtures.h"
#include "support/key_stream.h"

namespace tp {
namespace {

namespace ks = key_stream;

// Mostly the keys the screens know, now and then any byte or scan code, idle polls,
// type-ahead and very long typed lines.
std::vector<uint8_t> random_keys(size_t start_season, int count, uint32_t seed) {
  std::mt19937 random(seed);
  ks::KeyBytes bytes(start_season);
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
      bytes.long_line(static_cast<uint8_t>(random() % 8), static_cast<char>('0' + random() % 10));
    } else {
      bytes.early(static_cast<char>('0' + random() % 10));
    }
  }
  return bytes.bytes();
}

class KeyStreams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { starts_ = std::make_unique<ks::Starts>(ks::start_seasons(testing::shipped_data())); }
  static void TearDownTestSuite() { starts_.reset(); }
  static const ks::Starts& starts() { return *starts_; }

 private:
  static inline std::unique_ptr<ks::Starts> starts_;
};

TEST_F(KeyStreams, TheStartSeasonsHaveTheirWeeksEntered) {
  for (size_t i = 0; i < ks::kStartWeeks.size(); ++i) {
    const Season& season = starts().seasons[i];
    EXPECT_EQ(season.LASTWEEK, static_cast<float>(ks::kStartWeeks[i]));
    if (ks::kStartWeeks[i] >= 5) {
      // Made-up points went in, and the ratings moved with them.
      float points = 0;
      for (int t = 1; t <= kTeams; ++t) points += season.SCORES[t][5];
      EXPECT_GT(points, 0.0f);
      EXPECT_NE(season.RATING, starts().seasons[0].RATING);
    }
  }
  // The seasons share their past: the 17-week season carries the 16-week one's points.
  EXPECT_EQ(starts().seasons[2].SCORES[9][16], starts().seasons[3].SCORES[9][16]);
}

TEST_F(KeyStreams, PseudoRandomStreamsFromEverySeason) {
  for (size_t start = 0; start < ks::kStartWeeks.size(); ++start) {
    for (uint32_t stream = 0; stream < 3; ++stream) {
      SCOPED_TRACE("season with " + std::to_string(ks::kStartWeeks[start]) + " weeks, stream " +
                   std::to_string(stream));
      std::vector<uint8_t> input = random_keys(start, 2000, 7919u * static_cast<uint32_t>(start) + stream);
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
  ks::copy_shipped(testing::shipped_data(), folder.path());
  ScriptedBackend keys;
  ks::add_keys(std::span(bytes.bytes()).subspan(1), keys);
  Program program(keys, folder.path());
  run_program(program);
  EXPECT_EQ(program.season.LASTWEEK, 1);
  EXPECT_EQ(load_season(folder.path()).LASTWEEK, 1);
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

// The checks themselves: each broken season is caught.
TEST_F(KeyStreams, TheChecksCatchABrokenSeason) {
  struct Case {
    const char* what;
    void (*breaks)(Program&, const std::filesystem::path&);
    const char* message_start;
  };
  const Case cases[] = {
      {"week beyond the tables", [](Program& p, const std::filesystem::path&) { p.season.LASTWEEK = 22; },
       "LASTWEEK is"},
      {"week with a fraction", [](Program& p, const std::filesystem::path&) { p.season.LASTWEEK = 5.5f; },
       "LASTWEEK is"},
      {"week gone back", [](Program& p, const std::filesystem::path&) { p.season.LASTWEEK = 4; },
       "LASTWEEK went back"},
      {"rating below 0", [](Program& p, const std::filesystem::path&) { p.season.RATING[7] = -1; },
       "RATING of team 7"},
      {"file cut short",
       [](Program&, const std::filesystem::path& folder) { ks::write_bytes(folder / "1992.da1", " 5 \r\n 20, 21"); },
       "the season on disk does not load"},
      {"points lost on disk",
       [](Program& p, const std::filesystem::path&) { p.season.SCORES[3][2] += 1; },
       "points on disk of team 3 in week 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ks::ScratchFolder folder;
    const Season& start = starts().seasons[1];
    save_season(start, folder.path());
    ks::write_bytes(folder.path() / "1992.da2", starts().da2);
    ScriptedBackend keys;
    Program program(keys, folder.path());
    program.season = start;
    EXPECT_EQ(ks::broken_rule(program, start, folder.path()), "");
    c.breaks(program, folder.path());
    EXPECT_EQ(ks::broken_rule(program, start, folder.path()).rfind(c.message_start, 0), 0u)
        << ks::broken_rule(program, start, folder.path());
  }
}

}  // namespace
}  // namespace tp

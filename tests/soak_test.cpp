// Long use in one process: a million keys of visits from the main menu to every screen
// and back, with whole seasons entered week by week and begun again from fresh copies
// of the shipped files, seasons of several shapes of league in turn. Memory stays
// flat, nothing the program keeps grows, and every fresh start of a season ends the
// same way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "season/season_file.h"
#include "shell/house_style.h"
#include "support/fixtures.h"
#include "support/key_stream.h"
#include "support/shipped_season.h"

namespace tp {
namespace {

namespace ks = key_stream;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Shipped seasons of the shapes the screens lay out differently: 1992's, 9 and 18
// regular weeks, 31 teams (one has each week off), 32 teams (the 16-row form), 26
// teams (13 games a week, three playoff weeks).
constexpr const char* kYears[] = {"1992", "1982", "1993", "2000", "2010", "1970"};
constexpr int kShapeCount = static_cast<int>(std::size(kYears));

// Instrumented builds run many times slower: they take a quarter of the keys.
constexpr long kTotalKeys = kSanitized ? 250'000 : 1'000'000;
// The seasons in turn, each entered anew in every pass; the first pass warms up.
constexpr int kPasses = 3;
constexpr int kRounds = kPasses * kShapeCount;
constexpr long kKeysPerRound = kTotalKeys / kRounds;

long resident_bytes() {
#ifdef __EMSCRIPTEN__
  // /proc/self/statm is node's own; the program's memory is the wasm memory, which
  // grows whenever the heap needs more and never shrinks.
  return static_cast<long>(__builtin_wasm_memory_size(0) * 65536);
#else
  long pages_total = 0, pages_resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
  std::fclose(statm);
  return pages_resident * sysconf(_SC_PAGESIZE);
#endif
}

// A scripted keyboard that asks for more keys whenever it runs dry, so that a million
// keys never sit in its queue at once.
class RefillingKeys : public ScriptedBackend {
 public:
  std::function<void()> refill;

 private:
  Key wait_device_key() override {
    top_up();
    return ScriptedBackend::wait_device_key();
  }
  std::optional<Key> poll_device(int max_polls, int& empty_polls) override {
    top_up();
    return ScriptedBackend::poll_device(max_polls, empty_polls);
  }

  void top_up() {
    if (script_done() && refill) refill();
  }
};

// One round of use: the title key, then visits that each start and end at the main
// menu, a week entered at even steps until the whole season is in, and the exit. The
// planner follows what the program will do (the last entered week, the item on the
// bar, the season's league) so that each visit's keys lead back to the menu; the
// keyboard asks for the next visit only when the last one is used up, which is when
// the menu must be on view.
class Round {
 public:
  Round(RefillingKeys& keys, const Season& shipped, uint32_t seed)
      : keys_(keys),
        shipped_(shipped),
        random_(seed),
        teams_(shipped.league.teams),
        regular_weeks_(shipped.league.regular_weeks),
        weeks_(shipped.league.weeks()) {}

  void next() {
    if (!started_) {
      started_ = true;
      add_key(ordinary_key('x'));  // the title screen
      return;
    }
    if (!at_main_menu()) {
      ++off_menu_;
      if (off_menu_ == 1) first_off_menu_ = keys_added_;
    }
    if (keys_added_ >= kKeysPerRound) {
      if (!leaving_) {
        leaving_ = true;
        add_key(ordinary_key(kEsc));
        add_key(ordinary_key('y'));
      }
      return;
    }
    const long week_due = kKeysPerRound * (lastweek_ + 1) / (weeks_ + 2);
    if (keys_added_ >= week_due && lastweek_ <= weeks_) {
      enter_next_week();
    } else {
      visit();
    }
    ++visits_;
  }

  // The weeks the plan entered; one more once it tried the key after the last week.
  int weeks_planned() const { return lastweek_; }
  long keys_added() const { return keys_added_; }
  long visits() const { return visits_; }
  long off_menu() const { return off_menu_; }
  long first_off_menu() const { return first_off_menu_; }

 private:
  bool at_main_menu() const {
    const Screen& frame = keys_.frame();
    return testing::text_at(frame, 3, 65, 11) == "F1 for HELP" &&
           testing::trimmed_row(frame, 1).find("MAIN MENU") != std::string::npos;
  }

  int between(int low, int high) { return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1)); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  void add_key(const Key& key) {
    keys_.key(key);
    ++keys_added_;
  }
  void add_text(const std::string& text) {
    for (char c : text) add_key(ordinary_key(c));
  }
  void add_answer(int number) {
    add_text(std::to_string(number));
    add_key(ordinary_key(kEnter));
  }
  void add_extended(int code) { add_key(extended_key(code)); }
  void any_key() { add_key(chance(50) ? ordinary_key(' ') : extended_key(scan::kF1)); }
  int arrow() {
    constexpr int kArrows[] = {scan::kUp, scan::kLeft, scan::kDown, scan::kRight};
    return kArrows[between(0, 3)];
  }
  static bool goes_back(int code) { return code == scan::kUp || code == scan::kLeft; }

  // The week's games typed in: two digits a box, each full box moves on by itself.
  void type_boxes(int boxes) {
    for (int box = 0; box < boxes; ++box) {
      const int points = between(0, 45);
      add_text({static_cast<char>('0' + points / 10), static_cast<char>('0' + points % 10)});
      if (box == 1 && chance(20)) keys_.idle(between(100, 600));  // the cursor blinks meanwhile
    }
  }

  void enter_next_week() {
    add_extended(scan::kAltE);
    if (lastweek_ == weeks_) {  // no week after the last: the key changes nothing
      lastweek_ = weeks_ + 1;
      return;
    }
    const int week = lastweek_ + 1;
    type_boxes(2 * ks::games_in_week(shipped_, week));
    add_extended(scan::kAltS);
    lastweek_ = week;
  }

  int entered() const { return std::min(lastweek_, weeks_); }

  // Browsing pages with wrapping arrows, then a key that leaves for the selection.
  void browse_wrapping() {
    for (int n = between(0, 6); n > 0; --n) add_extended(arrow());
    add_key(ordinary_key('x'));
  }

  void visit() {
    const int kind = between(0, 12);
    if (kind == 10) {
      add_extended(scan::kF1);
      any_key();
      return;
    }
    if (kind == 11) {
      add_key(ordinary_key(kEsc));
      add_key(ordinary_key('n'));
      return;
    }
    if (kind == 12) {
      if (entered() == weeks_) return visit();
      // The score form opened and left without storing.
      add_extended(scan::kAltE);
      type_boxes(between(0, 6));
      add_extended(scan::kAltQ);
      return;
    }
    const int choice = between(1, 9);
    if (kind == 0) {
      // The bar moved with the arrows, the choice run with Enter.
      const bool down = chance(50);
      while (menuchoice_ != choice) {
        add_extended(down ? scan::kDown : scan::kUp);
        menuchoice_ = down ? menuchoice_ % 9 + 1 : (menuchoice_ + 7) % 9 + 1;
      }
      add_key(ordinary_key(kEnter));
    } else {
      add_text(std::to_string(choice));
      menuchoice_ = choice;
    }
    screen_keys(choice);
  }

  void screen_keys(int choice) {
    const int L = entered();
    switch (choice) {
      case 1:
      case 2: {
        const int last = choice == 1 ? regular_weeks_ : teams_;
        if (chance(15)) add_answer(between(last + 1, 99));  // out of range: asked again
        add_answer(between(1, last));
        browse_wrapping();
        add_key(ordinary_key(kEnter));  // nothing typed: the main menu
        return;
      }
      case 3:
        if (L == 0) return;  // the flashed notice, and the menu stays
        if (L == 1) {
          any_key();
          return;
        }
        if (L < regular_weeks_ && chance(15)) {
          add_answer(between(L + 1, regular_weeks_));  // not entered yet: the notice
          any_key();
        }
        add_answer(between(1, std::min(L, regular_weeks_)));
        browse_wrapping();
        add_key(ordinary_key(kEnter));
        return;
      case 4:
        if (L == 0) return;
        add_answer(between(1, teams_));
        browse_wrapping();
        add_key(ordinary_key(kEnter));
        return;
      case 5:
        any_key();
        any_key();
        return;
      case 6:
        any_key();
        return;
      case 7:
        week_predictions(L);
        return;
      case 8:
        if (L == regular_weeks_) return;  // no regular-season week left to predict
        add_answer(between(1, teams_));
        browse_wrapping();
        add_key(ordinary_key(kEnter));
        return;
      case 9:
        own_picks();
        return;
    }
  }

  // Pages of weeks with entered scores first ask whether a prediction is wanted; the
  // first and last weeks end the browsing.
  void week_predictions(int L) {
    int week = between(1, regular_weeks_);
    add_answer(week);
    for (int steps = between(0, 6);; --steps) {
      if (week <= L) {
        if (chance(20)) {
          add_text(chance(50) ? "n" : "no");
          add_key(ordinary_key(kEnter));
          break;  // back to the week list
        }
        add_text(chance(50) ? "y" : "Y");
        add_key(ordinary_key(kEnter));
      }
      if (steps == 0) {
        add_key(ordinary_key('x'));
        break;
      }
      const int code = arrow();
      add_extended(code);
      week += goes_back(code) ? -1 : 1;
      if (week < 1 || week > regular_weeks_) break;  // the end of the weeks: back to the list
    }
    add_key(ordinary_key(kEnter));
  }

  void own_picks() {
    if (chance(10)) {
      add_answer(between(regular_weeks_ + 1, 40));  // no such week: the main menu at once
      menuchoice_ = 9;
      return;
    }
    const int week = between(1, regular_weeks_);
    add_answer(week);
    type_boxes(between(0, 2 * ks::games_in_week(shipped_, week)));
    if (chance(25)) {
      add_extended(scan::kAltQ);
    } else {
      add_extended(scan::kAltD);
      any_key();
    }
    menuchoice_ = 9;
  }

  RefillingKeys& keys_;
  const Season& shipped_;
  std::mt19937 random_;
  const int teams_;
  const int regular_weeks_;
  const int weeks_;
  bool started_ = false;
  bool leaving_ = false;
  int lastweek_ = 0;
  int menuchoice_ = 1;
  long keys_added_ = 0;
  long visits_ = 0;
  long off_menu_ = 0;
  long first_off_menu_ = -1;
};

TEST(LongUse, AMillionKeysAndSeasonsEnteredAgainLeaveMemoryFlat) {
  std::vector<Season> shipped;
  for (const char* year : kYears) {
    ks::ScratchFolder copy;
    testing::copy_shipped_season(testing::shipped_data(), year, copy.path());
    shipped.push_back(load_season(copy.path()));
  }
  ks::ScratchFolder folder;
  RefillingKeys keys;
  Program program(keys, folder.path());

  long rss_after_warm_up = 0;
  long rss_after_last = 0;
  std::map<std::string, std::string> first_season_file;  // by year
  long keys_total = 0;
  long visits_total = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Season& season = shipped[static_cast<size_t>(round % kShapeCount)];
    const std::string& year = season.league.year;
    SCOPED_TRACE("round " + std::to_string(round + 1) + ", " + year);
    // A fresh copy every time, alone in the folder: the program reads its one season.
    folder.clear();
    testing::copy_shipped_season(testing::shipped_data(), year, folder.path());
    Round plan(keys, season, 1992);
    keys.refill = [&plan] { plan.next(); };
    bool exited = false;
    try {
      run_program(program);
      exited = true;
    } catch (const ScriptEnded&) {
    }
    keys.refill = nullptr;
    keys_total += plan.keys_added();
    visits_total += plan.visits();

    ASSERT_TRUE(exited) << "the keys ran out before the program ended";
    EXPECT_EQ(plan.off_menu(), 0) << "first visit not back at the main menu ended at key "
                                  << plan.first_off_menu();
    EXPECT_EQ(plan.weeks_planned(), season.league.weeks() + 1);
    EXPECT_EQ(program.season.league, season.league);
    EXPECT_EQ(program.season.last_week, static_cast<float>(season.league.weeks()));

    // Nothing the program keeps has grown.
    EXPECT_TRUE(keys.script_done());
    EXPECT_LE(keys.paused_frames().size(), ScriptedBackend::kKeptPauses);
    EXPECT_EQ(program.session.header_text, header_text(year));

    // The same keys from a fresh copy enter the same season every time.
    const std::string season_file = ks::file_bytes(da1_path(folder.path(), year));
    if (round < kShapeCount) {
      first_season_file[year] = season_file;
    } else {
      EXPECT_EQ(season_file, first_season_file[year]);
    }
    // Every season's first round warms up.
    if (round == kShapeCount - 1) rss_after_warm_up = resident_bytes();
    rss_after_last = resident_bytes();
  }
  EXPECT_GE(keys_total, kTotalKeys);
  RecordProperty("keys", std::to_string(keys_total));
  RecordProperty("visits", std::to_string(visits_total));
  RecordProperty("resident_after_warm_up", std::to_string(rss_after_warm_up));
  RecordProperty("resident_after_last", std::to_string(rss_after_last));
  // The address sanitizer holds freed memory back for a while, so resident memory
  // tells nothing there; its leak check at exit stands in for this one.
  constexpr long kMargin = 1 << 20;
  if (!kSanitized) {
    EXPECT_LE(rss_after_last, rss_after_warm_up + kMargin)
        << "resident memory grew from " << rss_after_warm_up << " to " << rss_after_last << " bytes";
  }
}

}  // namespace
}  // namespace tp

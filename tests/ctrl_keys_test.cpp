// Ctrl-E, Ctrl-S, Ctrl-Q, Ctrl-D and Ctrl-R stand in for Alt-E, Alt-S, Alt-Q, Alt-D
// and Alt-R, for terminals that keep those Alt keys for themselves: in the key layer
// every backend shares, then on the screens, over the shipped season.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "console/backend.h"
#include "console/scripted_backend.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::text_at;

const Key kAltE = extended_key(scan::kAltE);
const Key kAltS = extended_key(scan::kAltS);
const Key kAltQ = extended_key(scan::kAltQ);
const Key kAltD = extended_key(scan::kAltD);
const Key kAltR = extended_key(scan::kAltR);

// A device of its own (not the scripted one) that gives one key for every wait: the
// twins must come from the layer all devices share.
class OneKeyDevice : public Backend {
 public:
  explicit OneKeyDevice(Key key) : key_(std::move(key)) {}
  void show(const Screen&) override {}
  bool key_waiting() override { return true; }
  void pause(int) override {}

 private:
  Key wait_device_key() override { return key_; }
  std::optional<Key> poll_device(int, int& empty_polls) override {
    empty_polls = 3;
    return key_;
  }
  Key key_;
};

TEST(CtrlTwinKeys, TheFiveControlBytesBecomeTheirAltKeysAndNothingElseChanges) {
  struct Case {
    const char* what;
    Key from_device;
    Key to_program;
  };
  const Case cases[] = {
      {"Ctrl-E", "\x05", kAltE},
      {"Ctrl-S", "\x13", kAltS},
      {"Ctrl-Q", "\x11", kAltQ},
      {"Ctrl-D", "\x04", kAltD},
      {"Ctrl-R", "\x12", kAltR},
      {"Ctrl-H is Backspace", "\x08", "\x08"},
      {"Ctrl-I is Tab", "\t", "\t"},
      {"Ctrl-M is Enter", "\r", "\r"},
      {"Esc", "\x1b", "\x1b"},
      {"Ctrl-A", "\x01", "\x01"},
      {"Ctrl-T", "\x14", "\x14"},
      {"Ctrl-W", "\x17", "\x17"},
      {"Del as a character", "\x7f", "\x7f"},
      {"NUL as a character", Key(1, '\0'), Key(1, '\0')},
      {"the letter e", "e", "e"},
      {"the letter S", "S", "S"},
      {"Alt-E itself", kAltE, kAltE},
      // Scan codes equal to the control bytes are other keys: 19 is Alt-R, 17 Alt-W.
      {"Alt-R", extended_key(19), extended_key(19)},
      {"Alt-W", extended_key(17), extended_key(17)},
      {"scan code 5", extended_key(5), extended_key(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedBackend scripted;
    scripted.key(c.from_device).key(c.from_device);
    EXPECT_EQ(scripted.wait_key(), c.to_program);
    int empty_polls = -1;
    EXPECT_EQ(scripted.poll(10, empty_polls), std::optional<Key>(c.to_program));
    EXPECT_EQ(empty_polls, 0);

    OneKeyDevice device(c.from_device);
    EXPECT_EQ(device.wait_key(), c.to_program);
    EXPECT_EQ(device.poll(10, empty_polls), std::optional<Key>(c.to_program));
    EXPECT_EQ(empty_polls, 3);
  }
  // An empty poll stays empty.
  ScriptedBackend idle;
  idle.idle(4).key("\x13");
  int empty_polls = 0;
  EXPECT_EQ(idle.poll(10, empty_polls), std::nullopt);
  EXPECT_EQ(empty_polls, 4);
}

// The whole program on the shipped season (no week entered yet), from the title screen,
// in a folder that also holds the season's real results, as `make run` makes it.
struct ShippedRun {
  Screen frame;
  std::string da1;  // 1992.da1 afterwards
};

ShippedRun run_shipped(const std::vector<Key>& keys) {
  testing::TempFolder folder;
  for (const char* file : {"1992.da1", "1992.da2", "SCORES.BSV"})
    std::filesystem::copy_file(testing::shipped_data() / file, folder.path() / file);
  std::filesystem::copy_file(testing::shipped_data() / "seasons/1992/results.csv", folder.path() / "results.csv");
  ScriptedBackend backend;
  for (const Key& key : keys) backend.key(key);
  Program program(backend, folder.path());
  try {
    run_program(program);
  } catch (const ScriptEnded&) {
  }
  return {backend.frame(), testing::file_bytes(folder.path() / "1992.da1")};
}

std::vector<Key> joined(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

TEST(CtrlTwinKeys, EachDoesOnTheScreensWhatItsAltKeyDoes) {
  struct Case {
    const char* what;
    std::vector<Key> before;
    Key ctrl;
    Key alt;
    int row, col;
    const char* shows;
    bool stores;
  };
  const std::vector<Key> kOwnPicksOfWeek5 = {"x", "9", "5", "\r"};
  const Case cases[] = {
      {"Ctrl-E at the main menu opens the score form", {"x"}, "\x05", kAltE, 3, 31, "1992 SEASON  WEEK 1 ", false},
      {"Ctrl-S on the score form stores the week", {"x", kAltE, "2", "4", "1", "7"}, "\x13", kAltS, 19, 23,
       " SCORES ARE UPDATED THROUGH WEEK 1 ", true},
      {"Ctrl-Q leaves the score form", {"x", kAltE, "2", "4"}, "\x11", kAltQ, 19, 26,
       " NO SCORES HAVE BEEN ENTERED ", false},
      {"Ctrl-D ends the own picks", joined(kOwnPicksOfWeek5, {"1"}), "\x04", kAltD, 6, 60, "YOUR DATA CODE IS:",
       false},
      {"Ctrl-Q leaves the own picks", joined(kOwnPicksOfWeek5, {"1"}), "\x11", kAltQ, 1, 34, " MAIN MENU ", false},
      // Week 1, game 1: Washington at Dallas, 10 to 23.
      {"Ctrl-R on the score form fills the real scores", {"x", kAltE, "\t"}, "\x12", kAltR, 7, 35, "10", false},
      {"Ctrl-S stores the real scores Ctrl-R filled", {"x", kAltE, "\x12"}, "\x13", kAltS, 19, 23,
       " SCORES ARE UPDATED THROUGH WEEK 1 ", true},
  };
  const std::string shipped = testing::file_bytes(testing::shipped_data() / "1992.da1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShippedRun with_ctrl = run_shipped(joined(c.before, {c.ctrl}));
    ShippedRun with_alt = run_shipped(joined(c.before, {c.alt}));
    EXPECT_EQ(text_at(with_ctrl.frame, c.row, c.col, static_cast<int>(std::string(c.shows).size())), c.shows);
    EXPECT_TRUE(with_ctrl.frame == with_alt.frame);
    EXPECT_EQ(with_ctrl.da1, with_alt.da1);
    if (c.stores) {
      EXPECT_EQ(with_ctrl.da1.substr(0, 5), " 1 \r\n");
    } else {
      EXPECT_EQ(with_ctrl.da1, shipped);
    }
  }
}

// Where their Alt keys do nothing (and where the control bytes did nothing before
// they had a meaning), the Ctrl keys do nothing either: the run ends as it does
// without them.
TEST(CtrlTwinKeys, WhereTheAltKeyDoesNothingNeitherDoesItsTwin) {
  struct Case {
    const char* what;
    std::vector<Key> before;
    std::vector<Key> ctrl_keys;
    std::vector<Key> after;
  };
  const Case cases[] = {
      // Choice 1 asks for a week; the typed line reads "12" and shows its schedule.
      {"a typed line", {"x", "1", "1"}, {"\x05", "\x13", "\x11", "\x04", "\x12"}, {"2", "\r"}},
      {"the main menu", {"x"}, {"\x13", "\x11", "\x04", "\x12"}, {"2"}},
      {"the score form: Ctrl-D", {"x", kAltE, "2"}, {"\x04"}, {"4"}},
      {"the own picks: Ctrl-S", {"x", "9", "5", "\r", "1"}, {"\x13"}, {"0"}},
      {"the own picks: Ctrl-R", {"x", "9", "5", "\r", "1"}, {"\x12"}, {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShippedRun with_ctrl = run_shipped(joined(joined(c.before, c.ctrl_keys), c.after));
    ShippedRun without = run_shipped(joined(c.before, c.after));
    EXPECT_TRUE(with_ctrl.frame == without.frame);
    EXPECT_EQ(with_ctrl.da1, without.da1);
  }
}

}  // namespace
}  // namespace tp

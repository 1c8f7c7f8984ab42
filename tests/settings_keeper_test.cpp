// What the program gives back of the terminal's settings: xterm's "meta sends
// escape" as the terminal answered or as it saved it, and the window's size when
// the program's request grew it.
#include "console/terminal/settings_keeper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tp {
namespace {

constexpr const char* kSave = "\x1b[?1036s";
constexpr const char* kAsk = "\x1b[?1036$p";
constexpr const char* kSet = "\x1b[?1036h";
constexpr const char* kReset = "\x1b[?1036l";
constexpr const char* kRestore = "\x1b[?1036r";

TEST(PrivateModeKeeper, TakingOverSavesAsksThenSets) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  EXPECT_EQ(keeper.take_over(), std::string(kSave) + kAsk + kSet);
  EXPECT_EQ(keeper.set_again(), kSet);
}

struct GiveBackCase {
  const char* name;
  std::vector<ModeReport> replies;  // seen after the take-over
  std::string given_back;
};

void PrintTo(const GiveBackCase& c, std::ostream* out) { *out << c.name; }

class PrivateModeGiveBack : public ::testing::TestWithParam<GiveBackCase> {};

TEST_P(PrivateModeGiveBack, PutsBackWhatTheTerminalSaid) {
  const GiveBackCase& c = GetParam();
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  keeper.take_over();
  for (const ModeReport& reply : c.replies) keeper.note(reply);
  EXPECT_EQ(keeper.give_back(), c.given_back) << c.name;
}

const GiveBackCase kGiveBackCases[] = {
    {"no answer: restore what was saved", {}, kRestore},
    {"was set", {{1036, 1}}, kSet},
    {"was reset", {{1036, 2}}, kReset},
    {"not recognised: nothing", {{1036, 0}}, ""},
    {"permanently set: nothing", {{1036, 3}}, ""},
    {"permanently reset: nothing", {{1036, 4}}, ""},
    {"an undefined answer counts as none", {{1036, 7}}, kRestore},
    {"another mode's answer is not this one's", {{2004, 2}}, kRestore},
    {"a second answer to one question is ignored", {{1036, 2}, {1036, 1}}, kReset},
};

INSTANTIATE_TEST_SUITE_P(Answers, PrivateModeGiveBack, ::testing::ValuesIn(kGiveBackCases));

TEST(PrivateModeKeeper, EachTakeOverHasItsOwnAnswer) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  keeper.take_over();
  keeper.note({1036, 2});
  EXPECT_EQ(keeper.give_back(), kReset);  // suspended
  keeper.take_over();                     // resumed: the user may have changed it
  EXPECT_EQ(keeper.give_back(), kRestore);
  keeper.note({1036, 1});
  EXPECT_EQ(keeper.give_back(), kSet);
}

TEST(PrivateModeKeeper, ALateAnswerBelongsToTheEarlierQuestion) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  keeper.take_over();
  EXPECT_EQ(keeper.give_back(), kRestore);  // suspended before the answer came
  keeper.take_over();
  keeper.note({1036, 2});  // the first question's answer
  EXPECT_EQ(keeper.give_back(), kRestore);
  keeper.note({1036, 1});
  EXPECT_EQ(keeper.give_back(), kSet);
}

TEST(WindowSize, RequestsTheSizeAsXtermWindowOperation8) {
  EXPECT_EQ(window_size_request({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(window_size_request({24, 132}), "\x1b[8;24;132t");
  WindowSizeKeeper keeper({25, 80});
  EXPECT_EQ(keeper.ask_to_grow({24, 80}), "\x1b[8;25;80t");
}

// What happens to the window, in order: the program asks it to grow (from its size
// then), or it takes a new size.
struct WindowEvent {
  bool ask;
  WindowSize size;
};
WindowEvent asked_from(int rows, int cols) { return {true, {rows, cols}}; }
WindowEvent became(int rows, int cols) { return {false, {rows, cols}}; }

struct WindowCase {
  const char* name;
  std::vector<WindowEvent> events;
  WindowSize at_the_end;
  std::string given_back;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowSizeGiveBack : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowSizeGiveBack, AsksBackOnlyWhatTheRequestChanged) {
  const WindowCase& c = GetParam();
  WindowSizeKeeper keeper({25, 80});
  for (const WindowEvent& event : c.events) {
    if (event.ask) {
      keeper.ask_to_grow(event.size);
    } else {
      keeper.changed_to(event.size);
    }
  }
  EXPECT_EQ(keeper.give_back(c.at_the_end), c.given_back) << c.name;
}

const WindowCase kWindowCases[] = {
    {"large enough from the start", {became(25, 80)}, {25, 80}, ""},
    {"grown by the request", {became(24, 80), asked_from(24, 80), became(25, 80)}, {25, 80}, "\x1b[8;24;80t"},
    {"grown from narrow and low", {became(20, 60), asked_from(20, 60), became(25, 80)}, {25, 80}, "\x1b[8;20;60t"},
    {"made narrower by the request", {became(20, 120), asked_from(20, 120), became(25, 80)}, {25, 80},
     "\x1b[8;20;120t"},
    {"request ignored", {became(24, 80), asked_from(24, 80)}, {24, 80}, ""},
    {"the user made it larger instead", {became(24, 80), asked_from(24, 80), became(30, 100)}, {30, 100}, ""},
    {"the user resized it after the request",
     {became(24, 80), asked_from(24, 80), became(25, 80), became(30, 100)}, {30, 100}, ""},
    {"the user chose 80x25 after the request",
     {became(24, 80), asked_from(24, 80), became(25, 80), became(30, 100), became(25, 80)}, {25, 80}, ""},
    {"resized since, not yet seen", {became(24, 80), asked_from(24, 80), became(25, 80)}, {25, 81}, ""},
    {"shrunk again and grown by the second request",
     {became(24, 80), asked_from(24, 80), became(25, 80), became(20, 70), asked_from(20, 70), became(25, 80)},
     {25, 80}, "\x1b[8;20;70t"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeGiveBack, ::testing::ValuesIn(kWindowCases));

}  // namespace
}  // namespace tp

// What the program changes and gives back of the terminal's settings: xterm's
// "meta sends escape", set only where the terminal says it knows the mode and put
// back as it answered, and the window's size when the program's request grew it.
#include "console/terminal/settings_keeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace tp {
namespace {

constexpr const char* kAsk = "\x1b[?1036$p";
constexpr const char* kSet = "\x1b[?1036h";
constexpr const char* kReset = "\x1b[?1036l";

TEST(PrivateModeKeeper, TakingOverOnlyAsks) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  EXPECT_EQ(keeper.take_over(), kAsk);
  // Continued after a stop before the answer: nothing was set, nothing is set again.
  EXPECT_EQ(keeper.set_again(), "");
  EXPECT_EQ(keeper.note({1036, 2}), kSet);
  EXPECT_EQ(keeper.set_again(), kSet);
}

struct GiveBackCase {
  const char* name;
  std::vector<ModeReport> replies;  // seen after the take-over
  std::string set;                  // the bytes sent at the replies
  std::string given_back;
};

void PrintTo(const GiveBackCase& c, std::ostream* out) { *out << c.name; }

class PrivateModeGiveBack : public ::testing::TestWithParam<GiveBackCase> {};

TEST_P(PrivateModeGiveBack, SetsOnlyAKnownModeAndPutsBackWhatTheTerminalSaid) {
  const GiveBackCase& c = GetParam();
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  std::string sent = keeper.take_over();
  std::string set;
  for (const ModeReport& reply : c.replies) set += keeper.note(reply);
  EXPECT_EQ(set, c.set) << c.name;
  EXPECT_EQ(keeper.give_back(), c.given_back) << c.name;
  // Nothing but these, whatever else happens: no save or restore of the mode.
  sent += set + keeper.set_again() + keeper.give_back();
  EXPECT_EQ(sent.find("1036s"), std::string::npos) << c.name;
  EXPECT_EQ(sent.find("1036r"), std::string::npos) << c.name;
  if (c.set.empty()) {
    EXPECT_EQ(sent, kAsk) << c.name;
  }
}

const GiveBackCase kGiveBackCases[] = {
    {"no answer: nothing set, nothing given back", {}, "", ""},
    {"was set", {{1036, 1}}, kSet, kSet},
    {"was reset", {{1036, 2}}, kSet, kReset},
    // kitty: it logs every set of a mode it does not know.
    {"not recognised: left alone", {{1036, 0}}, "", ""},
    {"permanently set: left alone", {{1036, 3}}, "", ""},
    {"permanently reset: left alone", {{1036, 4}}, "", ""},
    {"an undefined answer: left alone", {{1036, 7}}, "", ""},
    {"another mode's answer is not this one's", {{2004, 2}}, "", ""},
    {"a second answer to one question is ignored", {{1036, 2}, {1036, 1}}, kSet, kReset},
    {"a second answer after 'not recognised' is ignored", {{1036, 0}, {1036, 2}}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Answers, PrivateModeGiveBack, ::testing::ValuesIn(kGiveBackCases));

TEST(PrivateModeKeeper, EachTakeOverHasItsOwnAnswer) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  keeper.take_over();
  EXPECT_EQ(keeper.note({1036, 2}), kSet);
  EXPECT_EQ(keeper.give_back(), kReset);  // suspended
  keeper.take_over();                     // resumed: the user may have changed it
  EXPECT_EQ(keeper.give_back(), "");
  EXPECT_EQ(keeper.set_again(), "");
  EXPECT_EQ(keeper.note({1036, 1}), kSet);
  EXPECT_EQ(keeper.give_back(), kSet);
  // Resumed in a terminal that does not know the mode (kitty): nothing at all.
  keeper.take_over();
  EXPECT_EQ(keeper.note({1036, 0}), "");
  EXPECT_EQ(keeper.set_again(), "");
  EXPECT_EQ(keeper.give_back(), "");
}

TEST(PrivateModeKeeper, ALateAnswerBelongsToTheEarlierQuestion) {
  PrivateModeKeeper keeper(kMetaSendsEscapeMode);
  keeper.take_over();
  EXPECT_EQ(keeper.give_back(), "");  // suspended before the answer came
  keeper.take_over();
  EXPECT_EQ(keeper.note({1036, 2}), "");  // the first question's answer
  EXPECT_EQ(keeper.give_back(), "");
  EXPECT_EQ(keeper.note({1036, 1}), kSet);
  EXPECT_EQ(keeper.give_back(), kSet);
}

using std::chrono::milliseconds;

TEST(WindowSize, RequestsTheSizeAsXtermWindowOperation8) {
  EXPECT_EQ(window_size_request({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(window_size_request({24, 132}), "\x1b[8;24;132t");
  WindowSizeKeeper keeper({25, 80});
  EXPECT_EQ(keeper.ask_to_grow({24, 80}, WindowSizeKeeper::Clock::time_point{}), "\x1b[8;25;80t");
}

// What happens to the window, in order and when (milliseconds from the start): the
// program asks it to grow (from its size then), or it takes a new size.
struct WindowEvent {
  bool ask;
  WindowSize size;
  int at_ms;
};
WindowEvent asked_from(int rows, int cols, int at_ms = 0) { return {true, {rows, cols}, at_ms}; }
WindowEvent became(int rows, int cols, int at_ms = 100) { return {false, {rows, cols}, at_ms}; }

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
    const auto when = WindowSizeKeeper::Clock::time_point{} + milliseconds(event.at_ms);
    if (event.ask) {
      keeper.ask_to_grow(event.size, when);
    } else {
      keeper.changed_to(event.size, when);
    }
  }
  EXPECT_EQ(keeper.give_back(c.at_the_end), c.given_back) << c.name;
}

const WindowCase kWindowCases[] = {
    {"large enough from the start", {became(25, 80, 0)}, {25, 80}, ""},
    {"grown by the request", {became(24, 80, 0), asked_from(24, 80), became(25, 80)}, {25, 80}, "\x1b[8;24;80t"},
    {"grown from narrow and low", {became(20, 60, 0), asked_from(20, 60), became(25, 80)}, {25, 80}, "\x1b[8;20;60t"},
    {"made narrower by the request", {became(20, 120, 0), asked_from(20, 120), became(25, 80)}, {25, 80},
     "\x1b[8;20;120t"},
    {"request ignored", {became(24, 80, 0), asked_from(24, 80)}, {24, 80}, ""},
    {"the user made it larger instead", {became(24, 80, 0), asked_from(24, 80), became(30, 100)}, {30, 100}, ""},
    {"the user resized it after the request",
     {became(24, 80, 0), asked_from(24, 80), became(25, 80), became(30, 100, 3000)}, {30, 100}, ""},
    {"the user chose 80x25 after the request",
     {became(24, 80, 0), asked_from(24, 80), became(25, 80), became(30, 100, 3000), became(25, 80, 4000)},
     {25, 80}, ""},
    {"resized since, not yet seen", {became(24, 80, 0), asked_from(24, 80), became(25, 80)}, {25, 81}, ""},
    {"shrunk again and grown by the second request",
     {became(24, 80, 0), asked_from(24, 80), became(25, 80), became(20, 70, 5000), asked_from(20, 70, 5000),
      became(25, 80, 5200)},
     {25, 80}, "\x1b[8;20;70t"},
    // A terminal that ignores the request (xterm, kitty), and the user who then
    // makes the window 80x25 by hand: a second after the request it is the user's.
    {"request ignored, 80x25 by hand later", {became(24, 80, 0), asked_from(24, 80), became(25, 80, 1500)}, {25, 80},
     ""},
    {"the answer at a second", {became(24, 80, 0), asked_from(24, 80, 2000), became(25, 80, 3000)}, {25, 80},
     "\x1b[8;24;80t"},
    {"just past a second", {became(24, 80, 0), asked_from(24, 80, 2000), became(25, 80, 3001)}, {25, 80}, ""},
    {"ignored at the start, grown by the request after a resize",
     {became(24, 80, 0), asked_from(24, 80), became(25, 80, 1500), became(24, 80, 2000), asked_from(24, 80, 2000),
      became(25, 80, 2300)},
     {25, 80}, "\x1b[8;24;80t"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeGiveBack, ::testing::ValuesIn(kWindowCases));

}  // namespace
}  // namespace tp

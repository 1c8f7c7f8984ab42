/*
 * Checks keyboard input from both sides: the text or key that a read returns, and the screen it
 * leaves behind. Each screen test queues scripted keys in a harness and then runs one read. The
 * run yields true when the read finishes and false when the keys run out while it still waits,
 * which lets a test look at the screen in mid-read. Number parsing and the mapping of keys to
 * browse steps need no screen and are called directly, while the paging loop gets a callback in
 * place of its pages.
 */
#include "shell/keyboard.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "shell/browsing.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::ScreenHarness;
using testing::text_at;

// Blanks, tabs and line feeds are skipped wherever they stand, so "1 e 1" reads as 1e1. Parsing
// stops at the first character that can't continue the number: "1.2.3" gives 1.2, and an exponent
// without digits is dropped, so "3e+" gives 3. An answer with no number at its start gives 0. D
// marks an exponent just as E does.
TEST(TypedValue, TheNumberTheAnswerStartsWith) {
  struct Case {
    const char* answer;
    float value;
  };
  for (auto [answer, value] : {
           Case{"", 0},          {"0", 0},          {"7", 7},          {"17", 17},        {" 5 ", 5},
           {"1 2", 12},          {"1\t2", 12},      {"1\n2", 12},      {" - 3", -3},      {"-1", -1},
           {"+4", 4},            {"7.5", 7.5f},     {".5", 0.5f},      {"-.25", -0.25f},  {"1.2.3", 1.2f},
           {"12abc", 12},        {"abc", 0},        {"a12", 0},        {"-", 0},          {".", 0},
           {"--5", 0},           {"1e1", 10},       {"1E+1", 10},      {"25E-1", 2.5f},   {"1d2", 100},
           {"1e", 1},            {"3e+", 3},        {"1 e 1", 10},     {"9,5", 9},        {"0.1", 0.1f},
           {"1e-60", 0},         {"-1e-60", 0},
       }) {
    // The comparison is exact, so 0.1 must come out as the very float of the literal 0.1f.
    // Negative zero equals zero here, so the sign left by "-1e-60" isn't checked.
    EXPECT_EQ(typed_value(answer), value) << '"' << answer << '"';
  }
  // Far beyond single precision: the largest float, never an infinity or a crash.
  EXPECT_EQ(typed_value("1e60"), FLT_MAX);
  EXPECT_EQ(typed_value("-1e60"), -FLT_MAX);
  // Seventy digits pass the float range without any exponent, so the limit must hold for plain
  // digits too.
  EXPECT_EQ(typed_value(std::string(70, '9')), FLT_MAX);
}

// A typed line read with the cursor at row 19, column 54 (behind a week prompt).
struct LineHarness : ScreenHarness {
  std::string line;
  bool read(int col = 54) {
    // The cursor has to be placed before the read, because the echo starts wherever it stands.
    program.screen.locate(19, col);
    return run([this](Program& p) { line = read_typed_line(p); });
  }
};

TEST(TypedLine, EchoesAtTheCursorAndEndsOnTheNextRow) {
  LineHarness typed;
  // Left and Tab neither enter the line nor move the echo: the x lands directly behind "12".
  typed.keys.type("12").extended(scan::kLeft).key(ordinary_key(kTab)).type("x\r");
  ASSERT_TRUE(typed.read());
  EXPECT_EQ(typed.line, "12x");
  EXPECT_EQ(text_at(typed.program.screen, 19, 54, 4), "12x ");
  EXPECT_EQ(typed.program.screen.row(), 20);
  EXPECT_EQ(typed.program.screen.col(), 1);
  EXPECT_FALSE(typed.program.screen.cursor_visible());
}

TEST(TypedLine, ShowsEachCharacterAsItIsTyped) {
  LineHarness typed;
  typed.keys.type("7");
  // No Enter is queued, so the read is cut off while waiting; shown() then holds the last frame
  // put on view, with the cursor still on.
  EXPECT_FALSE(typed.read());
  EXPECT_EQ(text_at(typed.shown(), 19, 54, 2), "7 ");
  EXPECT_TRUE(typed.shown().cursor_visible());
}

TEST(TypedLine, BackspaceTakesBackTheLastCharacter) {
  LineHarness typed;
  typed.keys.type("19").key(ordinary_key(kBackspace)).type("7\r");
  ASSERT_TRUE(typed.read());
  EXPECT_EQ(typed.line, "17");
  EXPECT_EQ(text_at(typed.program.screen, 19, 54, 3), "17 ");

  LineHarness erased;
  // Backspace on an empty line does nothing, both before the first character and after the 5 has
  // been taken back.
  erased.keys.key(ordinary_key(kBackspace)).type("5").key(ordinary_key(kBackspace))
      .key(ordinary_key(kBackspace)).type("\r");
  ASSERT_TRUE(erased.read());
  EXPECT_EQ(erased.line, "");
  EXPECT_EQ(text_at(erased.program.screen, 19, 53, 3), "   ");
}

TEST(TypedLine, StopsAtTheEndOfTheRow) {
  LineHarness typed;
  typed.keys.type("abcdefghij\r");
  // From column 75 six cells remain up to column 80, so "abcdef" fits and "ghij" is dropped from
  // both line and screen.
  ASSERT_TRUE(typed.read(75));
  EXPECT_EQ(typed.line, "abcdef");
  EXPECT_EQ(text_at(typed.program.screen, 19, 75, 6), "abcdef");
  EXPECT_EQ(typed.program.screen.row_text(20), std::string(80, ' '));
  EXPECT_EQ(typed.program.screen.row(), 20);  // one row down, not two
  EXPECT_EQ(typed.program.screen.col(), 1);
}

// The menu-key read, and the short typed question.
struct MenuKeyHarness : ScreenHarness {
  // Stays unset until a read returns, which keeps "no answer yet" apart from the empty key that a
  // bare Enter gives.
  std::optional<Key> key;
  bool read() {
    return run([this](Ui& ui) { key = read_menu_key(ui); });
  }
  bool answer(int answer_length) {
    return run([&](Ui& ui) { key = read_menu_answer(ui, answer_length); });
  }
};

TEST(MenuKey, FoldsSingleLowerCaseLettersOnly) {
  struct Case {
    Key key;
    Key expected;
  };
  // The characters ` and { sit directly before a and after z in ASCII, so they catch a range that
  // is one too wide. An extended key whose code equals a letter must stay as it is, since folding
  // would make it another key.
  for (const Case& c : {Case{"q", "Q"}, {"a", "A"}, {"z", "Z"}, {"Q", "Q"}, {"1", "1"}, {"!", "!"},
                        {"{", "{"}, {"`", "`"}, {"\r", "\r"}, {"\x1b", "\x1b"},
                        {extended_key(scan::kDown), extended_key(scan::kDown)},
                        {extended_key('h'), extended_key('h')}}) {
    MenuKeyHarness menu;
    menu.keys.key(c.key);
    ASSERT_TRUE(menu.read());
    EXPECT_EQ(menu.key, c.expected);
  }
}

TEST(MenuKey, AKeyAlreadyWaitingIsThrownAway) {
  MenuKeyHarness menu;
  // The early key is waiting before the read begins; only the b pressed afterwards counts, folded
  // to B.
  menu.keys.early("a").key("b");
  ASSERT_TRUE(menu.read());
  EXPECT_EQ(menu.key, "B");
}

TEST(MenuKey, ATypedAnswerKeepsItsFirstCharacters) {
  struct Case {
    int answerlen;
    const char* typed;
    Key expected;
  };
  // Only a one-character result is folded: "no" gives "N" at length 1 but stays "no" at length 2.
  // A shorter answer is returned whole, and Enter alone gives an empty key.
  for (const Case& c : {Case{1, "no\r", "N"}, {1, "\r", ""}, {1, "y\r", "Y"}, {2, "no\r", "no"},
                        {3, "ab\r", "ab"}, {1, "17\r", "1"}}) {
    MenuKeyHarness menu;
    menu.program.screen.locate(20, 10);
    menu.keys.type(c.typed);
    ASSERT_TRUE(menu.answer(c.answerlen));
    EXPECT_EQ(menu.key, c.expected) << c.typed;
    EXPECT_EQ(menu.program.screen.row(), 21);
  }
}

TEST(AnyKey, TakesTheKeyAsItIsAndThrowsOneWaitingKeyAway) {
  struct Case {
    std::vector<Key> early;
    Key key;
    Key expected;
  };
  // With x and y both waiting, only x is discarded and y is returned, so the later a isn't needed.
  // Letters keep their case here, unlike in the menu read.
  for (const Case& c : {Case{{}, "a", "a"}, {{}, "\x1b", "\x1b"}, {{"x"}, "a", "a"},
                        {{"x", "y"}, "a", "y"}, {{}, extended_key(scan::kF1), extended_key(scan::kF1)}}) {
    ScreenHarness any;
    for (const Key& early : c.early) any.keys.early(early);
    any.keys.key(c.key);
    Key key;
    ASSERT_TRUE(any.run([&](Ui& ui) { key = wait_any_key(ui); }));
    EXPECT_EQ(key, c.expected);
  }
}

TEST(AnyKey, ShowsTheFrameBeforeWaiting) {
  ScreenHarness any;
  any.program.screen.print_at(5, 5, "on view");
  EXPECT_FALSE(any.run([](Ui& ui) { wait_any_key(ui); }));
  EXPECT_EQ(text_at(any.shown(), 5, 5, 7), "on view");
}

TEST(Browsing, ArrowsStepAndEveryOtherKeyLeaves) {
  struct Case {
    Key key;
    Browse step;
  };
  // On a PC keyboard the extended codes of Up and Down are those of the letters H and P, so the
  // plain letters prove that only the extended keys step.
  for (const Case& c : {Case{extended_key(scan::kUp), Browse::Previous}, {extended_key(scan::kLeft), Browse::Previous},
                        {extended_key(scan::kDown), Browse::Next}, {extended_key(scan::kRight), Browse::Next},
                        {extended_key(scan::kF1), Browse::Leave}, {extended_key(scan::kDel), Browse::Leave},
                        {"H", Browse::Leave}, {"P", Browse::Leave}, {"\r", Browse::Leave}, {"", Browse::Leave},
                        {"\x1b", Browse::Leave}}) {
    EXPECT_EQ(browse_step(c.key), c.step);
  }
}

TEST(Browsing, StepsWrapOrStopAtTheEnds) {
  constexpr Browse kUp = Browse::Previous;
  constexpr Browse kDown = Browse::Next;
  struct Case {
    float start;
    AtTheEnds ends;
    std::vector<Browse> steps;  // the pages' answers; Leave is added at the end
    std::vector<float> shown;   // the values the pages were shown for
    float end;
  };
  // A step adds or subtracts 1 and then meets the ends 1 and 17. Up from 1.4 gives 0.4, which is
  // below 1: Wrap shows 17 next, while Stop sets the value to 1 and returns without calling the
  // page again.
  for (const Case& c : {
           Case{1, AtTheEnds::Wrap, {kUp, kUp}, {1, 17, 16}, 16},
           {17, AtTheEnds::Wrap, {kDown, kDown}, {17, 1, 2}, 2},
           {1.4f, AtTheEnds::Wrap, {kUp}, {1.4f, 17}, 17},  // a fraction below 1 is past the first too
           {7.5f, AtTheEnds::Wrap, {kUp, kDown, kDown}, {7.5f, 6.5f, 7.5f, 8.5f}, 8.5f},
           {0, AtTheEnds::Wrap, {kDown}, {0, 1}, 1},
           {1, AtTheEnds::Stop, {kUp}, {1}, 1},  // the end leaves without another page
           {17, AtTheEnds::Stop, {kDown}, {17}, 17},
           {16, AtTheEnds::Stop, {kDown, kUp}, {16, 17, 16}, 16},
           {1.4f, AtTheEnds::Stop, {kUp}, {1.4f}, 1},
       }) {
    float value = c.start;
    std::vector<float> shown;
    size_t next = 0;
    // The page callback reads value by reference, so it records what browse_pages has stored
    // before each call.
    browse_pages(value, 17, c.ends, [&] {
      shown.push_back(value);
      // Once the listed steps are used up, Leave ends the loop, which would otherwise go on
      // asking.
      return next < c.steps.size() ? c.steps[next++] : Browse::Leave;
    });
    EXPECT_EQ(shown, c.shown) << c.start;
    EXPECT_EQ(value, c.end) << c.start;
  }
}

}  // namespace
}  // namespace tp

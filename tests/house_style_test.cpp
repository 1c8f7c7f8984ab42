/*
 * Pins the exact layout and behaviour of the pieces the screens share: the page header, titles,
 * centred lines, bars, footers and the week and team number prompts. Each test places the cursor,
 * runs one piece through a screen harness with scripted keys, then reads the screen back by row
 * and column. A run that returns false stopped while waiting for a key, and the shown screen is
 * then the one the user would be looking at. For the prompts, the tests also check the returned
 * value and whether it leads to the main menu, a fresh start or an accepted answer.
 */
#include "shell/house_style.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::bg_at;
using testing::fg_at;
using testing::round_robin_after;
using testing::round_robin_season;
using testing::ScreenHarness;
using testing::text_at;
using testing::trimmed_row;

const std::string kBar = testing::bar_row();

TEST(Page, NewPageDrawsTheHeaderOnBlueAndLeavesTheCursorOnRowThree) {
  ScreenHarness page;
  // A black background and leftover text are set first, so the blue rows and the empty row 10
  // below must come from new_page.
  page.program.screen.set_colour(kLightRed, kBlack);
  page.program.screen.print_at(10, 10, "old");
  new_page(page.program);
  const Screen& screen = page.program.screen;
  // Five blanks, the 13 characters of the program name and 46 more blanks end at column 64, which
  // puts the season in column 65.
  EXPECT_EQ(trimmed_row(screen, 1), "     TALLYPICK 1.0" + std::string(46, ' ') + "1992 SEASON");
  EXPECT_EQ(text_at(screen, 1, 65, 11), "1992 SEASON");
  EXPECT_EQ(trimmed_row(screen, 2), kBar);
  EXPECT_EQ(trimmed_row(screen, 10), "");
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.col(), 1);
  EXPECT_EQ(screen.colour(), make_attr(kBrightWhite, kBlue));
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(bg_at(screen, row, 40), kBlue);
}

TEST(Page, TitlesAndCentredLinesStartWhereTheirLengthPutsThem) {
  struct Case {
    int length;
    int title_col;
    int centred_col;
  };
  // The expected columns fit 39 minus half the length, with a half going to the even neighbour: 11
  // gives 33.5 and so 34, 9 gives 34.5 and also 34, and 21 gives 28.5 and so 28. Plain rounding up
  // would break the lengths 9 and 21.
  for (auto [length, title_col, centred_col] : {Case{11, 34, 34}, {24, 27, 27}, {22, 28, 28}, {21, 28, 28},
                                                {9, 34, 34}, {48, 15, 15}}) {
    ScreenHarness page;
    std::string text(static_cast<size_t>(length), 'x');
    page.program.screen.set_colour(kYellow, kBlue);
    page.program.screen.locate(7, 1);
    screen_title(page.program, text);
    EXPECT_EQ(text_at(page.program.screen, 1, title_col, length), text) << length;
    // The blank just before the text catches a start one column too early, which a match on the
    // text alone could miss with a repeated letter.
    EXPECT_EQ(page.program.screen.at(1, title_col - 1).ch, ' ') << length;
    EXPECT_EQ(fg_at(page.program.screen, 1, title_col), kYellow);  // the colour already set

    page.program.screen.locate(9, 1);
    centered_line(page.program, text);
    EXPECT_EQ(text_at(page.program.screen, 9, centred_col, length), text) << length;
    EXPECT_EQ(page.program.screen.at(9, centred_col - 1).ch, ' ') << length;
    // The cursor stays on the same row just after the text, so a caller has to move to the next
    // line itself.
    EXPECT_EQ(page.program.screen.col(), centred_col + length);
  }
}

TEST(Page, SeparatorBarFillsSeventyNineColumnsAndMovesOn) {
  ScreenHarness page;
  // The bar must come out bright white whatever colour was set before, so a different one is set
  // here.
  page.program.screen.set_colour(kLightRed, kBlue);
  page.program.screen.locate(17, 1);
  separator_bar(page.program);
  EXPECT_EQ(page.program.screen.row_text(17), kBar + " ");
  EXPECT_EQ(fg_at(page.program.screen, 17, 2), kBrightWhite);
  EXPECT_EQ(page.program.screen.row(), 18);
  EXPECT_EQ(page.program.screen.col(), 1);
}

TEST(Footers, PressAnyKeyFooterWithAndWithoutTheGap) {
  for (int gap : {1, 0}) {
    ScreenHarness page;
    page.program.screen.locate(22, 1);
    EXPECT_FALSE(page.run([gap](Ui& ui) { press_any_key_footer(ui, gap); }));
    // The bar takes row 22 and leaves the cursor on row 23; a gap of 1 skips that row and puts the
    // text on row 24, while 0 puts it directly under the bar.
    int text_row = 23 + gap;
    EXPECT_EQ(trimmed_row(page.shown(), 22), kBar);
    EXPECT_EQ(trimmed_row(page.shown(), text_row), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
    if (gap == 1) {
      EXPECT_EQ(trimmed_row(page.shown(), 23), "");
    }
  }
}

TEST(Footers, ArrowKeyFooterNamesWeeksOrTeamsAndReturnsTheKey) {
  struct Case {
    Unit unit;
    int gap;
    const char* help;
  };
  for (const Case& c : {Case{Unit::Weeks, 1, "USE THE ARROW KEYS TO CHANGE WEEKS"},
                        {Unit::Teams, 1, "USE THE ARROW KEYS TO CHANGE TEAMS"},
                        {Unit::Teams, 0, "USE THE ARROW KEYS TO CHANGE TEAMS"}}) {
    ScreenHarness page;
    page.program.screen.locate(21, 1);
    page.keys.extended(scan::kRight);
    Key key;
    ASSERT_TRUE(page.run([&](Ui& ui) { key = arrow_key_footer(ui, c.unit, c.gap); }));
    const Screen& screen = page.program.screen;
    // Counted from the bar on row 21: with a gap of 1 the two help lines are on rows 23 and 24,
    // with 0 on rows 22 and 23.
    const int text_row = 22 + c.gap;
    EXPECT_EQ(trimmed_row(screen, 21), kBar);
    if (c.gap == 1) {
      EXPECT_EQ(trimmed_row(screen, 22), "");
    }
    EXPECT_EQ(trimmed_row(screen, text_row), std::string(23, ' ') + c.help);
    EXPECT_EQ(trimmed_row(screen, text_row + 1), std::string(29, ' ') + "ANY OTHER KEY TO QUIT");
    EXPECT_EQ(key, extended_key(scan::kRight));
  }
}

// The week prompts of the screens: the schedule and predictions start over out of
// range, the scores also refuse a week past the entered ones, the own picks take any answer.
enum class Asker { Schedule, Scores, Predictions, OwnPicks };
// The values are, in order, the title, the bound shown in the question, the last week in range,
// the handling of answers outside that range, and whether a week above the shown bound is refused.
// Schedule and Predictions share the default branch.
WeekPrompt prompt_of(Asker asker, float offered_max) {
  switch (asker) {
    case Asker::Scores: return {" A WEEK ", offered_max, kRegularWeeks, OutOfRange::StartOver, true};
    case Asker::OwnPicks: return {" A WEEK ", offered_max, kRegularWeeks, OutOfRange::Answer};
    default: return {" A WEEK ", offered_max, kRegularWeeks, OutOfRange::StartOver};
  }
}

// A week or team prompt run below its list, with a typed answer.
struct PromptHarness : ScreenHarness {
  // The season is built with scores up to last_week, which the refusal tests keep equal to the
  // offered bound.
  explicit PromptHarness(int last_week = 5) : ScreenHarness(round_robin_after(last_week)) {}
  PromptAnswer outcome{};
  void new_page_below_list() {
    new_page(program);
    program.screen.locate(16, 1);
  }
  // Returns false if the typed keys run out before the prompt is finished; outcome then holds no
  // answer from this call. End typed with \r to complete the entry.
  bool week(Asker asker, const std::string& typed, float offered_max = kRegularWeeks) {
    new_page_below_list();
    keys.type(typed);
    return run([&](Ui& ui) { outcome = week_number_prompt(ui, prompt_of(asker, offered_max)); });
  }
  bool team(OutOfRange out_of_range, const std::string& typed) {
    new_page(program);
    // The team prompt leaves the cursor's row blank and draws its bar on row 13, unlike the week
    // prompt, which draws its bar on the cursor's own row.
    program.screen.locate(12, 1);
    keys.type(typed);
    return run([&](Ui& ui) { outcome = team_number_prompt(ui, out_of_range, kTeams); });
  }
};

TEST(WeekPrompt, AsksBelowTheBarWithTheBoundAsDigits) {
  PromptHarness prompt;
  // Without a closing \r the prompt is still reading, so the screen shows the digits typed so far.
  EXPECT_FALSE(prompt.week(Asker::Schedule, "12"));
  const Screen& shown = prompt.shown();
  EXPECT_EQ(text_at(shown, 1, 35, 8), " A WEEK ");
  EXPECT_EQ(trimmed_row(shown, 16), kBar);
  EXPECT_EQ(trimmed_row(shown, 17), "");
  EXPECT_EQ(trimmed_row(shown, 18), std::string(17, ' ') + "Press ENTER to return to the MAIN MENU, or");
  EXPECT_EQ(trimmed_row(shown, 19), std::string(24, ' ') + "ENTER THE WEEK NUMBER (1-17) 12");
  EXPECT_EQ(text_at(shown, 19, 25, 30), "ENTER THE WEEK NUMBER (1-17) 1");

  PromptHarness scores;
  EXPECT_FALSE(scores.week(Asker::Scores, "", 5));
  // The float bound prints as a plain 5 without padding, so the answer starts one column further
  // left than after 1-17.
  EXPECT_EQ(text_at(scores.shown(), 19, 25, 29), "ENTER THE WEEK NUMBER (1-5)  ");
}

TEST(WeekPrompt, EachAnswerLeadsWhereItShould) {
  struct Case {
    Asker asker;
    const char* typed;
    Prompt outcome;
    float current_week;
  };
  // Empty, zero and non-numeric entries all count as 0 and lead to the main menu. Blanks inside a
  // number are dropped, so "1 2" is 12, and a fraction such as 7.5 is kept. The value is reported
  // even when the prompt starts over.
  for (const Case& c : {
           Case{Asker::Schedule, "\r", Prompt::MainMenu, 0},   {Asker::Predictions, "0\r", Prompt::MainMenu, 0},  {Asker::Scores, "abc\r", Prompt::MainMenu, 0},
           {Asker::OwnPicks, "\r", Prompt::MainMenu, 0},       {Asker::Schedule, "-1\r", Prompt::StartOver, -1}, {Asker::Scores, "-1\r", Prompt::StartOver, -1},
           {Asker::Predictions, "-1\r", Prompt::StartOver, -1},   {Asker::Schedule, "18\r", Prompt::StartOver, 18}, {Asker::Scores, "18\r", Prompt::StartOver, 18},
           {Asker::Predictions, "18\r", Prompt::StartOver, 18},   {Asker::OwnPicks, "-3\r", Prompt::Answer, -3},    {Asker::OwnPicks, "25\r", Prompt::Answer, 25},
           {Asker::Schedule, "7.5\r", Prompt::Answer, 7.5f},   {Asker::Predictions, "1 2\r", Prompt::Answer, 12},   {Asker::Schedule, "17\r", Prompt::Answer, 17},
           {Asker::Scores, "5\r", Prompt::Answer, 5},        {Asker::OwnPicks, "17\r", Prompt::Answer, 17},
       }) {
    PromptHarness prompt(5);
    float offered_max = c.asker == Asker::Scores ? 5 : kRegularWeeks;
    // A scoped enum cannot be streamed into a failure message, so its number is used.
    const int asker = static_cast<int>(c.asker);
    ASSERT_TRUE(prompt.week(c.asker, c.typed, offered_max)) << asker << " " << c.typed;
    EXPECT_EQ(prompt.outcome.next, c.outcome) << asker << " " << c.typed;
    EXPECT_EQ(prompt.outcome.value, c.current_week) << asker << " " << c.typed;
    // For Scores, 18 is above both the entered week 5 and the last regular week 17, and the blank
    // row shows that the range check wins over the refusal.
    EXPECT_EQ(trimmed_row(prompt.program.screen, 21), "") << "no refusal";
  }
}

TEST(WeekPrompt, TheSeasonsRegularWeeksBoundTheAnswers) {
  struct Case {
    float regular_weeks;
    const char* typed;
    Prompt outcome;
  };
  // The limit is inclusive and comes from the prompt's own values: 18 is accepted in an 18-week
  // season, though it starts over in a 17-week one.
  for (const Case& c : {Case{18, "18\r", Prompt::Answer}, {18, "19\r", Prompt::StartOver}, {9, "9\r", Prompt::Answer},
                        {9, "10\r", Prompt::StartOver}}) {
    PromptHarness prompt;
    prompt.new_page_below_list();
    prompt.keys.type(c.typed);
    PromptAnswer answer{};
    ASSERT_TRUE(prompt.run([&](Ui& ui) {
      answer = week_number_prompt(ui, {" A WEEK ", c.regular_weeks, c.regular_weeks, OutOfRange::StartOver});
    }));
    EXPECT_EQ(answer.next, c.outcome) << c.regular_weeks << " " << c.typed;
  }
}

TEST(WeekPrompt, AWeekNotYetEnteredIsRefusedInRedThenAKey) {
  PromptHarness prompt(5);
  // Week 9 lies within the 17 regular weeks but past the 5 entered ones, which is the case that
  // brings up the refusal.
  EXPECT_FALSE(prompt.week(Asker::Scores, "9\r", 5));  // waiting at the press-any-key line
  const Screen& shown = prompt.shown();
  const std::string refusal = "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 5";
  EXPECT_EQ(refusal.size(), 48u);
  EXPECT_EQ(trimmed_row(shown, 21), std::string(14, ' ') + refusal);
  for (int col = 15; col < 15 + 48; ++col) ASSERT_EQ(fg_at(shown, 21, col), kLightRed) << col;
  EXPECT_EQ(trimmed_row(shown, 22), "");
  EXPECT_EQ(trimmed_row(shown, 23), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
  EXPECT_EQ(fg_at(shown, 23, 26), kBrightWhite);


  PromptHarness answered(5);
  // The x acknowledges the refusal. The prompt then still returns Answer with the unchanged 9, so
  // a caller must be ready for a week that has no scores.
  ASSERT_TRUE(answered.week(Asker::Scores, "9\rx", 5));
  EXPECT_EQ(answered.outcome.next, Prompt::Answer);
  EXPECT_EQ(answered.outcome.value, 9);
  EXPECT_TRUE(answered.keys.script_done());  // the key after the refusal was taken
}

TEST(WeekPrompt, TheRefusalNamesHowFarScoresGo) {
  PromptHarness prompt(16);
  // The two-digit week makes the message 49 characters long, so centring gives 14.5, which goes to
  // the even column 14, after 13 blanks.
  EXPECT_FALSE(prompt.week(Asker::Scores, "17\r", 16));
  EXPECT_EQ(trimmed_row(prompt.shown(), 21),
            std::string(13, ' ') + "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 16");
}

TEST(TeamPrompt, AsksBelowTheTeamList) {
  PromptHarness prompt;
  EXPECT_FALSE(prompt.team(OutOfRange::StartOver, "4"));
  const Screen& shown = prompt.shown();
  EXPECT_EQ(trimmed_row(shown, 12), "");
  EXPECT_EQ(trimmed_row(shown, 13), kBar);
  EXPECT_EQ(trimmed_row(shown, 14), "");
  EXPECT_EQ(trimmed_row(shown, 15), std::string(18, ' ') + "Press ENTER to return to the MAIN MENU, or");
  EXPECT_EQ(trimmed_row(shown, 16), std::string(25, ' ') + "ENTER THE TEAM NUMBER (1-28) 4");
}

TEST(TeamPrompt, TheLeaguesTeamsBoundTheAnswers) {
  struct Case {
    int teams;
    const char* typed;
    Prompt outcome;
  };
  // Each pair sits at or just past the given league size, so a limit fixed at 28 would fail the
  // first case by rejecting team 32.
  for (const Case& c : {Case{32, "32\r", Prompt::Answer}, {32, "33\r", Prompt::StartOver}, {30, "31\r", Prompt::StartOver},
                        {28, "29\r", Prompt::StartOver}}) {
    PromptHarness prompt;
    new_page(prompt.program);
    prompt.program.screen.locate(12, 1);
    prompt.keys.type(c.typed);
    PromptAnswer answer{};
    ASSERT_TRUE(prompt.run([&](Ui& ui) { answer = team_number_prompt(ui, OutOfRange::StartOver, c.teams); }));
    EXPECT_EQ(answer.next, c.outcome) << c.teams << " " << c.typed;
    // The question stays on the screen after the answer, and its bound follows the team count
    // passed in.
    EXPECT_EQ(text_at(prompt.program.screen, 16, 26, 29), "ENTER THE TEAM NUMBER (1-" + std::to_string(c.teams) + ") ");
  }
}

TEST(TeamPrompt, EachAnswerLeadsWhereItShould) {
  constexpr OutOfRange kStartOver = OutOfRange::StartOver;
  struct Case {
    OutOfRange out_of_range;
    const char* typed;
    Prompt outcome;
    float current_team;
  };
  // Zero leads to the main menu, and "x1" counts as 0 because it does not begin with a number. The
  // out-of-range setting decides only what happens to values such as 29 and -1: start over, or
  // hand them back unchanged for the caller to deal with.
  for (const Case& c : {
           Case{kStartOver, "\r", Prompt::MainMenu, 0},         {kStartOver, "0\r", Prompt::MainMenu, 0},
           {kStartOver, "x1\r", Prompt::MainMenu, 0},           {kStartOver, "-1\r", Prompt::StartOver, -1},
           {kStartOver, "29\r", Prompt::StartOver, 29},         {OutOfRange::Answer, "29\r", Prompt::Answer, 29},
           {OutOfRange::Answer, "-1\r", Prompt::Answer, -1},    {kStartOver, "28\r", Prompt::Answer, 28},
           {kStartOver, "1\r", Prompt::Answer, 1},              {kStartOver, "2 7\r", Prompt::Answer, 27},
           {kStartOver, "14.5\r", Prompt::Answer, 14.5f},
       }) {
    PromptHarness prompt;
    ASSERT_TRUE(prompt.team(c.out_of_range, c.typed)) << c.typed;
    EXPECT_EQ(prompt.outcome.next, c.outcome) << c.typed;
    EXPECT_EQ(prompt.outcome.value, c.current_team) << c.typed;
  }
}

}  // namespace
}  // namespace tp

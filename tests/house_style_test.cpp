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
  page.program.screen.set_colour(kLightRed, kBlack);
  page.program.screen.print_at(10, 10, "old");
  new_page(page.program);
  const Screen& screen = page.program.screen;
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
  for (auto [length, title_col, centred_col] : {Case{11, 34, 34}, {24, 27, 27}, {22, 28, 28}, {21, 28, 28},
                                                {9, 34, 34}, {48, 15, 15}}) {
    ScreenHarness page;
    std::string text(static_cast<size_t>(length), 'x');
    page.program.session.VIEWTITLE = text;
    page.program.screen.set_colour(kYellow, kBlue);
    page.program.screen.locate(7, 1);
    screen_title(page.program);
    EXPECT_EQ(text_at(page.program.screen, 1, title_col, length), text) << length;
    EXPECT_EQ(page.program.screen.at(1, title_col - 1).ch, ' ') << length;
    EXPECT_EQ(fg_at(page.program.screen, 1, title_col), kYellow);  // the colour already set

    page.program.screen.locate(9, 1);
    centered_line(page.program, text);
    EXPECT_EQ(page.program.session.CENTERTEXT, text);
    EXPECT_EQ(text_at(page.program.screen, 9, centred_col, length), text) << length;
    EXPECT_EQ(page.program.screen.at(9, centred_col - 1).ch, ' ') << length;
    EXPECT_EQ(page.program.screen.col(), centred_col + length);
  }
}

TEST(Page, SeparatorBarFillsSeventyNineColumnsAndMovesOn) {
  ScreenHarness page;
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
    page.program.session.FOOTERGAP = gap;
    page.program.screen.locate(22, 1);
    EXPECT_FALSE(page.run(press_any_key_footer));
    int text_row = 23 + gap;
    EXPECT_EQ(trimmed_row(page.shown(), 22), kBar);
    EXPECT_EQ(trimmed_row(page.shown(), text_row), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
    if (gap == 1) {
      EXPECT_EQ(trimmed_row(page.shown(), 23), "");
    }
  }
}

TEST(Footers, ArrowKeyFooterNamesWeeksOrTeamsAndLeavesTheKey) {
  for (int choice = 1; choice <= 9; ++choice) {
    ScreenHarness page;
    page.program.session.MENUCHOICE = static_cast<int16_t>(choice);
    page.program.session.FOOTERGAP = 1;
    page.program.screen.locate(21, 1);
    page.keys.extended(scan::kRight);
    Key key;
    ASSERT_TRUE(page.run([&](Program& p) { key = arrow_key_footer(p); }));
    bool weeks = choice == 1 || choice == 3 || choice == 7;
    const Screen& screen = page.program.screen;
    EXPECT_EQ(trimmed_row(screen, 21), kBar);
    EXPECT_EQ(trimmed_row(screen, 22), "");
    EXPECT_EQ(trimmed_row(screen, 23), std::string(23, ' ') + "USE THE ARROW KEYS TO CHANGE " + (weeks ? "WEEKS" : "TEAMS"));
    EXPECT_EQ(trimmed_row(screen, 24), std::string(29, ' ') + "ANY OTHER KEY TO QUIT");
    EXPECT_EQ(key, extended_key(scan::kRight));
    EXPECT_EQ(page.program.session.KEYIN, key);
  }
}

// A week or team prompt run below its list, with a typed answer.
struct PromptHarness : ScreenHarness {
  explicit PromptHarness(float lastweek = 5) : ScreenHarness(round_robin_after(lastweek)) {}
  Prompt outcome{};
  bool week(int choice, const std::string& typed, float promptmax = REGWEEKS) {
    new_page(program);
    program.session.MENUCHOICE = static_cast<int16_t>(choice);
    program.session.PROMPTMAX = promptmax;
    program.session.VIEWTITLE = " A WEEK ";
    program.screen.locate(16, 1);
    keys.type(typed);
    return run([this](Program& p) { outcome = week_number_prompt(p); });
  }
  bool team(int choice, const std::string& typed) {
    new_page(program);
    program.session.MENUCHOICE = static_cast<int16_t>(choice);
    program.screen.locate(12, 1);
    keys.type(typed);
    return run([this](Program& p) { outcome = team_number_prompt(p); });
  }
};

TEST(WeekPrompt, AsksBelowTheBarWithTheBoundAsDigits) {
  PromptHarness prompt;
  EXPECT_FALSE(prompt.week(1, "12"));
  const Screen& shown = prompt.shown();
  EXPECT_EQ(text_at(shown, 1, 35, 8), " A WEEK ");
  EXPECT_EQ(trimmed_row(shown, 16), kBar);
  EXPECT_EQ(trimmed_row(shown, 17), "");
  EXPECT_EQ(trimmed_row(shown, 18), std::string(17, ' ') + "Press ENTER to return to the MAIN MENU, or");
  EXPECT_EQ(trimmed_row(shown, 19), std::string(24, ' ') + "ENTER THE WEEK NUMBER (1-17) 12");
  EXPECT_EQ(text_at(shown, 19, 25, 30), "ENTER THE WEEK NUMBER (1-17) 1");

  PromptHarness scores;
  EXPECT_FALSE(scores.week(3, "", 5));
  EXPECT_EQ(text_at(scores.shown(), 19, 25, 29), "ENTER THE WEEK NUMBER (1-5)  ");
}

TEST(WeekPrompt, EachAnswerLeadsWhereItShould) {
  struct Case {
    int choice;
    const char* typed;
    Prompt outcome;
    float curweek;
  };
  for (const Case& c : {
           Case{1, "\r", Prompt::MainMenu, 0},   {7, "0\r", Prompt::MainMenu, 0},  {3, "abc\r", Prompt::MainMenu, 0},
           {9, "\r", Prompt::MainMenu, 0},       {1, "-1\r", Prompt::StartOver, -1}, {3, "-1\r", Prompt::StartOver, -1},
           {7, "-1\r", Prompt::StartOver, -1},   {1, "18\r", Prompt::StartOver, 18}, {3, "18\r", Prompt::StartOver, 18},
           {7, "18\r", Prompt::StartOver, 18},   {9, "-3\r", Prompt::Answer, -3},    {9, "25\r", Prompt::Answer, 25},
           {1, "7.5\r", Prompt::Answer, 7.5f},   {7, "1 2\r", Prompt::Answer, 12},   {1, "17\r", Prompt::Answer, 17},
           {3, "5\r", Prompt::Answer, 5},        {9, "17\r", Prompt::Answer, 17},
       }) {
    PromptHarness prompt(5);
    float promptmax = c.choice == 3 ? 5 : REGWEEKS;
    ASSERT_TRUE(prompt.week(c.choice, c.typed, promptmax)) << c.choice << " " << c.typed;
    EXPECT_EQ(prompt.outcome, c.outcome) << c.choice << " " << c.typed;
    EXPECT_EQ(prompt.program.session.CURWEEK, c.curweek) << c.choice << " " << c.typed;
    EXPECT_EQ(trimmed_row(prompt.program.screen, 21), "") << "no refusal";
  }
}

TEST(WeekPrompt, AWeekNotYetEnteredIsRefusedInRedThenAKey) {
  PromptHarness prompt(5);
  EXPECT_FALSE(prompt.week(3, "9\r", 5));  // waiting at the press-any-key line
  const Screen& shown = prompt.shown();
  const std::string refusal = "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 5";
  EXPECT_EQ(refusal.size(), 48u);
  EXPECT_EQ(trimmed_row(shown, 21), std::string(14, ' ') + refusal);
  for (int col = 15; col < 15 + 48; ++col) ASSERT_EQ(fg_at(shown, 21, col), kLightRed) << col;
  EXPECT_EQ(trimmed_row(shown, 22), "");
  EXPECT_EQ(trimmed_row(shown, 23), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
  EXPECT_EQ(fg_at(shown, 23, 26), kBrightWhite);


  PromptHarness answered(5);
  ASSERT_TRUE(answered.week(3, "9\rx", 5));
  EXPECT_EQ(answered.outcome, Prompt::Answer);
  EXPECT_EQ(answered.program.session.CURWEEK, 9);
  EXPECT_EQ(answered.program.session.KEYIN, "x");
}

TEST(WeekPrompt, TheRefusalNamesHowFarScoresGo) {
  PromptHarness prompt(16);
  EXPECT_FALSE(prompt.week(3, "17\r", 16));
  EXPECT_EQ(trimmed_row(prompt.shown(), 21),
            std::string(13, ' ') + "SORRY, SCORES HAVE ONLY BEEN ENTERED THRU WEEK 16");
}

TEST(TeamPrompt, AsksBelowTheTeamList) {
  PromptHarness prompt;
  EXPECT_FALSE(prompt.team(2, "4"));
  const Screen& shown = prompt.shown();
  EXPECT_EQ(trimmed_row(shown, 12), "");
  EXPECT_EQ(trimmed_row(shown, 13), kBar);
  EXPECT_EQ(trimmed_row(shown, 14), "");
  EXPECT_EQ(trimmed_row(shown, 15), std::string(18, ' ') + "Press ENTER to return to the MAIN MENU, or");
  EXPECT_EQ(trimmed_row(shown, 16), std::string(25, ' ') + "ENTER THE TEAM NUMBER (1-28) 4");
}

TEST(TeamPrompt, EachAnswerLeadsWhereItShould) {
  struct Case {
    int choice;
    const char* typed;
    Prompt outcome;
    float curteam;
  };
  for (const Case& c : {
           Case{2, "\r", Prompt::MainMenu, 0},   {4, "0\r", Prompt::MainMenu, 0},    {8, "x1\r", Prompt::MainMenu, 0},
           {2, "-1\r", Prompt::StartOver, -1},   {4, "29\r", Prompt::StartOver, 29}, {8, "-1\r", Prompt::StartOver, -1},
           {5, "29\r", Prompt::Answer, 29},      {2, "28\r", Prompt::Answer, 28},    {4, "1\r", Prompt::Answer, 1},
           {8, "2 7\r", Prompt::Answer, 27},     {2, "14.5\r", Prompt::Answer, 14.5f},
       }) {
    PromptHarness prompt;
    ASSERT_TRUE(prompt.team(c.choice, c.typed)) << c.choice << " " << c.typed;
    EXPECT_EQ(prompt.outcome, c.outcome) << c.choice << " " << c.typed;
    EXPECT_EQ(prompt.program.session.CURTEAM, c.curteam) << c.choice << " " << c.typed;
  }
}

}  // namespace
}  // namespace tp

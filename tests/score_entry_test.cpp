/*
 * Drives the score form with scripted keys and checks the screen it draws, the table of typed
 * points it hands back and the season that score_entry stores. A test queues its keys in the
 * harness's backend first and opens the form afterwards. A leaving key at the end of the script
 * makes the form return with a result; a script that runs out leaves the form open, and its last
 * frame can be looked at. Empty polls move the blink counter in the session, so the "_" that marks
 * the cursor shows only after enough idle time. Later groups repeat the checks for leagues of
 * other sizes and for results read from results.csv.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/scripted_backend.h"
#include "engine/engine.h"
#include "entry/entry.h"
#include "entry/score_form.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/games.h"
#include "season/numbers.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "support/fixtures.h"
#include "support/form_shapes.h"
#include "support/games.h"
#include "support/score_form_fixture.h"
#include "support/shapes.h"

namespace tp {
namespace {

using testing::cursor_mark;
using testing::FormHarness;
using testing::text_at;

const Key kLeftKey = extended_key(scan::kLeft);
const Key kRightKey = extended_key(scan::kRight);
const Key kUpKey = extended_key(scan::kUp);
const Key kDownKey = extended_key(scan::kDown);
const Key kDelKey = extended_key(scan::kDel);
const Key kShiftTabKey = extended_key(scan::kShiftTab);
const Key kEnterKey = ordinary_key(kEnter);
const Key kTabKey = ordinary_key(kTab);
const Key kBackspaceKey = ordinary_key(kBackspace);


// Keys written as text: characters stand for themselves, <Name> for the other keys.
std::vector<Key> keys_of(std::string_view text) {
  // Ctrl-R is an ordinary key with a control code: 'R' is 0x52, and 0x52 & 0x1f is 0x12.
  static const std::vector<std::pair<std::string_view, Key>> named = {
      {"Left", kLeftKey},   {"Right", kRightKey}, {"Up", kUpKey},           {"Down", kDownKey},
      {"Del", kDelKey},     {"Tab", kTabKey},     {"ShiftTab", kShiftTabKey}, {"Enter", kEnterKey},
      {"Backspace", kBackspaceKey}, {"F1", extended_key(scan::kF1)}, {"AltS", extended_key(scan::kAltS)},
      {"AltQ", extended_key(scan::kAltQ)}, {"AltD", extended_key(scan::kAltD)},
      {"AltR", extended_key(scan::kAltR)}, {"CtrlR", ordinary_key('R' & 0x1f)}};
  std::vector<Key> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') {
      keys.push_back(ordinary_key(text[i]));
      continue;
    }
    // Each "<" needs its ">", so the character "<" itself cannot be written as a key.
    size_t end = text.find('>', i);
    std::string_view name = text.substr(i + 1, end - i - 1);
    // The name has to be in the table, letter for letter; one that is not there adds no key.
    for (const auto& [known, key] : named)
      if (known == name) keys.push_back(key);
    // Stops on the ">", which the loop's ++i then passes.
    i = end;
  }
  return keys;
}

void press(ScriptedBackend& keys, std::string_view text) {
  for (const Key& key : keys_of(text)) keys.key(key);
}

// Idle long enough for the blink to flip on, so the frame shows "_" at the cursor.
void show_cursor(FormHarness& form) { form.keys.idle(static_cast<int>(201 - form.program.session.blink_polls)); }

// Opens week current_week of the form in score mode, presses the keys and stops.
void run_form(FormHarness& form, float week, std::string_view sequence) {
  // The week before the one shown counts as the last entered. Week 9.5 rounds to 10, so last_week
  // becomes 9, while the session keeps the unrounded 9.5.
  form.program.season.last_week = round_half_even(week) - 1;
  form.program.session.current_week = week;
  press(form.keys, sequence);
  show_cursor(form);
  // open() is false because the script ran out with the form still open, so the sequence must not
  // hold a key that leaves.
  EXPECT_FALSE(form.open());
}

// Opening the form on `program` stops the program with a message naming `file`.
void expect_stops_naming(Program& program, const std::string& file) {
  try {
    score_entry(program);
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
}

// --- Opening ---------------------------------------------------------------------------

TEST(ScoreFormOpening, ListsTheWeeksGamesByTheLowerTeamNumber) {
  FormHarness form;
  // Twelve characters for a field of ten: the name fills columns 24 to 33, and the box's bracket
  // stands right after it in column 34.
  form.program.season.team_name[28] = "LONGERTHAN10";
  Season before = form.program.season;
  before.last_week = 0;  // as run_form sets it
  run_form(form, 1, "");
  const Screen& shown = form.shown();
  EXPECT_EQ(text_at(shown, 3, 49, 2), "1.");
  // Week 1 of the round robin: 1 hosts 28, then 2 visits 27, ..., 14 visits 15.
  EXPECT_EQ(text_at(shown, 7, 23, 11), " LONGERTHAN");
  EXPECT_EQ(text_at(shown, 7, 34, 1), "[");  // the cut name stays inside its field
  EXPECT_EQ(text_at(shown, 7, 45, 11), " TEAM1     ");
  EXPECT_EQ(text_at(shown, 8, 23, 11), " TEAM2     ");
  EXPECT_EQ(text_at(shown, 8, 45, 11), " TEAM27    ");
  EXPECT_EQ(text_at(shown, 20, 23, 11), " TEAM14    ");
  EXPECT_EQ(text_at(shown, 20, 45, 11), " TEAM15    ");
  EXPECT_EQ(testing::fg_at(shown, 8, 24), kBrightWhite);
  EXPECT_EQ(testing::bg_at(shown, 8, 24), kBlue);
  // The boxes keep the image until the cursor reaches them.
  EXPECT_EQ(text_at(shown, 8, 34, 4), "[##]");
  EXPECT_EQ(shown.at(20, 43).attr, testing::kFrameAttr);
  // Picks mode writes its title and its Alt-D hint in these places; in score mode they keep the
  // image's dots.
  EXPECT_EQ(text_at(shown, 1, 29, 20), "....................");
  EXPECT_EQ(text_at(shown, 24, 26, 12), "............");
  // Listing the games changes nothing of the season.
  EXPECT_TRUE(form.program.season == before);
  // The first position of the first visitor box. Visitor boxes take columns 35 and 36, host boxes
  // 42 and 43.
  EXPECT_EQ(cursor_mark(shown), std::make_pair(7, 35));
}

TEST(ScoreFormOpening, WeekNumberTakesOneOrTwoDigits) {
  // A week of one digit fills column 49 only, and the dot in column 50 stays. 9.5 is rounded half
  // to even, to 10.
  for (auto [week, text] : {std::pair{7.0f, "7."}, {12.0f, "12"}, {21.0f, "21"}, {9.5f, "10"}}) {
    FormHarness form;
    run_form(form, week, "");
    EXPECT_EQ(text_at(form.shown(), 3, 49, 2), text) << week;
  }
}

TEST(ScoreFormOpening, RowsWithoutAGameAreBlackedOut) {
  // Teams 13 and 14 would play 16 and 15, so four teams have no game and 24 of the 28 make 12
  // games.
  FormHarness form(testing::season_with_idle_teams(1, {13, 14}));
  run_form(form, 1, "");
  const Screen& shown = form.shown();
  EXPECT_EQ(text_at(shown, 18, 45, 7), " TEAM17");  // 12 games on rows 7 to 18
  for (int row : {19, 20}) {
    for (int col = 30; col <= 49; ++col) {
      EXPECT_EQ(shown.at(row, col).ch, ' ') << row << "," << col;
      EXPECT_EQ(testing::fg_at(shown, row, col), kBlack);
      EXPECT_EQ(testing::bg_at(shown, row, col), kBlack);
    }
    // Columns 29 and 50 are the neighbours of the blanked stretch; they show that exactly 30 to 49
    // are painted over.
    EXPECT_EQ(shown.at(row, 29).attr, testing::kFormAttr);
    EXPECT_EQ(shown.at(row, 50).attr, testing::kFormAttr);
  }
  EXPECT_EQ(shown.at(18, 43).attr, testing::kFrameAttr);
}

TEST(ScoreFormOpening, AFullWeekBlanksNothing) {
  FormHarness form;
  run_form(form, 1, "");
  // The same 20 columns that a row without a game loses: blanks, both boxes with the dots between
  // them, and the start of the host's name.
  EXPECT_EQ(text_at(form.shown(), 20, 30, 20), "    [##]...[##] TEAM");
}

TEST(ScoreFormOpening, PicksModeNamesTheUserAndAltD) {
  FormHarness form;
  form.program.session.current_week = 4;
  show_cursor(form);
  form.open(FormMode::Picks);
  EXPECT_EQ(text_at(form.shown(), 24, 26, 13), "ALT-D = DONE.");
  EXPECT_EQ(text_at(form.shown(), 1, 28, 22), ". USER's PREDICTIONS .");
}

TEST(ScoreFormOpening, MissingImageStopsTheProgram) {
  testing::ScreenHarness harness;
  testing::TempFolder empty;
  harness.program.folder = empty.path();
  // A week that could be opened, so that the stop comes from the empty folder and not from the
  // week.
  harness.program.session.current_week = 1;
  expect_stops_naming(harness.program, "SCORES.BSV");
}

TEST(ScoreFormOpening, AWeekOutsideTheTablesIsNeverOpened) {
  // 21.6 rounds to 22, one past week 21, the highest that the tests above open.
  for (float week : {0.0f, 22.0f, -1.0f, 21.6f}) {
    FormHarness form;
    form.program.session.current_week = week;
    form.keys.type("5");
    // score_entry returns by itself although the script has no leaving key, and no frame is shown
    // on the way.
    EXPECT_TRUE(form.run([](Program& program) { score_entry(program); })) << week;
    EXPECT_EQ(form.keys.frames_shown(), 0);
    EXPECT_EQ(form.program.season.last_week, 0);
  }
}

// --- Key loop: the table of movements and box values -------------------------------------

struct Value {
  // Games count from 1 in the order of the form's rows; side 1 is the visitor's box and 2 the
  // host's.
  int game, side;
  float value;
};
// The keys are in the notation of keys_of, row and col are where the cursor ends, and each box not
// listed in values has to be 0.
struct KeyCase {
  const char* name;
  const char* keys;
  int row, col;
  std::vector<Value> values;
};

// Week 1 of the round robin: 14 games, the last on row 20.
const std::vector<KeyCase>& key_cases() {
  // A digit replaces the one at the cursor and moves on: "24" goes from column 35 over 36 to the
  // host box at 42. After "17<ShiftTab>" the cursor is on the 1, so Del leaves 7 and a 2 makes 27.
  // Left enters a box at its last digit: column 36 for 12, but 35 for 5. Left, Shift-Tab and
  // Backspace go round from row 7 to the last row, and Enter and Right go round from the last row
  // to row 7, while Up and Down stop at the ends.
  static const std::vector<KeyCase> cases = {
      {"two digits then the host box", "24", 7, 42, {{1, 1, 24}}},
      {"digit and Enter", "7<Enter>", 7, 42, {{1, 1, 7}}},
      {"digit at the host box", "<Tab>3", 7, 43, {{1, 2, 3}}},
      {"two digits at the host box", "<Tab>34", 8, 35, {{1, 2, 34}}},
      {"Del first of 17", "17<ShiftTab><Del>", 7, 35, {{1, 1, 7}}},
      {"Del second of 17", "17<ShiftTab><Right><Del>", 7, 36, {{1, 1, 1}}},
      {"Del first of 7", "7<Left><Del>", 7, 35, {{1, 1, 0}}},
      {"Del as the first key", "<Del>", 7, 35, {{1, 1, 0}}},
      {"2 at first of 17", "17<ShiftTab>2", 7, 36, {{1, 1, 27}}},
      {"5 at second of 3", "3<Tab><ShiftTab><Right>5", 7, 42, {{1, 1, 35}}},
      {"5 at second of 0", "05", 7, 42, {{1, 1, 5}}},
      {"Right, Right", "<Right><Right>", 7, 42, {}},
      {"Right along the host box", "<Tab><Right>", 7, 43, {}},
      {"Right off the host box", "<Tab><Right><Right>", 8, 35, {}},
      {"Right off the last row", "<Left><Right><Right>", 7, 35, {}},
      {"Left onto the last row", "<Left>", 20, 42, {}},
      {"Left onto the last row, two digits", "<Left>12<Left>", 20, 43, {{14, 2, 12}}},
      {"Left from row 8", "<Down><Left>", 7, 42, {}},
      {"Left from row 8 to two digits", "<Tab>45<Left>", 7, 43, {{1, 2, 45}}},
      {"Left from the host box, one digit", "5<Tab><Left>", 7, 35, {{1, 1, 5}}},
      {"Left from the host box, two digits", "12<Left>", 7, 36, {{1, 1, 12}}},
      {"Left within the host box", "<Tab><Right><Left>", 7, 42, {}},
      {"Up on row 7", "<Right><Up>", 7, 35, {}},
      {"Down on the last row", "<Left><Right><Down>", 20, 42, {}},
      {"Down and Up", "<Tab><Right><Down><Down><Up>", 8, 42, {}},
      {"Backspace from the host box", "9<Tab><Backspace>", 7, 35, {{1, 1, 9}}},
      {"Backspace from the second host position", "<Tab><Right><Backspace>", 7, 35, {}},
      {"Backspace from row 8", "<Down><Right><Backspace>", 7, 42, {}},
      {"Backspace from row 7", "<Backspace>", 20, 42, {}},
      {"Shift-Tab from the host box", "<Tab><Right><ShiftTab>", 7, 35, {}},
      {"Shift-Tab from row 8", "<Down><ShiftTab>", 7, 42, {}},
      {"Shift-Tab from row 7", "<ShiftTab>", 20, 42, {}},
      {"Shift-Tab from row 7 to two digits", "<Left>10<ShiftTab>", 20, 43, {{14, 2, 10}}},
      {"Tab, Tab", "<Tab><Tab>", 8, 35, {}},
      {"Enter off the last row", "<Left><Enter>", 7, 35, {}},
      {"other keys do nothing", "a <F1>", 7, 35, {}},
      {"a whole row", "2117", 8, 35, {{1, 1, 21}, {1, 2, 17}}},
  };
  return cases;
}

// Each case runs twice, because the cursor can be seen only while the form is open and the typed
// table exists only once it is left.
TEST(ScoreFormKeys, MovementsAndBoxValues) {
  for (const KeyCase& c : key_cases()) {
    FormHarness form;
    run_form(form, 1, c.keys);
    EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(c.row, c.col)) << c.name;
    // The same keys, then Alt-Q: the form hands back what was typed.
    FormHarness left;
    left.program.session.current_week = 1;
    press(left.keys, std::string(c.keys) + "<AltQ>");
    ASSERT_TRUE(left.open()) << c.name;
    const ScoreTable& typed_scores = left.result->typed_scores;
    for (const Value& v : c.values) EXPECT_EQ(typed_scores[v.game][v.side], v.value) << c.name << " game " << v.game;
    // Row 0 of the table belongs to no game, so it is checked to be 0 along with the boxes that
    // the case does not name.
    for (int g = 0; g <= 14; ++g)
      for (int side : {1, 2}) {
        bool typed = false;
        for (const Value& v : c.values) typed = typed || (v.game == g && v.side == side);
        if (!typed) {
          EXPECT_EQ(typed_scores[g][side], 0) << c.name << " game " << g << " side " << side;
        }
      }
  }
}

TEST(ScoreFormKeys, TwelveGameWeekEndsOnRow18) {
  struct Case { const char* name; const char* keys; int row, col; };
  // Eleven Downs lead from row 7 to row 18, the twelfth game; the further ones have to stay there
  // and not enter the blanked rows.
  for (const Case& c : {Case{"Left from row 7", "<Left>", 18, 42},
                        Case{"Down stops at the last game",
                             "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 18, 35},
                        Case{"Enter wraps after the last game", "<Left><Enter>", 7, 35}}) {
    FormHarness form(testing::season_with_idle_teams(1, {13, 14}));
    run_form(form, 1, c.keys);
    EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(c.row, c.col)) << c.name;
  }
}

TEST(ScoreFormKeys, BoxesShowEditFormAtTheCursorAndRestFormOnceLeft) {
  FormHarness form;
  // 7 and Enter reach the first host box, 17 fills it and moves to row 8, 3 goes to that box's
  // second position, and Right leaves it for the host box of row 8.
  run_form(form, 1, "7<Enter>173<Right>");
  const Screen& shown = form.shown();
  EXPECT_EQ(text_at(shown, 7, 35, 2), " 7");   // left: right-aligned
  EXPECT_EQ(text_at(shown, 7, 42, 2), "17");
  EXPECT_EQ(text_at(shown, 8, 35, 2), " 3");   // left by Right from its second position
  EXPECT_EQ(text_at(shown, 8, 42, 2), "_ ");   // at the cursor: edit form "0 " with the blink on
  EXPECT_EQ(testing::fg_at(shown, 7, 35), kBrightWhite);
  EXPECT_EQ(testing::bg_at(shown, 7, 35), kBlue);
  // Down leaves a host box at 0 in rest form.
  FormHarness second;
  // The cursor passes the host boxes of rows 7 and 8 and stops in row 9, so row 7 has been left
  // and row 10 not yet reached.
  run_form(second, 1, "<Tab><Down><Down>");
  EXPECT_EQ(text_at(second.shown(), 7, 42, 2), " 0");
  EXPECT_EQ(text_at(second.shown(), 9, 42, 2), "_ ");
  EXPECT_EQ(text_at(second.shown(), 10, 42, 2), "##");  // never reached: still the image
}

TEST(ScoreFormKeys, BlinkOffShowsTheCharacterUnderTheCursor) {
  FormHarness form;
  // Opened without run_form, which would add idle time of its own and turn the blink on again.
  form.program.session.current_week = 1;
  press(form.keys, "4");  // the cursor at the blank second position of "4 "
  form.keys.idle(201).idle(201);  // on, then off again
  form.open();
  EXPECT_EQ(text_at(form.shown(), 7, 35, 2), "4 ");
  // With the blink off there is no "_" in the boxes, which cursor_mark reports as (0, 0).
  EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(0, 0));
}

// --- Blink ----------------------------------------------------------------------------

TEST(ScoreFormBlink, FlipsWhenTheEmptyPollCounterPasses200) {
  struct Case { int polls; bool mark; long counter; };
  // The 201st empty poll flips the mark and sets the counter back to 0. So 401 polls are one flip
  // and 200 more, 402 are two flips and the mark is off again, and 603 = 3 * 201 are three flips
  // with the mark on.
  for (auto [polls, mark, counter] : {Case{1, false, 1}, {200, false, 200}, {201, true, 0}, {401, true, 200},
                                      {402, false, 0}, {603, true, 0}}) {
    FormHarness form;
    form.program.session.current_week = 1;
    form.keys.idle(polls);
    form.open();
    EXPECT_EQ(cursor_mark(form.shown()) == std::make_pair(7, 35), mark) << polls;
    // Under the mark stands the 0 of an untouched box in edit form.
    EXPECT_EQ(form.shown().at(7, 35).ch, mark ? '_' : '0') << polls;
    EXPECT_EQ(form.program.session.blink_polls, counter) << polls;
  }
}

TEST(ScoreFormBlink, CounterLivesAcrossKeysAndOpenings) {
  FormHarness form;
  form.program.session.current_week = 1;
  // The Right between the two idle times does not reset the counter, and Alt-Q leaves it in the
  // session: 150 + 30 = 180.
  form.keys.idle(150).key(kRightKey).idle(30).extended(scan::kAltQ);
  EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));
  EXPECT_EQ(form.program.session.blink_polls, 180);
  form.keys.idle(21);  // 201 in all: the first flip, on a second opening
  // This opening ends with the script and not with a key, so the frame still shows the form.
  form.run([](Program& program) { score_entry(program); });
  EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(7, 35));
  EXPECT_EQ(form.program.session.blink_polls, 0);
}

TEST(ScoreFormBlink, AKeyRemovesTheMark) {
  FormHarness form;
  form.program.session.current_week = 1;
  form.keys.idle(201).key(kTabKey);
  form.open();
  // The mark is gone from the box that Tab left, and it is not drawn at the host box either, where
  // the cursor now is.
  EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(0, 0));
  EXPECT_EQ(text_at(form.shown(), 7, 35, 2), " 0");
}

TEST(ScoreFormBlink, PollsNeverAskPastTheNextFlip) {
  // A backend that records how many empty polls each poll may stand for.
  struct Recording : ScriptedBackend {
    std::vector<int> asked;
    // Notes the limit and passes the call on, so the script still decides how many empty polls are
    // reported.
    std::optional<Key> poll_device(int max_polls, int& empty_polls) override {
      asked.push_back(max_polls);
      return ScriptedBackend::poll_device(max_polls, empty_polls);
    }
  } keys;
  // The form is set up by hand, because FormHarness brings a backend of its own and this test
  // needs the recording one.
  testing::TempFolder folder;
  testing::write_score_form(folder.path());
  Program program(keys, folder.path());
  program.season = testing::round_robin_season();
  program.session.current_week = 1;
  program.session.blink_polls = 150;
  // From 150 the next flip is 201 - 150 = 51 polls away. The first poll takes 51 of the 60 and
  // flips the mark, the 9 left over bring the counter to 9, and the 5 of the second idle bring it
  // to 14.
  keys.idle(60).idle(5);
  try {
    // Called without the harness, the form lets ScriptEnded through when the keys run out, so it
    // is caught here; it is the expected end.
    run_score_form(program, program.session.current_week, FormMode::Scores);
  } catch (const ScriptEnded&) {
  }
  ASSERT_GE(keys.asked.size(), 3u);
  EXPECT_EQ(keys.asked[0], 51);
  EXPECT_EQ(keys.asked[1], 201);  // flipped after 51: the counter is back at 0
  EXPECT_EQ(program.session.blink_polls, 14);
}

TEST(ScoreFormBlink, EmptyPollsBeforeAKeyStillCount) {
  // A terminal answers one poll with a key that came partway through the wait: the
  // empty polls before it are reported with the key.
  struct KeyAfterPolls : ScriptedBackend {
    int polls_before_key = 150;
    std::optional<Key> poll_device(int max_polls, int& empty_polls) override {
      std::optional<Key> key = ScriptedBackend::poll_device(max_polls, empty_polls);
      // Only the first key reports the 150 polls; exchange leaves 0, so that a later key would not
      // count them again.
      if (key) empty_polls = std::exchange(polls_before_key, 0);
      return key;
    }
  } keys;
  testing::TempFolder folder;
  testing::write_score_form(folder.path());
  Program program(keys, folder.path());
  program.season = testing::round_robin_season();
  program.session.current_week = 1;
  keys.key(kRightKey).idle(51);  // 150 + 51 = 201: the blink flips on
  try {
    run_score_form(program, program.session.current_week, FormMode::Scores);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(program.session.blink_polls, 0);
  // Right moved the cursor to the second position of the first box, and the mark shows there.
  EXPECT_EQ(keys.frame().at(7, 36).ch, '_');
}

// --- Leaving: Alt-S, Alt-Q, Alt-D ---------------------------------------------------------

TEST(ScoreEntryStore, PartlyTypedWeekIsStoredAndClosed) {
  FormHarness form(testing::season_with_idle_teams(1, {13, 14}));
  Season& season = form.program.season;
  // Changed before the form runs, so that the rating step has a favourite to reckon with: 30
  // against 20.
  season.rating[1] = 30;  // team 1 hosts 28: signed_margin 10
  season.points[13][1] = 55;  // a stale value for a team without a game
  form.program.session.current_week = 1;
  // Game 1: 28 at 1, 3 to 41. Game 2: 2 at 27, 7 to 7. The rest untouched.
  press(form.keys, "3<Enter>417<Enter>7<AltS>");
  // Copied after the keys are queued but before the form runs, as the season that the new ratings
  // have to start from.
  Season before = season;
  EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));

  EXPECT_EQ(season.points[28][1], 3);
  EXPECT_EQ(season.points[1][1], 41);
  EXPECT_EQ(season.points[2][1], 7);
  EXPECT_EQ(season.points[27][1], 7);
  for (int t : {3, 26, 12, 17}) EXPECT_EQ(season.points[t][1], 0) << t;  // untouched games 0-0
  for (int t : {13, 14, 15, 16}) EXPECT_EQ(season.points[t][1], 0) << t;  // without a game
  EXPECT_EQ(season.last_week, 1);

  // The expected ratings come from the old season with only the points taken over. Using the
  // season as stored would count the week a second time, on ratings it has already moved.
  Season stored = before;
  stored.points = season.points;
  EXPECT_EQ(season.rating, updated_ratings(stored, 1));
  // The 38 is game 1's real margin, 41 - 3.
  EXPECT_EQ(season.rating[1], 32);  // V = 38 - 10 = 28: +2
  EXPECT_EQ(season.rating[28], 18);
  EXPECT_EQ(testing::trimmed_row(form.shown(), 4), " UPDATING STRENGTHS...");

  // The season file holds the closed week.
  ASSERT_TRUE(std::filesystem::exists(da1_path(form.folder.path(), "1992")));
  // load_season also wants the schedule file, so the shipped one is put beside the .da1 that the
  // form has just written.
  std::filesystem::copy_file(da2_path(testing::shipped_data(), "1992"), da2_path(form.folder.path(), "1992"));
  Season loaded = load_season(form.folder.path());
  EXPECT_EQ(loaded.last_week, 1);
  EXPECT_EQ(loaded.rating, season.rating);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(loaded.points[t][1], season.points[t][1]) << t;
}

TEST(ScoreEntryStore, AltQLeavesEverythingAsItWas) {
  // Typed boxes, and boxes filled with the real results, are both left behind.
  for (const char* keys : {"2424<AltQ>", "<AltR>5<AltQ>"}) {
    SCOPED_TRACE(keys);
    Season shipped = load_season(testing::shipped_data());
    // A value already in the week's points, which would show if quitting cleared them or wrote the
    // typed table over them.
    shipped.points[5][1] = 12;
    testing::ShippedFormHarness form(shipped);
    // Alt-R in the second script needs a results file; without one it would fill nothing, and
    // there would be nothing to leave behind.
    std::filesystem::copy_file(testing::season_facts(1992) / "results.csv", form.folder.path() / "results.csv");
    form.program.session.current_week = 1;
    const Season before = form.program.season;
    press(form.keys, keys);
    EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));
    EXPECT_TRUE(form.program.season == before);
    EXPECT_EQ(form.program.season.last_week, 0);
    EXPECT_FALSE(std::filesystem::exists(da1_path(form.folder.path(), "1992")));
    EXPECT_EQ(form.program.session.menu_choice, 1);
  }
}

TEST(ScoreEntryStore, AltDInScoreModeAndAltSInPicksModeDoNothing) {
  for (FormMode mode : {FormMode::Scores, FormMode::Picks}) {
    // Each mode gets the key that finishes the other one. If it is ignored, the 4 lands in the
    // second position of the same box: the value is 34, and the cursor moves on to the host box.
    const std::string keys = mode == FormMode::Picks ? "3<AltS>4" : "3<AltD>4";
    const int shown_mode = static_cast<int>(mode);
    FormHarness form;
    form.program.session.current_week = 1;
    press(form.keys, keys);
    show_cursor(form);
    EXPECT_FALSE(form.open(mode)) << shown_mode;
    EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(7, 42)) << shown_mode;
    EXPECT_EQ(form.program.season.last_week, 0);

    FormHarness left;
    left.program.session.current_week = 1;
    press(left.keys, keys + "<AltQ>");
    ASSERT_TRUE(left.open(mode));
    // Quit shows that the form was left by the Alt-Q at the end and not by the key in the middle.
    EXPECT_EQ(left.result->exit, FormExit::Quit) << shown_mode;
    EXPECT_EQ(left.result->typed_scores[1][1], 34) << shown_mode;
  }
}

TEST(ScoreEntryStore, WeekWithoutGames) {
  Season season = testing::round_robin_season();
  // 0 in the schedule is a week without a game, here for every team.
  for (int t = 1; t <= kTeams; ++t) season.schedule[t][3] = 0;
  season.last_week = 2;
  {
    // Keys move nothing and write nothing; Alt-S still closes the week.
    FormHarness form(season);
    form.program.session.current_week = 3;
    press(form.keys, "<Right>5<Down><Left><Enter><Del><ShiftTab><Backspace>");
    // 201 empty polls would turn the mark on if there were a box for the cursor to stand in;
    // below, no "_" is found.
    form.keys.idle(201).extended(scan::kAltQ);
    EXPECT_TRUE(form.open());
    for (int row = 7; row <= 20; ++row)
      for (int col = 30; col <= 49; ++col) EXPECT_EQ(form.shown().at(row, col).attr, make_attr(kBlack, kBlack));
    EXPECT_EQ(cursor_mark(form.shown()), std::make_pair(0, 0));
    // The 5 typed among the movement keys has gone nowhere.
    for (const auto& game : form.result->typed_scores) EXPECT_EQ(game, (std::array<float, 3>{0, 0, 0}));
  }
  {
    FormHarness form(season);
    form.program.session.current_week = 3;
    press(form.keys, "5<AltS>");
    EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));
    EXPECT_EQ(form.program.season.last_week, 3);
    // Without a game no rating moves, yet the week counts as entered.
    EXPECT_EQ(form.program.season.rating, season.rating);
  }
  {
    FormHarness form(season);
    form.program.session.current_week = 3;
    form.keys.extended(scan::kAltQ);
    EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));
    EXPECT_EQ(form.program.season.last_week, 2);
  }
}

TEST(ScoreEntryStore, InconsistentScheduleStaysInsideTheForm) {
  // Every team claims to host team 1: the form has its 14 rows, but only the game of 1
  // at 2 is listed, as no team stands in two games.
  Season season = testing::round_robin_season();
  for (int t = 2; t <= kTeams; ++t) season.schedule[t][2] = 1;
  // The sign tells where a game is played: a positive opponent is met at home, a negative one
  // away. Team 1 at team 2 is therefore the one game on which both sides agree.
  season.schedule[1][2] = -2;
  season.last_week = 1;
  FormHarness form(season);
  form.program.session.current_week = 2;
  // Left goes to the last row's host box on screen row 20, and Up to row 19. That is the form's
  // 13th row, as the rows start at 7.
  press(form.keys, "<Left><Up>9<Enter><AltQ>");
  ASSERT_TRUE(form.open());
  EXPECT_EQ(form.result->games, (std::vector<Game>{{1, 2}}));
  // Left to the last row's host box, up a row: the 9 stands on row 13, beside no listed game.
  EXPECT_EQ(form.result->typed_scores[13][2], 9);

  FormHarness stored(season);
  stored.program.session.current_week = 2;
  // The same 9, but stored. Points reach the season through the listed games, so a box beside no
  // game changes no team's points.
  press(stored.keys, "<Left><Up>9<AltS>");
  EXPECT_TRUE(stored.run([](Program& program) { score_entry(program); }));
  EXPECT_EQ(stored.program.season.last_week, 2);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(stored.program.season.points[t][2], 0) << t;
}

// --- Leagues of every shape ----------------------------------------------------------------

using testing::kShapes;
using testing::Shape;

// A week of a shape's season, whole or with the games of some teams taken out.
struct ShapeWeek {
  // Points into kShapes, which outlives the tests; the struct does not own the shape.
  const Shape* shape;
  int week;
  std::vector<int> teams_off;
  std::string name() const {
    std::string text = std::string(shape->year) + " (" + std::to_string(shape->teams) + " teams) week " +
                       std::to_string(week);
    for (int team : teams_off) text += " off " + std::to_string(team);
    return text;
  }
  Season season() const {
    // Built anew at each call, with every week before this one entered, so a test may change its
    // copy freely.
    Season season = testing::season_of(testing::league_of(*shape), week - 1);
    for (int team : teams_off) testing::give_week_off(season, week, team);
    return season;
  }
};

// Weeks 1, the last regular and the last of every shape, whole and with two games out.
std::vector<ShapeWeek> shape_weeks() {
  std::vector<ShapeWeek> weeks;
  for (const Shape& shape : kShapes) {
    // For 17 regular and 4 playoff weeks these are weeks 1, 17 and 21.
    for (int week : {1, shape.regular_weeks, shape.regular_weeks + shape.playoff_weeks}) {
      weeks.push_back({&shape, week, {}});
      weeks.push_back({&shape, week, {1, 2}});
    }
  }
  return weeks;
}

// The games the schedule holds: half the teams that have one.
int games_in_schedule(const Season& season, int week) {
  int playing = 0;
  // Home and away entries both count, whatever their sign, so each game is counted once for each
  // of its teams and the sum is halved.
  for (int t = 1; t <= season.league.teams; ++t) playing += season.schedule[t][week] != 0 ? 1 : 0;
  return playing / 2;
}

TEST(ScoreFormShapes, ListsEveryGameOfTheWeekAndBlanksTheRowsWithout) {
  for (const ShapeWeek& c : shape_weeks()) {
    SCOPED_TRACE(c.name());
    testing::ShippedFormHarness form(c.season());
    run_form(form, c.week, "");
    const Screen& shown = form.shown();
    const Season& season = form.program.season;
    const int teams = c.shape->teams;
    // The form's last row depends on the size of the league, not on the week's games, so the rows
    // between the last game and this one have to be blank.
    const int last_box_row = testing::last_box_row(teams);
    const std::vector<Game> games = games_of_week(season, c.week);
    // The list is held against a count taken straight from the schedule; otherwise a game missing
    // from games_of_week would be missing from the expected rows too.
    ASSERT_EQ(static_cast<int>(games.size()), games_in_schedule(season, c.week));
    for (size_t i = 0; i < games.size(); ++i) {
      const int row = testing::kFirstGameRow + static_cast<int>(i);
      EXPECT_EQ(text_at(shown, row, testing::kVisitorNameCol, 10), fit(season.team_name[games[i].visitor], 10)) << row;
      EXPECT_EQ(text_at(shown, row, testing::kHostNameCol, 10), fit(season.team_name[games[i].host], 10)) << row;
      EXPECT_FALSE(testing::blanked_row(shown, row)) << row;
    }
    const int first_without = testing::kFirstGameRow + static_cast<int>(games.size());
    for (int row = first_without; row <= last_box_row; ++row) EXPECT_TRUE(testing::blanked_row(shown, row)) << row;
    EXPECT_EQ(shown.at(last_box_row + 1, 21).ch, 0xC0);  // the image's frame closes below its last box row
    EXPECT_EQ(cursor_mark(shown), std::make_pair(7, 35));
  }
}

TEST(ScoreFormShapes, EachLeagueHasTheFormItsWeeksFitOn) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    EXPECT_EQ(form_image_file(testing::league_of(shape)), testing::form_file_for(shape.teams));
    EXPECT_EQ(form_game_rows(testing::league_of(shape)), testing::game_rows_of(shape));
  }
  // 1992's league and every smaller one: the 14 rows of SCORES.BSV.
  EXPECT_EQ(form_image_file(league_of_1992()), "SCORES.BSV");
  EXPECT_EQ(form_image_file(testing::league_of("1961", 14, 14, 1)), "SCORES.BSV");
  // An odd league leaves at least one team without a game: 29 teams play 14 games at most, which
  // still fit on 14 rows.
  EXPECT_EQ(form_image_file(testing::league_of("1999", 29, 17, 4)), "SCORES.BSV");
}

TEST(ScoreFormShapes, SeasonsYearStandsOverTheImagesInItsColours) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.year);
    testing::ShippedFormHarness form(testing::season_of(testing::league_of(shape), 0));
    run_form(form, 1, "");
    // The same image is loaded apart from the form, to give the colours that the year has to keep.
    Screen image;
    load_screen_image(image, testing::shipped_data() / testing::form_file_for(shape.teams));
    // Four digits in columns 31 to 34 and " SEASON" in the seven after them.
    EXPECT_EQ(text_at(form.shown(), 3, 31, 11), std::string(shape.year) + " SEASON");
    for (int col = 31; col <= 34; ++col) EXPECT_EQ(form.shown().at(3, col).attr, image.at(3, col).attr) << col;
  }
}

TEST(ScoreFormShapes, The1992FormKeepsItsOwnCells) {
  FormHarness form;
  // Puts the shipped images in the folder, so that the comparison is with the real SCORES.BSV and
  // not with the harness's own simple image.
  testing::copy_shipped_forms(form.folder.path());
  run_form(form, 1, "");
  Screen image;
  load_screen_image(image, testing::shipped_data() / "SCORES.BSV");
  // All the rows above and below the game rows, which are 7 to 20.
  for (int row : {1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25}) {
    const int last_col = row == 3 ? 48 : kCols;  // the week number stands from column 49
    for (int col = 1; col <= last_col; ++col) EXPECT_EQ(form.shown().at(row, col), image.at(row, col)) << row << "," << col;
  }
}

TEST(ScoreFormShapes, AnImageWithoutTheSeasonOnRow3GetsNoYear) {
  FormHarness form(testing::season_of(testing::league_of(kShapes[0]), 0));
  run_form(form, 1, "");
  // The harness's image has dots here and no season text, and the dots have to stay.
  EXPECT_EQ(text_at(form.shown(), 3, 29, 16), "................");
}

TEST(ScoreFormShapes, MissingSixteenRowImageStopsTheProgram) {
  FormHarness form(testing::season_of(testing::league_of("2010", 32, 17, 4), 0));  // SCORES.BSV only
  form.program.session.current_week = 1;
  expect_stops_naming(form.program, "SCORES16.BSV");
}

TEST(ScoreFormShapes, TheKeysReachTheLastGameRow) {
  struct Case {
    const char* name;
    const char* keys;
    bool last_row;  // on the last game row, else on row 7
    int col;
  };
  for (const Shape& shape : kShapes) {
    // Sixteen games need 15 Downs from the first row to the last; the ones beyond that show that
    // Down stops there in the longer form too.
    for (const Case& c : {Case{"Left from row 7", "<Left>", true, 42},
                          Case{"Down stops at the last game", "<Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                                                              "<Down><Down><Down><Down><Down><Down><Down><Down><Down>",
                               true, 35},
                          Case{"Enter wraps after the last game", "<Left><Enter>", false, 35}}) {
      SCOPED_TRACE(std::string(shape.year) + ": " + c.name);
      const Season season = testing::season_of(testing::league_of(shape), 0);
      const int games = static_cast<int>(games_of_week(season, 1).size());
      testing::ShippedFormHarness form(season);
      run_form(form, 1, c.keys);
      // 14 games end on row 20 and 16 games on row 22.
      const int row = c.last_row ? testing::kFirstGameRow + games - 1 : testing::kFirstGameRow;
      // The search for the mark is given the shape's own last box row, as a longer form goes on
      // below row 20.
      EXPECT_EQ(testing::cursor_mark_to(form.shown(), testing::last_box_row(shape.teams)), std::make_pair(row, c.col));
    }
  }
}

TEST(ScoreEntryShapes, StoresWhatWasTypedForEveryTeam) {
  for (const ShapeWeek& c : shape_weeks()) {
    if (c.week == c.shape->regular_weeks) continue;  // the first and the last week are enough
    SCOPED_TRACE(c.name());
    testing::ShippedFormHarness form(c.season());
    Season& season = form.program.season;
    for (int t : c.teams_off) season.points[t][c.week] = 55;  // stale points of a team without a game
    const std::vector<Game> games = games_of_week(season, c.week);
    form.program.session.current_week = static_cast<float>(c.week);
    // The points are typed in the order of the rows, the visitor's before the host's, as the
    // cursor moves through the boxes.
    for (const Key& key : testing::keys_typing(testing::points_of_games(static_cast<int>(games.size())))) {
      form.keys.key(key);
    }
    form.keys.extended(scan::kAltS);
    // Taken after the stale points were put in, so that it is the season just as the form found
    // it.
    const Season before = season;
    ASSERT_TRUE(form.run([](Program& program) { score_entry(program); }));

    // Indexed by team number, with place 0 unused. A team without a game stays at 0, which catches
    // stale points that were not cleared.
    std::vector<float> expected(static_cast<size_t>(kMostTeams + 1), 0.0f);
    for (size_t i = 0; i < games.size(); ++i) {
      // Games count from 1 in the points helpers, hence i + 1.
      expected[static_cast<size_t>(games[i].visitor)] = static_cast<float>(testing::visitor_points(static_cast<int>(i) + 1));
      expected[static_cast<size_t>(games[i].host)] = static_cast<float>(testing::host_points(static_cast<int>(i) + 1));
    }
    for (int t = 1; t <= c.shape->teams; ++t) EXPECT_EQ(season.points[t][c.week], expected[static_cast<size_t>(t)]) << t;
    EXPECT_EQ(season.last_week, c.week);
    // As for 1992's league, the ratings are worked out from the old ratings and the new points.
    Season stored = before;
    stored.points = season.points;
    EXPECT_EQ(season.rating, updated_ratings(stored, c.week));
  }
}

TEST(ScoreEntryShapes, AWeekOfThirtyTwoTeamsMovesEveryRating) {
  for (const Shape& shape : kShapes) {
    if (shape.teams != 32) continue;
    SCOPED_TRACE(shape.year);
    testing::ShippedFormHarness form(testing::season_of(testing::league_of(shape), 0));
    // The folder first gets this league's own files, so that load_season below reads 32 teams and
    // their schedule.
    testing::write_season(form.program.season, form.folder.path());
    form.program.session.current_week = 1;
    for (const Key& key : testing::keys_typing(testing::points_of_games(16))) form.keys.key(key);
    form.keys.extended(scan::kAltS);
    const Season before = form.program.season;
    ASSERT_TRUE(form.run([](Program& program) { score_entry(program); }));

    const Season& season = form.program.season;
    for (int t = 1; t <= 32; ++t) {
      // Every typed score has to be other than 0 here, or a team left out of the store would look
      // the same as one that scored nothing.
      EXPECT_NE(season.points[t][1], 0) << t;
      EXPECT_NE(season.rating[t], before.rating[t]) << t;
    }
    // The season's own file holds the week, every team's points and rating.
    const Season loaded = load_season(form.folder.path());
    EXPECT_EQ(loaded.league, season.league);
    EXPECT_EQ(loaded.last_week, 1);
    EXPECT_EQ(loaded.rating, season.rating);
    for (int t = 1; t <= 32; ++t) EXPECT_EQ(loaded.points[t][1], season.points[t][1]) << t;
  }
}

// --- Real results: Alt-R -----------------------------------------------------------------

// A results file of the round robin's week 1: game 1 (28 at 1) with a host score past
// what a box holds, game 2 (2 at 27) with a 0; the other games have none.
constexpr std::string_view kRoundRobinResults =
    "week,visitor,host,visitor_pts,host_pts\n"
    "1,28,1,7,120\n"
    "1,2,27,0,13\n";

void write_results(const std::filesystem::path& folder, std::string_view text) {
  testing::write_file(folder / "results.csv", text);
}

TEST(ScoreFormRealResults, FillTheBoxesOfGamesWithAResultAndLeaveTheCursorWhereItWas) {
  struct Case {
    const char* name;
    const char* keys;
    int row, col;  // the cursor afterwards, drawn in edit form
    const char* at_cursor;  // the box at the cursor, the blink's "_" on its position
  };
  // The host's 120 is cut to 99, the most that two digits hold. With the cursor on the box's
  // second position the mark covers the second 9, hence "9_".
  const Case cases[] = {
      {"as the first key", "<AltR>", 7, 35, "_ "},
      {"from the host box's second position", "<Tab><Right><AltR>", 7, 43, "9_"},
      {"from a box of a game without a result", "<Down><Down><AltR>", 9, 35, "_ "},
      {"over typed digits", "4<Left>5<Tab><Tab><AltR>", 8, 35, "_ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormHarness form;
    write_results(form.folder.path(), kRoundRobinResults);
    run_form(form, 1, c.keys);
    const Screen& shown = form.shown();
    EXPECT_EQ(cursor_mark(shown), std::make_pair(c.row, c.col));
    // Column 39 lies between the two boxes, so a cursor to its left is in the visitor box at 35
    // and any other in the host box at 42.
    const int box_col = c.col < 39 ? 35 : 42;
    EXPECT_EQ(text_at(shown, c.row, box_col, 2), c.at_cursor);
    // Every other filled box in rest form, as once the cursor has left it.
    const std::vector<std::pair<std::pair<int, int>, std::string>> rest = {
        {{7, 35}, " 7"}, {{7, 42}, "99"}, {{8, 35}, " 0"}, {{8, 42}, "13"}};
    for (const auto& box : rest) {
      // The box at the cursor is in edit form and was checked above.
      if (box.first == std::make_pair(c.row, box_col)) continue;
      EXPECT_EQ(text_at(shown, box.first.first, box.first.second, 2), box.second)
          << box.first.first << "," << box.first.second;
    }
    // Games without a result keep what they showed.
    EXPECT_EQ(text_at(shown, 10, 42, 2), "##");
    EXPECT_EQ(text_at(shown, 20, 35, 2), "##");
  }
}

TEST(ScoreFormRealResults, TheFilledBoxesAreTheTypedTableAndStayChangeable) {
  struct Case {
    const char* name;
    const char* keys;
    std::vector<Value> values;  // every box not named is 0
  };
  // Alt-R leaves the cursor in place, so the next digit edits the filled box: on the 7 a 3 makes
  // 3, and Del on the first digit of 99 leaves 9. Game 2's visitor has a real 0, which looks like
  // a box without a value and is therefore not listed.
  const std::vector<Case> cases = {
      {"as they are", "<AltR>", {{1, 1, 7}, {1, 2, 99}, {2, 2, 13}}},
      {"a box changed after", "<AltR>3<Enter>", {{1, 1, 3}, {1, 2, 99}, {2, 2, 13}}},
      {"a box cleared after", "<AltR><Tab><Del>", {{1, 1, 7}, {1, 2, 9}, {2, 2, 13}}},
      {"a game without a result typed after", "<AltR><Down><Down>2117", {{1, 1, 7}, {1, 2, 99}, {2, 2, 13},
                                                                          {3, 1, 21}, {3, 2, 17}}},
      {"typed boxes of those games are overwritten", "2424<Enter>5<AltR>", {{1, 1, 7}, {1, 2, 99}, {2, 2, 13}}},
      {"typed boxes of other games stay", "<Down><Down>88<AltR>", {{1, 1, 7}, {1, 2, 99}, {2, 2, 13},
                                                                   {3, 1, 88}}},
      {"Ctrl-R as Alt-R", "<CtrlR>3<Enter>", {{1, 1, 3}, {1, 2, 99}, {2, 2, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormHarness form;
    write_results(form.folder.path(), kRoundRobinResults);
    form.program.session.current_week = 1;
    press(form.keys, std::string(c.keys) + "<AltQ>");
    ASSERT_TRUE(form.open());
    // Goes over the whole table, also the rows beyond this form's 14.
    for (int g = 0; g <= kMostFormGames; ++g) {
      for (int side : {1, 2}) {
        float expected = 0;
        for (const Value& v : c.values)
          if (v.game == g && v.side == side) expected = v.value;
        EXPECT_EQ(form.result->typed_scores[static_cast<size_t>(g)][static_cast<size_t>(side)], expected)
            << "game " << g << " side " << side;
      }
    }
  }
}

// Where Alt-R has nothing to fill, the form goes on as if it had not been pressed.
TEST(ScoreFormRealResults, NothingToFillChangesNothing) {
  struct Case {
    const char* name;
    FormMode mode;
    int week;
    std::string_view results;  // "" for a folder without results.csv
  };
  // Each case lacks one thing that Alt-R needs: score mode, a file, a line for this week, or any
  // line at all.
  const Case cases[] = {
      {"picks mode", FormMode::Picks, 1, kRoundRobinResults},
      {"a folder without results.csv", FormMode::Scores, 1, ""},
      {"a week without results", FormMode::Scores, 2, kRoundRobinResults},
      {"a results file without a line", FormMode::Scores, 1, "week,visitor,host,visitor_pts,host_pts\n"},
  };
  for (const Case& c : cases) {
    for (const char* alt_r : {"<AltR>", "<CtrlR>"}) {
      SCOPED_TRACE(std::string(c.name) + " " + alt_r);
      // Returns the whole harness, on the heap, so that the forms of two runs can be alive
      // together and be compared.
      auto run = [&](const std::string& keys, bool leave) {
        auto form = std::make_unique<FormHarness>();
        if (!c.results.empty()) write_results(form->folder.path(), c.results);
        form->program.season.last_week = c.week - 1;
        form->program.session.current_week = c.week;
        press(form->keys, keys + (leave ? "<AltQ>" : ""));
        // Without a leaving key the blink is turned on, so that the comparison of the frames
        // covers the cursor's place as well.
        if (!leave) show_cursor(*form);
        EXPECT_EQ(form->open(c.mode), leave);
        return form;
      };
      for (bool leave : {false, true}) {
        // Pressed between the two digits, Alt-R must not move the cursor: the 4 still completes
        // 34. Pressed again at the end, it must not change what was typed.
        auto with = run(std::string("3") + alt_r + "4" + alt_r, leave);
        auto without = run("34", leave);
        EXPECT_TRUE(with->shown() == without->shown()) << leave;
        if (leave) {
          EXPECT_EQ(with->result->typed_scores, without->result->typed_scores);
        }
      }
    }
  }
}

TEST(ScoreFormRealResults, ADamagedResultsFileStopsTheProgramNamingIt) {
  struct Case {
    const char* name;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"a column missing", "week,visitor,host,visitor_pts\n1,28,1,7\n", "no column host_pts"},
      {"a line cut short", "week,visitor,host,visitor_pts,host_pts\n1,28,1,7\n", "line 2: has 4 fields, not 5"},
      {"points that are no number", "week,visitor,host,visitor_pts,host_pts\n1,28,1,x,3\n", "line 2, column visitor_pts: \"x\""},
      {"a game not on the schedule", "week,visitor,host,visitor_pts,host_pts\n1,1,2,3,4\n", "team 1 at team 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormHarness form;
    write_results(form.folder.path(), c.text);
    form.program.session.current_week = 1;
    // Alt-S follows so that a form which went on after the damaged file would close the week; the
    // checks at the end show that it did not.
    press(form.keys, "<AltR><AltS>");
    try {
      form.run([](Program& program) { score_entry(program); });
      FAIL() << "no error";
    } catch (const FatalError& error) {
      // The message has to name the file and also the place or the game in it that is wrong.
      const std::string message = error.what();
      EXPECT_NE(message.find("results.csv"), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
    EXPECT_EQ(form.program.season.last_week, 0);
    EXPECT_FALSE(std::filesystem::exists(da1_path(form.folder.path(), "1992")));
  }
}

// A shipped season's week entered with Alt-R (or Ctrl-R) and Alt-S, and the same
// week typed digit by digit: the same season file.
TEST(ScoreEntryRealResults, StoreTheRealResultsAsTypingThemWould) {
  struct Case {
    int year;
    std::filesystem::path season_folder;  // where the season's built files are
    int week;
  };
  const Case cases[] = {
      {1992, testing::shipped_data(), 1},
      {1992, testing::shipped_data(), 12},
      {1992, testing::shipped_data(), 18},  // the first playoff week: rows without a game
      {2010, testing::season_facts(2010), 1},
      {2010, testing::season_facts(2010), 17},
      {2010, testing::season_facts(2010), 21},  // the final: a single game
      {1970, testing::season_facts(1970), 1},   // 26 teams: 13 games on the form of 14 rows
      {1970, testing::season_facts(1970), 15},  // the first of three playoff weeks
      {1970, testing::season_facts(1970), 17},  // the final
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " week " + std::to_string(c.week));
    Season season = load_season(c.season_folder);
    // The loaded season may have weeks entered already; setting this makes the case's week the
    // next one to enter.
    season.last_week = c.week - 1;
    const std::vector<Result> results = read_results(testing::season_facts(c.year), season);
    const std::vector<Game> games = games_of_week(season, c.week);
    // The real points of each listed game, typed in the order of the rows.
    std::vector<int> points;
    std::vector<float> expected(static_cast<size_t>(kMostTeams + 1), 0.0f);
    for (const Game& game : games) {
      bool found = false;
      for (const Result& r : results) {
        // Week, visitor and host all have to match, so a second meeting of the two teams, or one
        // in the other's stadium, is passed over.
        if (r.week != c.week || Game{r.visitor, r.host} != game) continue;
        points.push_back(round_half_even(r.visitor_points));
        points.push_back(round_half_even(r.host_points));
        expected[static_cast<size_t>(game.visitor)] = r.visitor_points;
        expected[static_cast<size_t>(game.host)] = r.host_points;
        found = true;
      }
      // A game without a result would shift all the digits typed after it into the wrong boxes, so
      // the test stops here.
      ASSERT_TRUE(found) << game.visitor << " at " << game.host;
    }
    ASSERT_FALSE(games.empty());

    // Enters the week with the given keys in a fresh folder and gives back the bytes of the season
    // file, so each way of entering starts from the same season.
    auto entered = [&](const std::vector<Key>& keys) {
      testing::ShippedFormHarness form(season);
      std::filesystem::copy_file(testing::season_facts(c.year) / "results.csv", form.folder.path() / "results.csv");
      form.program.session.current_week = static_cast<float>(c.week);
      for (const Key& key : keys) form.keys.key(key);
      form.keys.extended(scan::kAltS);
      EXPECT_TRUE(form.run([](Program& program) { score_entry(program); }));
      EXPECT_EQ(form.program.season.last_week, c.week);
      for (int t = 1; t <= season.league.teams; ++t)
        EXPECT_EQ(form.program.season.points[t][c.week], expected[static_cast<size_t>(t)]) << t;
      return testing::file_bytes(da1_path(form.folder.path(), season.league.year));
    };
    const std::string typed = entered(testing::keys_typing(points));
    // Without this, two missing files could pass for equal ones.
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(entered({extended_key(scan::kAltR)}), typed);
    // Ctrl-R has to do the same as Alt-R, down to the bytes of the file.
    EXPECT_EQ(entered({ordinary_key('R' & 0x1f)}), typed);
  }
}

// --- The keys' use, told to the device ---------------------------------------------------

// The form takes Tab from the moment it opens; typing or filling an entry tells that
// leaving would lose it; leaving, by any key or by the program stopping, gives the
// screens' use back.
TEST(ScoreFormKeyUse, OpenTypedAndLeftAreToldInTurn) {
  using enum KeyUse;
  struct Case {
    const char* name;
    FormMode mode;
    const char* keys;
    bool left;  // else the script runs out with the form open
    std::vector<KeyUse> told;
  };
  // TypedBoxes is told once, at the first change, however many digits follow. Del counts as a
  // change even on a box that is 0 already, and so does filling by Alt-R, while moving the cursor
  // does not.
  const Case cases[] = {
      {"left at once", FormMode::Scores, "<AltQ>", true, {Boxes, Screens}},
      {"moved through, nothing typed", FormMode::Scores,
       "<Tab><ShiftTab><Enter><Right><Left><Down><Up><Backspace><AltQ>", true, {Boxes, Screens}},
      {"digits typed, then left", FormMode::Scores, "24<Tab>7<AltQ>", true, {Boxes, TypedBoxes, Screens}},
      {"a digit cleared", FormMode::Scores, "<Del><AltQ>", true, {Boxes, TypedBoxes, Screens}},
      {"stored", FormMode::Scores, "3<AltS>", true, {Boxes, TypedBoxes, Screens}},
      {"filled from the real results", FormMode::Scores, "<AltR><AltQ>", true, {Boxes, TypedBoxes, Screens}},
      {"own picks done", FormMode::Picks, "1<Tab>0<AltD>", true, {Boxes, TypedBoxes, Screens}},
      {"own picks left at once", FormMode::Picks, "<AltQ>", true, {Boxes, Screens}},
      {"the program stops with the form open", FormMode::Scores, "5", false, {Boxes, TypedBoxes, Screens}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormHarness form;
    // Every case gets the results file, though only the one with Alt-R reads it.
    write_results(form.folder.path(), kRoundRobinResults);
    form.program.session.current_week = 1;
    press(form.keys, c.keys);
    EXPECT_EQ(form.open(c.mode), c.left);
    // In the last case the script's end is thrown through the open form, and Screens still has to
    // be told on the way out.
    EXPECT_EQ(form.keys.key_uses(), c.told);
  }
}

}  // namespace
}  // namespace tp

// The two season files: reading items however they are laid out, writing the
// .da1 file byte for byte, and refusing files that would load a broken season.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "season/fatal_error.h"
#include "season/numbers.h"
#include "season/season_file.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::file_bytes;
using testing::round_robin_season;
using testing::TempFolder;
using testing::write_file;

// A season with something in every table: results through week 6, odd ratings,
// negative and fractional points.
Season busy_season() {
  // The overrides further down replace formula values to reach awkward cases. Points of team 3 in
  // week 2 would be (21 + 6) % 45 = 27 and become -3, and the ratings of teams 1 to 3 get
  // fractions that test rounding up, down and below zero.
  Season season = round_robin_season();
  season.last_week = 6;
  for (int t = 1; t <= kTeams; ++t) {
    season.rating[t] = 10.0f + static_cast<float>(t) * 0.7f;
    season.home_factor[t] = static_cast<float>(t % 9) - 4.0f;
    season.visitor_factor[t] = -static_cast<float>(t % 5);
    // For team 1 this gives 10, 13, 16 and so on, which the layout test spells out as literal
    // text, so changing the formula means changing those literals too.
    for (int w = 1; w <= 6; ++w) season.points[t][w] = static_cast<float>((t * 7 + w * 3) % 45);
  }
  season.team_name[1] = "DALLAS";
  season.team_name[2] = "NY GIANTS";
  season.rating[1] = 7.4f;
  season.rating[2] = 2.5f;
  season.rating[3] = -2.5f;
  season.points[3][2] = -3;
  season.points[4][5] = 10.5f;
  season.points[5][21] = 0.5f;
  season.points[6][9] = 1e8f;  // later weeks are carried through unchanged
  return season;
}

// Starts from a fresh Season, so the text is read against the default league and nothing from the
// written season can leak into the comparison.
Season read_back(const std::string& da1) {
  Season season;
  read_da1(season, da1, "1992.da1");
  return season;
}

// The .da1 items of a season, one string per item, as the writer lays them out.
std::vector<std::string> da1_items(const Season& season) {
  // Splits on bare commas without regard to quotes, so it suits seasons whose names need none, as
  // in busy_season. Padding blanks stay in the items. Index 0 is the last week, 1 to 84 are the
  // three factor tables of 28 teams, and from 85 on each team takes 22 items: its name and 21
  // points.
  std::string text = da1_text(season, "1992.da1");
  std::vector<std::string> items;
  std::string item;
  for (char c : text) {
    // The line feed closes an item just as a comma does, and the one that ends the text closes the
    // last item, so nothing has to be pushed after the loop.
    if (c == ',' || c == '\n') {
      items.push_back(item);
      item.clear();
    } else if (c != '\r') {
      item += c;
    }
  }
  return items;
}

// Joins the half-open range from..to with the separator between items and none after the last. An
// empty range gives an empty text, which the refusal case without items relies on.
std::string joined(const std::vector<std::string>& items, size_t from, size_t to, const std::string& separator) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += items[i] + (i + 1 < to ? separator : "");
  return out;
}

// Compares what a .da1 file holds, so schedule and week labels are left to the callers. Floats are
// compared exactly, which means the caller must round the factors of the wanted season first,
// because the file holds them as whole numbers.
void expect_same_da1_values(const Season& got, const Season& want) {
  EXPECT_EQ(got.last_week, want.last_week);
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_EQ(got.team_name[t], want.team_name[t]) << t;
    EXPECT_EQ(got.rating[t], want.rating[t]) << t;
    EXPECT_EQ(got.home_factor[t], want.home_factor[t]) << t;
    EXPECT_EQ(got.visitor_factor[t], want.visitor_factor[t]) << t;
    for (int w = 1; w <= kWeeks; ++w) EXPECT_EQ(got.points[t][w], want.points[t][w]) << t << " " << w;
  }
}

TEST(SeasonFileWriter, LaysOutThirtyTwoLinesByteForByte) {
  Season season = busy_season();
  season.last_week = 0;
  std::string text = da1_text(season, "1992.da1");
  std::vector<std::string> lines;
  // The step to the next line is taken inside the loop. The ASSERT has to leave the test when no
  // CR LF is found, since npos + 2 would wrap round to 1 and the loop would never end.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // One line for the last week, three for the factor tables and 28 for the teams, so the line of
  // team t is lines[t + 3].
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], " 0 ");
  EXPECT_EQ(lines[1].substr(0, 16), "  7,  3, -3, 13,");  // 7.4, 2.5 and -2.5 rounded away from zero
  // 28 fields of three places and 27 commas between them make 111 characters, with no comma at the
  // end of the line.
  EXPECT_EQ(lines[1].size(), 28u * 3 + 27);
  // Home factors are t % 9 - 4, so teams 1 to 3 give -3, -2 and -1. The visitor factors on the
  // next line are -(t % 5).
  EXPECT_EQ(lines[2].substr(0, 12), " -3, -2, -1,");
  EXPECT_EQ(lines[3].substr(0, 12), " -1, -2, -3,");
  // Points are not padded to a width as factors are: a positive number has a blank in the place of
  // its sign and another blank after it. In the line of team 3 the minus of -3 takes the place of
  // the first blank.
  EXPECT_EQ(lines[4].substr(0, 22), "DALLAS, 10 , 13 , 16 ,");
  EXPECT_EQ(lines[6], "TEAM3, 24 ,-3 , 30 , 33 , 36 , 39 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ");
  EXPECT_NE(lines[7].find(", 10.5 ,"), std::string::npos);
  // Team 5 has half a point in week 21, the last item of its line. It is written without a zero
  // before the decimal point.
  EXPECT_EQ(lines[8].substr(lines[8].size() - 5), ", .5 ");
  EXPECT_NE(lines[9].find(", 1E+08 ,"), std::string::npos);
}

TEST(SeasonFileWriter, FactorsTooWideForThreePlacesAreWrittenWhole) {
  // The ratings sit on both sides of the limit: 999.4 rounds to 999 and fits, 999.5 rounds to 1000
  // and needs four places. Below zero the sign takes a place, so -99.4 fits as -99 and -99.5
  // becomes -100.
  Season season = busy_season();
  season.rating[1] = 999.4f;
  season.rating[2] = 999.5f;
  season.rating[3] = -99.4f;
  season.rating[4] = -99.5f;
  season.rating[5] = 12345.6f;
  std::vector<std::string> items = da1_items(season);
  EXPECT_EQ(joined(items, 1, 6, ","), "999,1000,-99,-100,12346");
  // Reading back shows that the commas still part the wider fields, so no digit moves into a
  // neighbouring team's rating.
  Season back = read_back(da1_text(season, "1992.da1"));
  EXPECT_EQ(back.rating[2], 1000);
  EXPECT_EQ(back.rating[4], -100);
  EXPECT_EQ(back.rating[3], -99);
  EXPECT_EQ(back.rating[5], 12346);
}

TEST(SeasonFileRoundTrip, ReadsBackWhatWasSavedWithFactorsRounded) {
  TempFolder folder;
  Season season = busy_season();
  ScheduleTexts texts;
  // The .da2 file has to be put in the folder by hand, because save_season writes the .da1 file
  // alone while load_season needs both.
  write_file(da2_path(folder.path(), "1992"), da2_text(season, texts, "1992.da2"));
  save_season(season, folder.path());
  Season back = load_season(folder.path());

  // Ratings and factors lose their fractions in the file while points keep theirs, so the wanted
  // season is a copy with just those three tables rounded. The original stays as it was for the
  // schedule and label checks.
  Season want = season;
  for (int t = 1; t <= kTeams; ++t) {
    for (TeamTable* table : {&want.rating, &want.home_factor, &want.visitor_factor}) {
      (*table)[t] = static_cast<float>(round_half_away((*table)[t]));
    }
  }
  expect_same_da1_values(back, want);
  EXPECT_EQ(back.rating[1], 7);
  EXPECT_EQ(back.points[3][2], -3);
  EXPECT_EQ(back.points[4][5], 10.5f);
  EXPECT_EQ(back.schedule, season.schedule);
  EXPECT_EQ(back.week_label, season.week_label);
  // Saving what was loaded changes nothing.
  std::string saved = file_bytes(da1_path(folder.path(), "1992"));
  // This holds because the loaded factors are already whole: 7.4 was saved and loaded as 7, and
  // rounding 7 again gives 7.
  save_season(back, folder.path());
  EXPECT_EQ(file_bytes(da1_path(folder.path(), "1992")), saved);
}

TEST(SeasonFileRoundTrip, AwkwardNamesAreQuotedAndReadBack) {
  Season season = busy_season();
  // Each pair is a name and the text expected for it, with the comma that follows. A comma inside,
  // a leading blank or an empty name calls for quotes; a leading digit, a quote in the middle or
  // trailing blanks do not.
  const std::pair<std::string, std::string> names[] = {
      {"ST. LOUIS, MO", "\"ST. LOUIS, MO\","},
      {"  INDENTED", "\"  INDENTED\","},
      {"", "\"\","},
      {"49ERS", "49ERS,"},
      {"O\"NEIL", "O\"NEIL,"},  // a quote inside needs none around it
      {"TRAILING  ", "TRAILING  ,"},
  };
  // The array counts from 0 and the teams from 1.
  for (int t = 1; t <= 6; ++t) season.team_name[t] = names[t - 1].first;
  std::string text = da1_text(season, "1992.da1");
  // The line feed pins the name to the start of its line, so a match inside another name does not
  // count. The blank after the comma is the sign place of the week 1 points, which are not
  // negative for teams 1 to 6.
  for (const auto& [name, written] : names) EXPECT_NE(text.find("\n" + written + " "), std::string::npos) << written;
  EXPECT_EQ(da1_text(busy_season(), "1992.da1").find('"'), std::string::npos) << "ordinary names stay unquoted";
  Season back = read_back(text);
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_EQ(back.team_name[t], season.team_name[t]) << t;
    // The points are compared as well because a name read wrongly, say split at its comma, would
    // shift the items after it.
    EXPECT_EQ(back.points[t], season.points[t]) << t;
  }
}

TEST(SeasonFileWriter, ANameThatCannotReadBackIsRefused) {
  Season season = busy_season();
  // Needing quotes and holding one: no file could read it back as one item.
  for (const char* name : {"\"QUOTED", "A,\"B", " \"C\""}) {
    season.team_name[7] = name;
    try {
      da1_text(season, "1992.da1");
      // Reached only when the writer accepts the name. Without it a missing exception would let
      // the test pass unnoticed.
      ADD_FAILURE() << name;
    } catch (const FatalError& error) {
      // The first 65 characters stop inside the word "written", before the part of the message
      // that may differ with the name.
      EXPECT_EQ(std::string(error.what()).substr(0, 65),
                "1992.da1: the name of team 7 holds a double quote and cannot be w");
      EXPECT_EQ(error.kind(), FatalError::Kind::BadContent);
      EXPECT_EQ(error.file(), "1992.da1");
    }
  }
}

TEST(SeasonFileWriter, ATextLongerThanTheReaderKeepsIsRefused) {
  // The reader keeps 255 characters of a text: that long reads back, one more would be cut.
  Season season = busy_season();
  season.team_name[3] = std::string(255, 'N');
  season.week_label[2] = std::string(255, 'W');
  EXPECT_EQ(read_back(da1_text(season, "1992.da1")).team_name[3], season.team_name[3]);
  Season labels;
  read_da2(labels, da2_text(season, ScheduleTexts{}, "1992.da2"), "1992.da2");
  EXPECT_EQ(labels.week_label[2], season.week_label[2]);

  // Both texts are now 256 characters long. The name goes into the .da1 file and the label into
  // the .da2 file, so each writer meets its own overlong text.
  season.team_name[3] += "N";
  season.week_label[2] += "W";
  ScheduleTexts texts;
  texts.full_name[5] = std::string(300, 'F');
  struct Case {
    // The functions hold season and texts by reference and run in the loop below, so they see the
    // values of that moment and not those at the time the table is built.
    std::function<void()> write;
    std::string message;
  };
  // The messages show the first 40 characters of an overlong text followed by an ellipsis, while a
  // short text is shown whole. The order of the cases matters, because one of them changes the
  // shared season.
  const Case cases[] = {
      {[&] { da1_text(season, "1992.da1"); },
       "1992.da1: the name of team 3 is longer than 255 characters and cannot be written: \"" + std::string(40, 'N') + "…\""},
      {[&] { da2_text(season, ScheduleTexts{}, "1992.da2"); },
       "1992.da2: the label of week 2 is longer than 255 characters and cannot be written: \"" + std::string(40, 'W') + "…\""},
      {[&] {
         // Shortens the label for this case and for those after it. With the overlong label still
         // in place, the writer would refuse that before it came to the text under test.
         season.week_label[2] = "SEP 13";
         da2_text(season, texts, "1992.da2");
       },
       "1992.da2: the full name of team 5 is longer than 255 characters and cannot be written: \"" + std::string(40, 'F') + "…\""},
      {[&] {
         ScheduleTexts quoted;
         // A name that begins with a quote would have to be quoted itself, so it is refused,
         // unlike O"NEIL in the names test.
         quoted.abbreviation[4] = "\"NY\"";
         da2_text(season, quoted, "1992.da2");
       },
       "1992.da2: the abbreviation of team 4 holds a double quote and cannot be written: \"\"NY\"\""},
      {[&] {
         ScheduleTexts titled;
         titled.title = std::string(256, 'T');
         da2_text(season, titled, "1992.da2");
       },
       "1992.da2: the title is longer than 255 characters and cannot be written: \"" + std::string(40, 'T') + "…\""},
  };
  for (const Case& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << c.message;
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.kind(), FatalError::Kind::BadContent);
    }
  }
}

// Ways of laying out the same items, all of which must read as the writer's layout.
struct Layout {
  const char* name;
  // Takes the items as da1_items splits them, padding included, and returns a complete .da1 text.
  std::function<std::string(const std::vector<std::string>&)> text;
};


TEST(SeasonFileReader, AcceptsTheItemsSpreadOverLinesInAnyWay) {
  Season season = busy_season();
  // The items come from written text and so carry whole factors. The wanted season is rounded to
  // match before any layout is compared.
  for (int t = 1; t <= kTeams; ++t) {
    for (TeamTable* table : {&season.rating, &season.home_factor, &season.visitor_factor}) {
      (*table)[t] = static_cast<float>(round_half_away((*table)[t]));
    }
  }
  const Layout layouts[] = {
      {"each item on its own line", [](auto& items) { return joined(items, 0, items.size(), "\r\n") + "\r\n"; }},
      {"line feeds only", [](auto& items) { return joined(items, 0, items.size(), "\n"); }},
      {"carriage returns only", [](auto& items) { return joined(items, 0, items.size(), "\r"); }},
      {"ratings split over lines",
       [](auto& items) {
         // Splits the ratings after team 9. The first break stands in for a comma, while the
         // second follows a comma, and the two together must count as one separator and not leave
         // an empty item between them.
         return items[0] + "\r\n" + joined(items, 1, 10, ",") + "\r\n" + joined(items, 10, 29, ",") + ",\r\n" +
                joined(items, 29, items.size(), ",");
       }},
      {"numbers separated by blanks",
       [](auto& items) {
         // Blanks can part numbers but not end a name, since a name such as NY GIANTS holds one.
         // Each name is therefore followed by a comma, and its 21 points, items 86 + t * 22 up to
         // but not including 107 + t * 22, are parted by blanks.
         std::string out = joined(items, 0, 85, " ");
         for (int t = 0; t < kTeams; ++t) out += "\r\n" + items[85 + t * 22] + "," + joined(items, 86 + t * 22, 107 + t * 22, " ");
         return out;
       }},
      {"blank lines, and blanks before items and after numbers",
       [](auto& items) {
         std::string out = "\r\n\r\n";
         for (size_t i = 0; i < items.size(); ++i) {
           // Names stand at 85, 107, 129 and so on. The test i >= 85 must come first, because i -
           // 85 is unsigned and would wrap for smaller values.
           bool name = i >= 85 && (i - 85) % 22 == 0;
           // A name gets its comma directly, since blanks after an unquoted name would be read as
           // part of it. Numbers may be followed by blanks, a comma and empty lines.
           out += "   " + items[i] + (name ? "," : "   ,\r\n\r\n");
         }
         return out;
       }},
      {"everything on one line", [](auto& items) { return joined(items, 0, items.size(), ","); }},
      {"names quoted", [](auto& items) {
         std::string out = joined(items, 0, 85, ",");
         // A blank is put between the closing quote and the comma to show that it belongs neither
         // to the name nor to the next item.
         for (int t = 0; t < kTeams; ++t) out += ",\"" + items[85 + t * 22] + "\" ," + joined(items, 86 + t * 22, 107 + t * 22, ",");
         return out;
       }},
  };
  std::vector<std::string> items = da1_items(season);
  // 1 + 3 * 28 + 28 * 22 = 701. The layouts index by fixed positions, so the test stops here if
  // the count is off.
  ASSERT_EQ(items.size(), 701u);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    expect_same_da1_values(read_back(layout.text(items)), season);
  }
}

TEST(SeasonFileReader, ReadsNumbersInEveryDecimalForm) {
  // D works as an exponent letter like E. A number too small for single precision, such as 1E-50,
  // reads as 0, whereas one too large is refused, as the 1E39 case among the refusals shows.
  const std::pair<const char*, float> numbers[] = {
      {"7", 7}, {"+7", 7}, {"-7", -7}, {"7.", 7}, {".5", 0.5f}, {"-.5", -0.5f}, {"1.5E1", 15},
      {"15e-1", 1.5f}, {"1D2", 100}, {"0.1", 0.1f}, {"3.4E38", 3.4e38f}, {"1E-50", 0}};
  std::vector<std::string> items = da1_items(busy_season());
  for (auto [text, value] : numbers) {
    SCOPED_TRACE(text);
    // Item 1 is the rating of team 1. The same list serves all the numbers, as each overwrites the
    // one before.
    items[1] = text;
    EXPECT_EQ(read_back(joined(items, 0, items.size(), ",")).rating[1], value);
  }
}

TEST(SeasonFileReader, NamesLoseLeadingBlanksAndKeepQuotedCommas) {
  std::vector<std::string> items = da1_items(busy_season());
  // Teams are 22 items apart, so 85, 107 and 129 are the names of teams 1, 2 and 3. Leading blanks
  // are dropped from a bare name and kept inside quotes.
  items[85] = "    DALLAS";
  items[85 + 22] = "\"NY, GIANTS\"";
  items[85 + 44] = "\"  PHILA\"";
  Season back = read_back(joined(items, 0, items.size(), ","));
  EXPECT_EQ(back.team_name[1], "DALLAS");
  EXPECT_EQ(back.team_name[2], "NY, GIANTS");
  EXPECT_EQ(back.team_name[3], "  PHILA");
  // The reader cuts an overlong name to 255 characters without complaint, while the writer refuses
  // to produce one.
  items[85] = std::string(300, 'X');
  EXPECT_EQ(read_back(joined(items, 0, items.size(), ",")).team_name[1], std::string(255, 'X'));
}

TEST(SeasonFileReader, ReadsWeekLabelsAndSchedule) {
  Season season = round_robin_season();
  // The commas in this label and in the title below must not split them, or the schedule after
  // them would be read from the wrong items.
  season.week_label[3] = "SEP 20, 1992";
  ScheduleTexts texts;
  texts.title = "THE, TITLE";
  texts.full_name[1] = "Dallas Cowboys";
  texts.abbreviation[1] = "DAL";
  std::string text = da2_text(season, texts, "1992.da2");
  EXPECT_EQ(text.substr(0, 3), "W1,");
  Season back;
  read_da2(back, text, "1992.da2");
  EXPECT_EQ(back.week_label, season.week_label);
  EXPECT_EQ(back.schedule, season.schedule);
  EXPECT_EQ(back.schedule[0], season.schedule[0]);
}

// A file that must not load, and what the message says.
struct Refusal {
  const char* name;
  // Damages a list of good items in place. The test passes a new copy each time, so the cases do
  // not affect one another.
  std::function<void(std::vector<std::string>&)> change;
  std::string message;
};

// Returns the message of the refusal, or "loaded" when the text was accepted, which matches no
// expected message. Kind and file name are checked here so that the tables need to hold only the
// text.
std::string refusal_of(const std::string& text, bool da2) {
  Season season;
  try {
    if (da2) read_da2(season, text, "1992.da2");
    else read_da1(season, text, "1992.da1");
  } catch (const FatalError& error) {
    EXPECT_EQ(error.kind(), FatalError::Kind::BadContent) << error.what();
    EXPECT_EQ(error.file(), da2 ? "1992.da2" : "1992.da1") << error.what();
    return error.what();
  }
  return "loaded";
}

TEST(SeasonFileReader, RefusesBrokenFirstFilesNamingTheItem) {
  // Messages count items from 1 and the list from 0. The rating of team t is at index t, its home
  // factor at 28 + t and its visitor factor at 56 + t, so items[40] is the home factor of team 12
  // and is reported as item 41.
  const Refusal refusals[] = {
      {"ends in the ratings", [](auto& items) { items.resize(12); },
       "1992.da1: Input past end of file reading item 13 (the rating of team 12)"},
      {"ends in the last team's points", [](auto& items) { items.resize(700); },
       "1992.da1: Input past end of file reading item 701 (the points of team 28 in week 21)"},
      {"empty", [](auto& items) { items.clear(); },
       "1992.da1: Input past end of file reading item 1 (the last week with results)"},
      {"a word for a rating", [](auto& items) { items[12] = "TWELVE"; },
       "1992.da1: item 13 (the rating of team 12) is not a number: \"TWELVE\""},
      {"a number with junk", [](auto& items) { items[40] = "4x"; },
       "1992.da1: item 41 (the home factor of team 12) is not a number: \"4x\""},
      {"an empty number", [](auto& items) { items[60] = ""; },
       "1992.da1: item 61 (the visitor factor of team 4) is not a number: \"\""},
      {"a number beyond single precision", [](auto& items) { items[87] = "1E39"; },
       "1992.da1: item 88 (the points of team 1 in week 2) is too large a number: \"1E39\""},
      {"last week 22", [](auto& items) { items[0] = "22"; },
       "1992.da1: item 1 (the last week with results) must be a whole number 0 to 21, not 22"},
      {"last week -1", [](auto& items) { items[0] = "-1"; },
       "1992.da1: item 1 (the last week with results) must be a whole number 0 to 21, not -1"},
      {"last week 2.5", [](auto& items) { items[0] = "2.5"; },
       "1992.da1: item 1 (the last week with results) must be a whole number 0 to 21, not 2.5"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    std::vector<std::string> items = da1_items(busy_season());
    refusal.change(items);
    EXPECT_EQ(refusal_of(joined(items, 0, items.size(), ","), false), refusal.message);
  }
}

TEST(SeasonFileReader, RefusesSchedulesThatDoNotHoldTogether) {
  // Items of the .da2 file: 21 labels, the title, then per team 2 texts and 21 entries.
  auto entry = [](int team, int week) { return static_cast<size_t>(22 + (team - 1) * 23 + 2 + week - 1); };
  Season season = round_robin_season();
  int host_week1 = 0;
  for (int t = 1; t <= kTeams; ++t) {
    // A positive entry is a home game against that team, and the visitor holds the host's number
    // with a minus. The first host of week 1 and its visitor serve the cases of pairs that
    // disagree.
    if (season.schedule[t][1] > 0) {
      host_week1 = t;
      break;
    }
  }
  int visitor = static_cast<int>(season.schedule[host_week1][1]);
  // The + 1 turns the index into the number used in messages: entry(1, 1) is 22 + 0 + 2 + 0 = 24,
  // which is item 25. In the cases of a disagreeing pair the visitor's entry is changed, yet the
  // host's item is the one named.
  const std::string host_item = std::to_string(entry(host_week1, 1) + 1);
  const Refusal refusals[] = {
      {"team 29", [&](auto& items) { items[entry(3, 4)] = "29"; },
       "1992.da2: item " + std::to_string(entry(3, 4) + 1) + " (the schedule of team 3 in week 4) must be a whole team number -28 to 28, not 29"},
      {"half a team", [&](auto& items) { items[entry(3, 4)] = "2.5"; },
       "1992.da2: item " + std::to_string(entry(3, 4) + 1) + " (the schedule of team 3 in week 4) must be a whole team number -28 to 28, not 2.5"},
      {"both at home", [&](auto& items) { items[entry(visitor, 1)] = std::to_string(host_week1); },
       "1992.da2: item " + host_item + " (the schedule of team " + std::to_string(host_week1) + " in week 1) is " +
           std::to_string(visitor) + ", but team " + std::to_string(visitor) + " holds " + std::to_string(host_week1) +
           " in that week instead of -" + std::to_string(host_week1)},
      {"the opponent has no game", [&](auto& items) { items[entry(visitor, 1)] = "0"; },
       "1992.da2: item " + host_item + " (the schedule of team " + std::to_string(host_week1) + " in week 1) is " +
           std::to_string(visitor) + ", but team " + std::to_string(visitor) + " holds 0 in that week instead of -" +
           std::to_string(host_week1)},
      {"a team plays itself", [&](auto& items) { items[entry(5, 2)] = "-5"; },
       "1992.da2: item " + std::to_string(entry(5, 2) + 1) + " (the schedule of team 5 in week 2) has the team play itself"},
      {"ends in the schedule", [&](auto& items) { items.resize(entry(28, 21)); },
       "1992.da2: Input past end of file reading item 666 (the schedule of team 28 in week 21)"},
      {"ends in the labels", [&](auto& items) { items.resize(4); },
       "1992.da2: Input past end of file reading item 5 (the label of week 5)"},
      {"ends before the title", [&](auto& items) { items.resize(21); },
       "1992.da2: Input past end of file reading item 22 (the title)"},
      {"ends before the first full name", [&](auto& items) { items.resize(22); },
       "1992.da2: Input past end of file reading item 23 (the full name of team 1)"},
      {"ends before an abbreviation", [&](auto& items) { items.resize(entry(2, 1) - 1); },
       "1992.da2: Input past end of file reading item 47 (the abbreviation of team 2)"},
      {"a word in the schedule", [&](auto& items) { items[entry(1, 1)] = "BYE"; },
       "1992.da2: item 25 (the schedule of team 1 in week 1) is not a number: \"BYE\""},
  };
  std::string text = da2_text(season, ScheduleTexts{}, "1992.da2");
  // Each carriage return becomes the comma that closes the last item of its line, and the line
  // feed is dropped below, so a line end counts as one separator.
  for (char& c : text) c = c == '\r' ? ',' : c;
  std::vector<std::string> all;
  std::string item;
  for (char c : text) {
    if (c == ',') {
      all.push_back(item);
      item.clear();
    } else if (c != '\n') {
      item += c;
    }
  }
  // 21 labels, the title and 28 teams of 23 items: 22 + 644 = 666.
  ASSERT_EQ(all.size(), 666u);
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    std::vector<std::string> items = all;
    refusal.change(items);
    EXPECT_EQ(refusal_of(joined(items, 0, items.size(), ","), true), refusal.message);
  }
}

// A whole file read against a league, and the message it is refused with.
struct LeagueRefusal {
  const char* name;
  std::string text;
  bool da2;
  League league;
  // The full message, beginning with the file name that the test builds from the league's year.
  std::string message;
};

// Replaces the first match. A missing match is reported as a failure and the text returned
// unchanged, because replace would throw at npos and end the whole test.
std::string with_replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SeasonFileReader, NamesTheLeagueOfAFileOfAnotherLeague) {
  const League of_1992 = league_of_1992();
  const League of_2010 = league_in(testing::season_facts(2010), "2010");
  const std::string da1_of_1992 = file_bytes(testing::shipped_data() / "1992.da1");
  const std::string da2_of_1992 = file_bytes(testing::shipped_data() / "1992.da2");
  const std::string da1_of_2010 = file_bytes(testing::season_facts(2010) / "2010.da1");
  const std::string da2_of_2010 = file_bytes(testing::season_facts(2010) / "2010.da2");
  // An empty text would fail further down with messages about missing items, so the test stops
  // here instead.
  ASSERT_NE(da1_of_1992, "");
  ASSERT_NE(da1_of_2010, "");
  // 32 teams of 11 weeks read as 28: the names fall where names are read, so only the
  // items beyond the league's are left to fail on.
  League of_11_weeks = of_1992;
  // Seven regular weeks give the 11 weeks named in the message. A team then has 12 items and four
  // more teams add 4 * 3 = 12 factors, so the names shift by exactly one team. Of the 481 items of
  // 32 teams, a reader of 28 takes 421 and leaves 60.
  of_11_weeks.regular_weeks = 7;
  Season wider = round_robin_season();
  wider.league = of_11_weeks;
  wider.league.teams = 32;
  const std::string other = "is a season file of another league ";
  // The first cases are sound files of another shape, where the message must give both leagues.
  // The later ones have the right shape but one fault, and must be reported by item: with the last
  // line gone, 1 + 84 + 27 * 22 = 679 items remain, so item 680 is missing.
  const LeagueRefusal refusals[] = {
      {"2010's first file in 1992", da1_of_2010, false, of_1992,
       "1992.da1: " + other + "(32 teams, 21 weeks), not of this season's (28 teams, 21 weeks)"},
      {"1992's first file in 2010", da1_of_1992, false, of_2010,
       "2010.da1: " + other + "(28 teams, 21 weeks), not of this season's (32 teams, 21 weeks)"},
      {"1978's first file in 1992", file_bytes(testing::season_facts(1978) / "1978.da1"), false, of_1992,
       "1992.da1: " + other + "(28 teams, 20 weeks), not of this season's (28 teams, 21 weeks)"},
      {"more items than the league has", da1_text(wider, "1992.da1"), false, of_11_weeks,
       "1992.da1: " + other + "(32 teams, 11 weeks), not of this season's (28 teams, 11 weeks)"},
      {"2010's second file in 1992", da2_of_2010, true, of_1992,
       "1992.da2: " + other + "(32 teams, 21 weeks), not of this season's (28 teams, 21 weeks)"},
      {"1992's second file in 2010", da2_of_1992, true, of_2010,
       "2010.da2: " + other + "(28 teams, 21 weeks), not of this season's (32 teams, 21 weeks)"},
      // Damaged files keep the message of their first bad item.
      {"a word for a rating", with_replaced(da1_of_1992, "\r\n 22,", "\r\n XX,"), false, of_1992,
       "1992.da1: item 2 (the rating of team 1) is not a number: \"XX\""},
      {"the last team's line missing", da1_of_1992.substr(0, da1_of_1992.rfind("SEATTLE")), false, of_1992,
       "1992.da1: Input past end of file reading item 680 (the name of team 28)"},
      {"a last week beyond the season's", with_replaced(da1_of_2010, " 0 \r\n", " 22 \r\n"), false, of_2010,
       "2010.da1: item 1 (the last week with results) must be a whole number 0 to 21, not 22"},
      {"a team beyond the league", with_replaced(da2_of_1992, "DAL, 5 ,", "DAL, 29 ,"), true, of_1992,
       "1992.da2: item 25 (the schedule of team 1 in week 1) must be a whole team number -28 to 28, not 29"},
  };
  for (const LeagueRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    Season season;
    // The league has to be set before reading, as the reader takes the expected numbers of teams
    // and weeks from it.
    season.league = refusal.league;
    const std::string name = refusal.league.year + (refusal.da2 ? ".da2" : ".da1");
    try {
      if (refusal.da2) read_da2(season, refusal.text, name);
      else read_da1(season, refusal.text, name);
      ADD_FAILURE() << "loaded";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.what(), refusal.message);
      EXPECT_EQ(error.kind(), FatalError::Kind::BadContent);
      EXPECT_EQ(error.file(), name);
    }
  }
}

TEST(SeasonFileLoading, NamesTheMissingFile) {
  TempFolder folder;
  Season season = round_robin_season();
  std::filesystem::path da1 = da1_path(folder.path(), "1992");
  std::filesystem::path da2 = da2_path(folder.path(), "1992");
  // The kind and file of the last failure, beside its message.
  FatalError::Kind kind{};
  std::filesystem::path file;
  // Tries to load the folder as it stands at each call. A successful load leaves kind and file at
  // their earlier values, so the last check looks at the message alone.
  auto message = [&] {
    try {
      load_season(folder.path());
    } catch (const FatalError& error) {
      kind = error.kind();
      file = error.file();
      return std::string(error.what());
    }
    return std::string("loaded");
  };
  EXPECT_EQ(message(), da1.string() + ": File not found");
  EXPECT_EQ(kind, FatalError::Kind::NotFound);
  EXPECT_EQ(file, da1);
  // Supplies the .da1 file and nothing more, so the next attempt gets past it and fails on the
  // .da2 file.
  save_season(season, folder.path());
  EXPECT_EQ(message(), da2.string() + ": File not found");
  EXPECT_EQ(kind, FatalError::Kind::NotFound);
  EXPECT_EQ(file, da2);
  // Two labels and then the end of the file, so the third label is the first item missing. Now the
  // file exists, and the kind changes from NotFound to BadContent.
  write_file(da2, "W1,W2\r\n");
  EXPECT_EQ(message(), da2.string() + ": Input past end of file reading item 3 (the label of week 3)");
  EXPECT_EQ(kind, FatalError::Kind::BadContent);
  EXPECT_EQ(file, da2);
  write_file(da2, da2_text(season, ScheduleTexts{}, "1992.da2"));
  EXPECT_EQ(message(), "loaded");
}

}  // namespace
}  // namespace tp

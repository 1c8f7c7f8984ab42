#pragma once
// The two season files: 1992.da1 (what changes) and 1992.da2 (what is fixed).
//
// Both are sequences of items separated by commas and line ends. A number ends at a
// blank, comma or line end; the blanks after it and one comma make one separator.
// A text in double quotes runs to the next double quote; any other text runs to the
// next comma or line end. 1992.da1 holds 701 items: the last week with results, 28
// ratings, 28 home factors, 28 visitor factors, then per team its name and points of
// weeks 1 to 21. 1992.da2 holds 666 items: 21 week labels, a title, then per team
// two texts (its full name and abbreviation) and its schedule of weeks 1 to 21.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/safe_save.h"
#include "season/season.h"

namespace tp {

// The season files of a year in a folder (1992 unless told otherwise).
std::filesystem::path da1_path(const std::filesystem::path& folder, std::string_view year);
std::filesystem::path da2_path(const std::filesystem::path& folder, std::string_view year);

// The year-named season files (YEAR.da1, YEAR.da2) a folder holds, by name.
std::vector<std::filesystem::path> season_files_in(const std::filesystem::path& folder);

// The league of the season of `year` in a folder: its league file, or 1992's shape
// without one. Throws FatalError naming the file when it is damaged or of another year.
League league_in(const std::filesystem::path& folder, const std::string& year);

// The year of the season in a folder: the one YEAR of its YEAR.da1 and YEAR.da2
// files, 1992 when there are none (so a missing file is named as 1992's). Throws
// FatalError when the folder holds the files of two seasons.
std::string season_year(const std::filesystem::path& folder);

// Reads both files of the folder into a season. Throws FatalError naming the file
// (and the item) when a file is missing, ends early or holds something unreadable.
Season load_season(const std::filesystem::path& folder);
// The same, with the texts of the schedule file that the program itself ignores.
struct ScheduleTexts;
Season load_season(const std::filesystem::path& folder, ScheduleTexts& texts);
// Rewrites the .da1 file. Throws FatalError naming the file when it cannot be
// written; the previous file is then left as it was.
void save_season(const Season& season, const std::filesystem::path& folder);
// The same through other file steps (tests make single steps fail).
void save_season(const Season& season, const std::filesystem::path& folder, FileSteps& steps);

// The readers over text already in memory; `name` is the file named in messages.
// read_da1 fills last_week, rating, home_factor, visitor_factor, team_name and points weeks 1-21;
// read_da2 fills week_label and schedule weeks 1-21 and checks that every game is
// recorded the same way by both of its teams; with `texts`, the title, full names
// and abbreviations go there. A file that does not read and is laid out, line for
// line, as the file of a league of other teams or weeks is refused as the season
// file of another league, naming both leagues' teams and weeks.
struct ScheduleTexts;
void read_da1(Season& season, std::string_view text, const std::string& name);
void read_da2(Season& season, std::string_view text, const std::string& name, ScheduleTexts* texts = nullptr);

// The .da1 file as it is written: 32 lines ended by CR LF. Throws FatalError
// naming `name` when a team name cannot be written so that it reads back (it needs
// quotes and holds one, or is longer than the 255 characters a text item keeps).
std::string da1_text(const Season& season, const std::string& name);

// The texts of the .da2 file that the program reads and ignores.
struct ScheduleTexts {
  std::string title;
  std::array<std::string, kMostTeams + 1> full_name{};
  std::array<std::string, kMostTeams + 1> abbreviation{};
};
// The .da2 file as the season tool writes it: the week labels on one line, the
// title on the next, then one line per team; CR LF line ends. Throws FatalError
// naming `name` when a text cannot be written so that it reads back, as da1_text.
std::string da2_text(const Season& season, const ScheduleTexts& texts, const std::string& name);

// A text as it is written into a season file so that it reads back as one item:
// as it is, or in double quotes when it is empty, holds a comma or line end or
// begins with a blank or a double quote. Nothing when it cannot be written at all (it would
// need quotes and holds a double quote).
std::optional<std::string> text_item(std::string_view text);

}  // namespace tp

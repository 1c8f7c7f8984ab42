#include <algorithm>
#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kLeftLabelCol = 28;
constexpr int kRightEntryCol = 42;
constexpr int kRightLabelCol = 54;
constexpr int kFirstRow = 6;
// The left column holds weeks 1 to 9, the right one the weeks after them.
constexpr int kLeftWeeks = 9;
// A longer left label reaches past column 41, into the right entry's place.
constexpr size_t kLeftLabelRoom = kRightEntryCol - kLeftLabelCol;
constexpr int kLabelRoomToEdge = kCols - kLeftLabelCol + 1;
constexpr std::string_view kDots = " ......  ";

// The column headings, the right one only over weeks after the ninth.
void headings(Screen& screen, bool right_column) {
  screen.print_at(4, 16, right_column ? "WEEK        WEEKEND      WEEK        WEEKEND" : "WEEK        WEEKEND");
  screen.print_at(5, 16, right_column ? "-------------------      -------------------" : "-------------------");
}

}  // namespace

void week_list(Ui& ui, const Season& season) {
  Screen& screen = ui.screen;
  const int weeks = season.league.regular_weeks;
  new_page(ui);
  headings(screen, weeks > kLeftWeeks);

  // A long left label sends its right entry, and the rows below, one row down. The
  // empty row under the list leaves room for one such move above the week prompt;
  // after that a long left label is cut at column 41 instead.
  bool row_to_spare = true;
  int row = kFirstRow;
  for (int week = 1; week <= std::min(weeks, kLeftWeeks); ++week) {
    const std::string& label = season.week_label[week];
    const int right_week = week + kLeftWeeks;
    bool has_right_entry = right_week <= weeks;
    bool moves_right_entry = has_right_entry && label.size() > kLeftLabelRoom && row_to_spare;
    size_t left_room = has_right_entry && !moves_right_entry ? kLeftLabelRoom : kLabelRoomToEdge;
    screen.print_at(row, 15,
                    "  " + plain_number(week) + " " + std::string(kDots) +
                        cut(label, static_cast<int>(left_room)));
    if (has_right_entry) {
      if (moves_right_entry) {
        ++row;
        row_to_spare = false;
      }
      screen.print_at(row, kRightEntryCol,
                      print_using("##", {right_week}) + " " + std::string(kDots) +
                          cut(season.week_label[right_week], kCols - kRightLabelCol + 1));
    }
    ++row;
  }
  // One empty row under the list; a shorter season's list still leaves the prompt
  // its place below the ninth row.
  screen.locate(std::max(row, kFirstRow + kLeftWeeks) + 1, 1);
}

}  // namespace tp

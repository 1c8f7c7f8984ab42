#include <string>

#include "season/numbers.h"
#include "shell/house_style.h"
#include "views/views.h"

namespace tp {

namespace {

constexpr int kLeftLabelCol = 28;
constexpr int kRightEntryCol = 42;
constexpr int kRightLabelCol = 54;
// A longer left label reaches past column 41, into the right entry's place.
constexpr size_t kLeftLabelRoom = kRightEntryCol - kLeftLabelCol;
constexpr int kLabelRoomToEdge = kCols - kLeftLabelCol + 1;
constexpr std::string_view kDots = " ......  ";

}  // namespace

void week_list(Ui& ui, const Season& season) {
  Screen& screen = ui.screen;
  new_page(ui);
  screen.print_at(4, 16, "WEEK        WEEKEND      WEEK        WEEKEND");
  screen.print_at(5, 16, "-------------------      -------------------");

  // A long left label sends its right entry, and the rows below, one row down. The
  // empty row under the list leaves room for one such move above the week prompt;
  // after that a long left label is cut at column 41 instead.
  bool row_to_spare = true;
  int row = 6;
  for (int week = 1; week <= 9; ++week) {
    const std::string& label = season.WEEKLABEL[week];
    bool has_right_entry = week != 9;
    bool moves_right_entry = has_right_entry && label.size() > kLeftLabelRoom && row_to_spare;
    size_t left_room = has_right_entry && !moves_right_entry ? kLeftLabelRoom : kLabelRoomToEdge;
    screen.print_at(row, 15,
                    "  " + plain_number(static_cast<float>(week)) + " " + std::string(kDots) +
                        cut(label, static_cast<int>(left_room)));
    if (has_right_entry) {
      if (moves_right_entry) {
        ++row;
        row_to_spare = false;
      }
      screen.print_at(row, kRightEntryCol,
                      print_using("##", {static_cast<float>(week + 9)}) + " " + std::string(kDots) +
                          cut(season.WEEKLABEL[week + 9], kCols - kRightLabelCol + 1));
    }
    ++row;
  }
  screen.locate(row + 1, 1);  // one empty row under the list
}

}  // namespace tp

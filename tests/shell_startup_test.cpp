/*
 * Runs the title screen on a scripted keyboard and checks what it draws and which key ends it. The
 * harness's run returns false when the keys run out while the screen still waits, and true when
 * the screen returns. The first test uses that false to stop at the wait and inspect the finished
 * picture.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/games.h"

namespace tp {
namespace {

using testing::bg_at;
using testing::fg_at;
using testing::ScreenHarness;
using testing::trimmed_row;

const std::string kBar = testing::bar_row();

TEST(TitleScreen, BlueOnlyWhereItWritesAndBlackAround) {
  ScreenHarness title;
  EXPECT_FALSE(title.run(title_screen));  // waiting for the first key
  const Screen& shown = title.shown();
  EXPECT_EQ(trimmed_row(shown, 1), kBar);
  EXPECT_EQ(trimmed_row(shown, 2), "");
  EXPECT_EQ(trimmed_row(shown, 3), std::string(27, ' ') + "T A L L Y P I C K  1.0");
  EXPECT_EQ(trimmed_row(shown, 22), kBar);
  EXPECT_EQ(trimmed_row(shown, 23), "");
  EXPECT_EQ(trimmed_row(shown, 24), std::string(24, ' ') + " PRESS ANY KEY TO CONTINUE...");
  for (int row : {4, 10, 21, 25}) EXPECT_EQ(trimmed_row(shown, row), "") << row;

  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      // The spans include blanks inside the text: row 24 starts at column 25 with a space and its
      // 29 characters end at 53. The bars stop at 79, so column 80 stays black.
      bool written = (row == 1 && col <= 79) || (row == 3 && col >= 28 && col <= 49) ||
                     (row == 22 && col <= 79) || (row == 24 && col >= 25 && col <= 53);
      ASSERT_EQ(bg_at(shown, row, col), written ? kBlue : kBlack) << row << "," << col;
      ASSERT_EQ(fg_at(shown, row, col), written ? kBrightWhite : kLightGrey) << row << "," << col;
    }
  }
  EXPECT_EQ(shown.border(), kCyan);
}

TEST(TitleScreen, AKeyPressedWhileDrawingIsThrownAwayAndTheNextEndsIt) {
  ScreenHarness early_only;
  early_only.keys.early("x");
  EXPECT_FALSE(early_only.run(title_screen));

  ScreenHarness early_then_key;
  early_then_key.keys.early("x").key("y");
  EXPECT_TRUE(early_then_key.run(title_screen));
}

}  // namespace
}  // namespace tp

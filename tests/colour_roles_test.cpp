// The screens' colours by role: each role's colours as the screens have always shown
// them, and the look without colours of cells in colours no role has.
#include "console/colour_roles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "console/screen.h"

namespace tp {
namespace {

TEST(ColourRoles, EachRoleInItsColoursAndItsLookWithoutColours) {
  struct Case {
    Role role;
    int fg, bg;
    MonoLook mono;
  };
  const Case cases[] = {
      {Role::Console, 7, 0, {}},
      {Role::Normal, 15, 1, {}},
      {Role::Hint, 14, 1, {.bold = true}},
      {Role::Warning, 12, 1, {.bold = true}},
      {Role::MenuStatus, 9, 1, {}},
      {Role::AltELine, 2, 1, {}},
      {Role::Highlight, 15, 2, {.reverse = true}},
      {Role::Banner, 15, 2, {.reverse = true}},
      {Role::Hidden, 0, 0, {.blank = true}},
  };
  ASSERT_EQ(std::size(cases), kRoleColours.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    Screen screen;
    screen.set_role(c.role);
    EXPECT_EQ(attr_fg(screen.colour()), c.fg);
    EXPECT_EQ(attr_bg(screen.colour()), c.bg);
    EXPECT_EQ(mono_look(screen.colour()), c.mono);
    // Cleared in a role, the screen is in its colours.
    screen.clear();
    EXPECT_EQ(screen.at(kRows, kCols).attr, screen.colour());
  }
  // A screen starts in the console's own colours.
  EXPECT_EQ(Screen().colour(), role_attr(Role::Console));
}

// The stored score form's own cells have no role: reverse on a background other than
// blue or black, bold in yellow, light red or red, blank in the background's colour.
TEST(ColourRoles, ColoursNoRoleHasFollowTheRuleForRawAttributes) {
  struct Case {
    int fg, bg;
    MonoLook mono;
  };
  const Case cases[] = {
      {kLightCyan, kBlue, {}},  // the score form's frame
      {kLightGrey, kBlue, {}},
      {kBrightWhite, kBlack, {}},
      {kYellow, kBlack, {.bold = true}},
      {kRed, kBlue, {.bold = true}},
      {kLightRed, kBlack, {.bold = true}},
      {kBrightWhite, kCyan, {.reverse = true}},
      {kBlack, kLightGrey, {.reverse = true}},
      {kYellow, kRed, {.reverse = true, .bold = true}},
      {kBlue, kBlue, {.blank = true}},
      {kGreen, kGreen, {.reverse = true, .blank = true}},
      {kRed, kRed, {.reverse = true, .bold = true, .blank = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    const uint8_t attr = make_attr(c.fg, c.bg);
    EXPECT_FALSE(role_of(attr).has_value());
    EXPECT_EQ(mono_look(attr), c.mono);
  }
}

}  // namespace
}  // namespace tp

#pragma once
// The screens' colours by what they are for, in one table: each role's foreground
// and background, and its look on a terminal without colours. The screens ask for a
// role (Screen::set_role), never for colour numbers; the terminal's frame writer
// draws a cell without colours in the look of the role whose colours it has.
#include <array>
#include <cstdint>
#include <optional>

#include "console/pc_colours.h"

namespace tp {

enum class Role : uint8_t {
  Console,     // the colours a console starts in: the title screen keeps them around its text
  Normal,      // all text, the bars and the titles; every shared routine leaves it set
  Hint,        // the main menu's key help and "F1 for HELP"
  Warning,     // refusals and flashed notices
  MenuStatus,  // the main menu's status line
  AltELine,    // the main menu's Alt-E line
  Highlight,   // the main menu's highlighted item
  Banner,      // the help screen's banners
  Hidden,      // the score form's boxes a week does not need: nothing shows in them
};

// How a cell looks on a terminal without colours, in the terminal's own colours.
struct MonoLook {
  bool reverse = false;
  bool bold = false;
  bool blank = false;  // the character is not shown, as it is not in its own background's colour
  bool operator==(const MonoLook&) const = default;
};

struct RoleColours {
  Role role;
  Colour fg;
  Colour bg;
  MonoLook mono;
  constexpr uint8_t attr() const { return make_attr(fg, bg); }
};

// Without colours, what stands out in colour stands out still: the bar and the
// banners in reverse, hints and warnings in bold.
inline constexpr std::array<RoleColours, 9> kRoleColours = {{
    {Role::Console, kLightGrey, kBlack, {}},
    {Role::Normal, kBrightWhite, kBlue, {}},
    {Role::Hint, kYellow, kBlue, {.bold = true}},
    {Role::Warning, kLightRed, kBlue, {.bold = true}},
    {Role::MenuStatus, kLightBlue, kBlue, {}},
    {Role::AltELine, kGreen, kBlue, {}},
    {Role::Highlight, kBrightWhite, kGreen, {.reverse = true}},
    {Role::Banner, kBrightWhite, kGreen, {.reverse = true}},
    {Role::Hidden, kBlack, kBlack, {.blank = true}},
}};

constexpr const RoleColours& role_colours(Role role) { return kRoleColours[static_cast<size_t>(role)]; }
constexpr uint8_t role_attr(Role role) { return role_colours(role).attr(); }

// The role drawn in attribute `attr`, or nothing for colours no role has.
constexpr std::optional<Role> role_of(uint8_t attr) {
  for (const RoleColours& entry : kRoleColours) {
    if (entry.attr() == attr) return entry.role;
  }
  return std::nullopt;
}

namespace colour_roles_checks {
constexpr bool in_order() {
  for (size_t i = 0; i < kRoleColours.size(); ++i) {
    if (static_cast<size_t>(kRoleColours[i].role) != i) return false;
  }
  return true;
}
// A cell is known by its attribute alone, so roles drawn in the same colours (the bar
// and the banners) must look alike without colours too.
constexpr bool alike_in_the_same_colours() {
  for (const RoleColours& a : kRoleColours) {
    for (const RoleColours& b : kRoleColours) {
      if (a.attr() == b.attr() && !(a.mono == b.mono)) return false;
    }
  }
  return true;
}
}  // namespace colour_roles_checks
static_assert(colour_roles_checks::in_order(), "the table lists the roles in their order");
static_assert(colour_roles_checks::alike_in_the_same_colours(), "roles in the same colours look alike without colours");

// The look without colours of a cell in colours no role has: the stored score form's
// own cells. A background other than blue or black is reverse, a yellow, light red or
// red foreground bold, and a foreground in its background's colour is blank.
constexpr MonoLook raw_mono_look(uint8_t attr) {
  const int fg = attr_fg(attr);
  const int bg = attr_bg(attr);
  return {.reverse = bg != kBlue && bg != kBlack,
          .bold = fg == kYellow || fg == kLightRed || fg == kRed,
          .blank = fg == bg};
}

// The look without colours of a cell in attribute `attr`: its role's, or for colours
// no role has, the rule above.
constexpr MonoLook mono_look(uint8_t attr) {
  if (std::optional<Role> role = role_of(attr)) return role_colours(*role).mono;
  return raw_mono_look(attr);
}

}  // namespace tp

// Which colours the program sends: the user's words, what the terminal says of
// itself, and the PC's colours in the 256-colour palette.
#include "console/terminal/colours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/screen.h"

namespace tp {
namespace {

using Setting = ColourSetting;
using Mode = ColourMode;

TEST(Colours, TheOptionsWordElseTheVariablesElseAutomatic) {
  struct Case {
    std::optional<std::string_view> option, variable;
    Setting setting;
    std::string error;  // a part of the message; empty: none
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, Setting::Automatic, ""},
      {"exact", std::nullopt, Setting::Exact, ""},
      {"terminal", std::nullopt, Setting::Terminal, ""},
      {"mono", std::nullopt, Setting::Mono, ""},
      {std::nullopt, "exact", Setting::Exact, ""},
      {std::nullopt, "terminal", Setting::Terminal, ""},
      {std::nullopt, "mono", Setting::Mono, ""},
      // Set but empty counts as not set, as NO_COLOR's does.
      {std::nullopt, "", Setting::Automatic, ""},
      // The option wins, and the variable is then not read at all.
      {"mono", "exact", Setting::Mono, ""},
      {"terminal", "bogus", Setting::Terminal, ""},
      {"bogus", std::nullopt, Setting::Automatic, "--colours takes exact, terminal or mono, not 'bogus'"},
      {"", "mono", Setting::Automatic, "--colours takes exact, terminal or mono, not ''"},
      {"Exact", std::nullopt, Setting::Automatic, "not 'Exact'"},
      {"colour", std::nullopt, Setting::Automatic, "not 'colour'"},
      {std::nullopt, "bogus", Setting::Automatic, "TALLYPICK_COLOURS takes exact, terminal or mono, not 'bogus'"},
      {std::nullopt, "exact ", Setting::Automatic, "TALLYPICK_COLOURS takes"},
  };
  for (const Case& c : cases) {
    std::string label = std::string(c.option.value_or("(none)")) + " / " + std::string(c.variable.value_or("(none)"));
    UserColourSetting got = user_colour_setting(c.option, c.variable);
    EXPECT_EQ(got.setting, c.setting) << label;
    if (c.error.empty()) {
      EXPECT_EQ(got.error, "") << label;
    } else {
      EXPECT_NE(got.error.find(c.error), std::string::npos) << label << ": " << got.error;
    }
  }
}

TEST(Colours, TheSettingAndTheTerminalChooseHowColoursAreSent) {
  constexpr int kDirect = 1 << 24;  // colors of a direct-colour description
  struct Case {
    Setting setting;
    ColourFacts facts;
    Mode mode;
  };
  const Case cases[] = {
      // Automatic: the description's colour count.
      {Setting::Automatic, {0, false, "", false}, Mode::Mono},
      {Setting::Automatic, {8, false, "", false}, Mode::Eight},
      {Setting::Automatic, {16, false, "", false}, Mode::Sixteen},
      {Setting::Automatic, {88, false, "", false}, Mode::Sixteen},
      {Setting::Automatic, {256, false, "", false}, Mode::Palette256},
      {Setting::Automatic, {kDirect, true, "", false}, Mode::TrueColour},
      // 24-bit where the description or COLORTERM says so, COLORTERM only from 256 colours on.
      {Setting::Automatic, {256, true, "", false}, Mode::TrueColour},
      {Setting::Automatic, {256, false, "truecolor", false}, Mode::TrueColour},
      {Setting::Automatic, {256, false, "24bit", false}, Mode::TrueColour},
      {Setting::Automatic, {256, false, "yes", false}, Mode::Palette256},
      {Setting::Automatic, {256, false, "256color", false}, Mode::Palette256},
      {Setting::Automatic, {256, false, "TRUECOLOR", false}, Mode::Palette256},
      {Setting::Automatic, {88, false, "truecolor", false}, Mode::Sixteen},
      {Setting::Automatic, {16, false, "24bit", false}, Mode::Sixteen},
      {Setting::Automatic, {8, false, "truecolor", false}, Mode::Eight},
      {Setting::Automatic, {0, false, "truecolor", false}, Mode::Mono},
      // NO_COLOR comes after the user's own setting, before the terminal's.
      {Setting::Automatic, {256, true, "truecolor", true}, Mode::Mono},
      {Setting::Automatic, {16, false, "", true}, Mode::Mono},
      {Setting::Exact, {256, false, "", true}, Mode::Palette256},
      {Setting::Terminal, {256, false, "", true}, Mode::Sixteen},
      // Exact: 256-colour or 24-bit whatever the count, except with no colours at all.
      {Setting::Exact, {0, false, "", false}, Mode::Mono},
      {Setting::Exact, {0, true, "truecolor", false}, Mode::Mono},
      {Setting::Exact, {8, false, "", false}, Mode::Palette256},
      {Setting::Exact, {8, false, "truecolor", false}, Mode::Palette256},
      {Setting::Exact, {8, true, "", false}, Mode::TrueColour},
      {Setting::Exact, {16, false, "", false}, Mode::Palette256},
      {Setting::Exact, {88, false, "24bit", false}, Mode::Palette256},
      {Setting::Exact, {256, false, "", false}, Mode::Palette256},
      {Setting::Exact, {256, false, "24bit", false}, Mode::TrueColour},
      {Setting::Exact, {256, true, "", false}, Mode::TrueColour},
      // Terminal: the named colours on any colour terminal.
      {Setting::Terminal, {0, false, "", false}, Mode::Mono},
      {Setting::Terminal, {8, false, "", false}, Mode::Eight},
      {Setting::Terminal, {16, false, "", false}, Mode::Sixteen},
      {Setting::Terminal, {88, false, "", false}, Mode::Sixteen},
      {Setting::Terminal, {256, true, "truecolor", false}, Mode::Sixteen},
      {Setting::Terminal, {kDirect, true, "truecolor", false}, Mode::Sixteen},
      // Mono: always.
      {Setting::Mono, {256, true, "truecolor", false}, Mode::Mono},
      {Setting::Mono, {8, false, "", false}, Mode::Mono},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colour_mode(c.setting, c.facts), c.mode)
        << "setting " << static_cast<int>(c.setting) << ", " << c.facts.colours << " colours, direct "
        << c.facts.direct_colour << ", COLORTERM '" << c.facts.colorterm << "', NO_COLOR " << c.facts.no_color;
  }
}

// The xterm 256-colour palette past its 16 named colours: a 6x6x6 cube and a grey ramp.
Rgb xterm_palette(int entry) {
  constexpr uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (entry >= 232) {
    auto grey = static_cast<uint8_t>(8 + 10 * (entry - 232));
    return {grey, grey, grey};
  }
  int cube = entry - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

int squared_distance(Rgb a, Rgb b) {
  auto d = [](int x, int y) { return (x - y) * (x - y); };
  return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

TEST(Colours, EachPcColourHasTheNearestEntryOfThe256Palette) {
  for (int colour = 0; colour < 16; ++colour) {
    int nearest = 16;
    for (int entry = 17; entry < 256; ++entry) {
      if (squared_distance(kPcRgb[colour], xterm_palette(entry)) <
          squared_distance(kPcRgb[colour], xterm_palette(nearest))) {
        nearest = entry;
      }
    }
    EXPECT_EQ(kPcPalette256[colour], nearest) << "PC colour " << colour;
    int best = squared_distance(kPcRgb[colour], xterm_palette(nearest));
    for (int entry = 16; entry < 256; ++entry) {
      if (entry != nearest) {
        EXPECT_GT(squared_distance(kPcRgb[colour], xterm_palette(entry)), best)
            << "PC colour " << colour << " is as near to entry " << entry;
      }
    }
  }
}

TEST(Colours, ExactSequencesAreTheStandardForms) {
  struct Case {
    Mode mode;
    int colour;
    bool background;
    std::string sequence;
  };
  const Case cases[] = {
      {Mode::Palette256, kBrightWhite, false, "\x1b[38;5;231m"},
      {Mode::Palette256, kBlue, true, "\x1b[48;5;19m"},
      {Mode::Palette256, kBlack, true, "\x1b[48;5;16m"},
      {Mode::Palette256, kBrown, false, "\x1b[38;5;130m"},
      {Mode::TrueColour, kBrown, false, "\x1b[38;2;170;85;0m"},
      {Mode::TrueColour, kLightBlue, false, "\x1b[38;2;85;85;255m"},
      {Mode::TrueColour, kBlue, true, "\x1b[48;2;0;0;170m"},
      {Mode::TrueColour, kBlack, true, "\x1b[48;2;0;0;0m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exact_colour_sequence(c.mode, c.colour, c.background), c.sequence) << c.colour;
  }
}

}  // namespace
}  // namespace tp

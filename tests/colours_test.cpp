// Which colours the program sends: the user's words, what the terminal says of
// itself, and the PC's colours in the 256-colour palette.
#include "console/terminal/colours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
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
  constexpr std::string_view kTmux = "/tmp/tmux-0/default,3794,0";  // TMUX and STY as they set them
  constexpr std::string_view kSty = "4101.pts-2.vm";
  struct Case {
    Setting setting;
    ColourFacts facts;
    Mode mode;
  };
  const Case cases[] = {
      // Automatic: the description's colour count.
      {Setting::Automatic, {.colours = 0}, Mode::Mono},
      {Setting::Automatic, {.colours = 8}, Mode::Eight},
      {Setting::Automatic, {.colours = 16}, Mode::Sixteen},
      {Setting::Automatic, {.colours = 88}, Mode::Sixteen},
      {Setting::Automatic, {.colours = 256}, Mode::Palette256},
      {Setting::Automatic, {.colours = kDirect, .direct_colour = true}, Mode::TrueColour},
      // 24-bit where the description or COLORTERM says so, COLORTERM only from 256 colours on.
      {Setting::Automatic, {.colours = 256, .direct_colour = true}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .colorterm = "24bit"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .colorterm = "yes"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "256color"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "TRUECOLOR"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 88, .colorterm = "truecolor"}, Mode::Sixteen},
      {Setting::Automatic, {.colours = 16, .colorterm = "24bit"}, Mode::Sixteen},
      {Setting::Automatic, {.colours = 8, .colorterm = "truecolor"}, Mode::Eight},
      {Setting::Automatic, {.colours = 0, .colorterm = "truecolor"}, Mode::Mono},
      // NO_COLOR comes after the user's own setting, before the terminal's.
      {Setting::Automatic, {.colours = 256, .direct_colour = true, .colorterm = "truecolor", .no_color = true},
       Mode::Mono},
      {Setting::Automatic, {.colours = 16, .no_color = true}, Mode::Mono},
      {Setting::Exact, {.colours = 256, .no_color = true}, Mode::Palette256},
      {Setting::Terminal, {.colours = 256, .no_color = true}, Mode::Sixteen},
      // Exact: 256-colour or 24-bit whatever the count, except with no colours at all.
      {Setting::Exact, {.colours = 0}, Mode::Mono},
      {Setting::Exact, {.colours = 0, .direct_colour = true, .colorterm = "truecolor"}, Mode::Mono},
      {Setting::Exact, {.colours = 8}, Mode::Palette256},
      {Setting::Exact, {.colours = 8, .colorterm = "truecolor"}, Mode::Palette256},
      {Setting::Exact, {.colours = 8, .direct_colour = true}, Mode::TrueColour},
      {Setting::Exact, {.colours = 16}, Mode::Palette256},
      {Setting::Exact, {.colours = 88, .colorterm = "24bit"}, Mode::Palette256},
      {Setting::Exact, {.colours = 256}, Mode::Palette256},
      {Setting::Exact, {.colours = 256, .colorterm = "24bit"}, Mode::TrueColour},
      {Setting::Exact, {.colours = 256, .direct_colour = true}, Mode::TrueColour},
      // Terminal: the named colours on any colour terminal.
      {Setting::Terminal, {.colours = 0}, Mode::Mono},
      {Setting::Terminal, {.colours = 8}, Mode::Eight},
      {Setting::Terminal, {.colours = 16}, Mode::Sixteen},
      {Setting::Terminal, {.colours = 88}, Mode::Sixteen},
      {Setting::Terminal, {.colours = 256, .direct_colour = true, .colorterm = "truecolor"}, Mode::Sixteen},
      {Setting::Terminal, {.colours = kDirect, .direct_colour = true, .colorterm = "truecolor"}, Mode::Sixteen},
      // Mono: always.
      {Setting::Mono, {.colours = 256, .direct_colour = true, .colorterm = "truecolor"}, Mode::Mono},
      {Setting::Mono, {.colours = 8}, Mode::Mono},
      {Setting::Mono, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)"}, Mode::Mono},

      // Under a multiplexer COLORTERM is the outer terminal's: only the description counts.
      // GNU screen 4.9 from a terminal of COLORTERM=truecolor, and from xterm-256color:
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "screen.xterm-256color", .sty = kSty},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "screen.xterm-256color"},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .colorterm = "truecolor", .term = "screen", .sty = kSty}, Mode::Eight},
      {Setting::Exact, {.colours = 256, .colorterm = "truecolor", .term = "screen.xterm-256color"}, Mode::Palette256},
      {Setting::Exact, {.colours = 8, .colorterm = "24bit", .term = "screen"}, Mode::Palette256},
      // tmux 3.3a's own TERM, then a TERM set by hand inside tmux: TMUX tells.
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "tmux-256color", .tmux = kTmux},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "xterm-256color", .tmux = kTmux},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "xterm-256color", .sty = kSty},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "tmux-256color"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "screen-256color"}, Mode::Palette256},
      // An empty TMUX (set so to start tmux within tmux) is no multiplexer.
      {Setting::Automatic, {.colours = 256, .colorterm = "truecolor", .term = "xterm-256color", .tmux = ""},
       Mode::TrueColour},
      // The description's own RGB or Tc still counts there.
      {Setting::Automatic, {.colours = kDirect, .direct_colour = true, .term = "tmux-direct", .tmux = kTmux},
       Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .direct_colour = true, .term = "tmux-256color", .tmux = kTmux},
       Mode::TrueColour},
      {Setting::Terminal, {.colours = 256, .colorterm = "truecolor", .term = "screen.xterm-256color", .sty = kSty},
       Mode::Sixteen},

      // xterm's XTERM_VERSION: 24-bit from patch 331 on, 256 colours before it, over its TERM.
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(331)"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(330)"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(278)"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 16, .term = "xterm-16color", .xterm_version = "XTerm(379)"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .term = "xterm-256color", .xterm_version = "XTerm(379)"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 256, .term = "xterm-256color", .xterm_version = "XTerm(330)"}, Mode::Palette256},
      {Setting::Exact, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)"}, Mode::TrueColour},
      {Setting::Exact, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(330)"}, Mode::Palette256},
      // Not xterm's form: as if unset.
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm()"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "xterm(379)"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(37a)"}, Mode::Eight},
      // Not under a multiplexer, which carries the variable on from the xterm it was started in.
      {Setting::Automatic, {.colours = 8, .term = "screen", .sty = kSty, .xterm_version = "XTerm(379)"}, Mode::Eight},
      {Setting::Automatic, {.colours = 256, .term = "screen.xterm-256color", .xterm_version = "XTerm(379)"},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .tmux = kTmux, .xterm_version = "XTerm(379)"},
       Mode::Eight},
      {Setting::Exact, {.colours = 8, .term = "screen", .xterm_version = "XTerm(379)"}, Mode::Palette256},
      // Nor in another terminal started from an xterm (urxvt, which stays on the
      // 256-colour palette), nor on a description without colours.
      {Setting::Automatic, {.colours = 256, .term = "rxvt-unicode-256color", .xterm_version = "XTerm(379)"},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .term = "linux", .xterm_version = "XTerm(379)"}, Mode::Eight},
      {Setting::Automatic, {.colours = 0, .term = "xterm-mono", .xterm_version = "XTerm(379)"}, Mode::Mono},
      {Setting::Exact, {.colours = 0, .term = "xterm-mono", .xterm_version = "XTerm(379)"}, Mode::Mono},
      // The user's setting and NO_COLOR still come first.
      {Setting::Terminal, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .no_color = true, .term = "xterm", .xterm_version = "XTerm(379)"},
       Mode::Mono},

      // VTE_VERSION: 24-bit from VTE 0.36 on; an older VTE leaves TERM's word.
      {Setting::Automatic, {.colours = 8, .term = "xterm", .vte_version = "7006"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .vte_version = "3600"}, Mode::TrueColour},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .vte_version = "3405"}, Mode::Eight},
      {Setting::Automatic, {.colours = 256, .term = "xterm-256color", .vte_version = "3405"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .term = "xterm-256color", .vte_version = "5202"}, Mode::TrueColour},
      {Setting::Exact, {.colours = 8, .term = "xterm", .vte_version = "3405"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .vte_version = "0.70.6"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .vte_version = "-7006"}, Mode::Eight},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .tmux = kTmux, .vte_version = "7006"},
       Mode::Eight},
      {Setting::Automatic, {.colours = 256, .term = "tmux-256color", .vte_version = "7006"}, Mode::Palette256},
      {Setting::Automatic, {.colours = 256, .term = "rxvt-unicode-256color", .vte_version = "7006"}, Mode::Palette256},
      // Both (one terminal started from the other): the more modest word.
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)", .vte_version = "7006"},
       Mode::TrueColour},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(330)", .vte_version = "7006"},
       Mode::Palette256},
      {Setting::Automatic, {.colours = 8, .term = "xterm", .xterm_version = "XTerm(379)", .vte_version = "3405"},
       Mode::Eight},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colour_mode(c.setting, c.facts), c.mode)
        << "setting " << static_cast<int>(c.setting) << ", " << c.facts.colours << " colours, direct "
        << c.facts.direct_colour << ", COLORTERM '" << c.facts.colorterm << "', NO_COLOR " << c.facts.no_color
        << ", TERM '" << c.facts.term << "', TMUX '" << c.facts.tmux << "', STY '" << c.facts.sty
        << "', XTERM_VERSION '" << c.facts.xterm_version << "', VTE_VERSION '" << c.facts.vte_version << "'";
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
    // Near enough that no one tells them apart: within 10 in every channel.
    Rgb entry = xterm_palette(kPcPalette256[colour]);
    EXPECT_LE(std::abs(entry.r - kPcRgb[colour].r), 10) << "PC colour " << colour;
    EXPECT_LE(std::abs(entry.g - kPcRgb[colour].g), 10) << "PC colour " << colour;
    EXPECT_LE(std::abs(entry.b - kPcRgb[colour].b), 10) << "PC colour " << colour;
    int best = squared_distance(kPcRgb[colour], xterm_palette(nearest));
    for (int entry = 16; entry < 256; ++entry) {
      if (entry != nearest) {
        EXPECT_GT(squared_distance(kPcRgb[colour], xterm_palette(entry)), best)
            << "PC colour " << colour << " is as near to entry " << entry;
      }
    }
  }
}

// The named colour a mode shows a PC foreground in: its own in 16 colours, the
// base colour of the bright half in 8.
int named_colour(Mode mode, int colour) { return mode == Mode::Eight ? colour & 7 : colour; }

TEST(Colours, NamedModesNeverShowTextInItsBackgroundsColour) {
  for (Mode mode : {Mode::Sixteen, Mode::Eight}) {
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        int drawn = named_foreground(mode, fg, bg);
        EXPECT_NE(named_colour(mode, drawn), bg) << "mode " << static_cast<int>(mode) << ", " << fg << " on " << bg;
        // Every other colour as it is.
        int expected = named_colour(mode, fg) == bg ? kNamedStandIn[fg] : fg;
        EXPECT_EQ(drawn, expected) << "mode " << static_cast<int>(mode) << ", " << fg << " on " << bg;
      }
    }
  }
  // The exact modes and mono are left alone: they show the PC's colours, or none.
  for (Mode mode : {Mode::TrueColour, Mode::Palette256, Mode::Mono}) {
    for (int colour = 0; colour < 8; ++colour) EXPECT_EQ(named_foreground(mode, colour, colour), colour);
    EXPECT_EQ(named_foreground(mode, kLightBlue, kBlue), kLightBlue);
  }
  struct Case {
    Mode mode;
    int fg, bg, drawn;
  };
  const Case cases[] = {
      {Mode::Eight, kLightBlue, kBlue, kMagenta},  // the main menu's status line
      {Mode::Sixteen, kLightBlue, kBlue, kLightBlue},
      {Mode::Eight, kYellow, kBlue, kYellow},
      {Mode::Sixteen, kBlue, kBlue, kMagenta},
      {Mode::Eight, kDarkGrey, kBlack, kLightGrey},
      {Mode::Sixteen, kDarkGrey, kBlack, kDarkGrey},
      {Mode::Eight, kBrightWhite, kLightGrey, kLightCyan},
      {Mode::Sixteen, kLightGrey, kLightGrey, kDarkGrey},
      {Mode::Eight, kLightGrey, kLightGrey, kDarkGrey},  // shown as bold black
  };
  for (const Case& c : cases) {
    EXPECT_EQ(named_foreground(c.mode, c.fg, c.bg), c.drawn) << "mode " << static_cast<int>(c.mode) << ", " << c.fg;
  }
}

// CIELAB of an sRGB colour (D65 white).
std::array<double, 3> lab(Rgb rgb) {
  auto linear = [](uint8_t value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  double r = linear(rgb.r), g = linear(rgb.g), b = linear(rgb.b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double lab_distance(int a, int b) {
  std::array<double, 3> p = lab(kPcRgb[a]), q = lab(kPcRgb[b]);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(Colours, EachStandInIsTheNearestColourNamedOtherwise) {
  for (int colour = 0; colour < 16; ++colour) {
    int stand_in = kNamedStandIn[colour];
    // Another named colour in 16 colours and in 8, where the bright half is bold.
    EXPECT_NE(stand_in & 7, colour & 7) << "PC colour " << colour;
    for (int other = 0; other < 16; ++other) {
      if ((other & 7) == (colour & 7) || other == stand_in) continue;
      EXPECT_LT(lab_distance(colour, stand_in), lab_distance(colour, other))
          << "PC colour " << colour << " is as near to " << other << " as to its stand-in " << stand_in;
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

#pragma once
// How the PC's 16 colours reach the terminal: the user's setting, what the terminal
// says of itself, and the way of sending colours chosen from them. Pure functions of
// their inputs, so the choice can be checked without a terminal.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace tp {

// What the user asked for with --colours=WORD or TALLYPICK_COLOURS.
enum class ColourSetting {
  Automatic,  // neither given: NO_COLOR and the terminal decide
  Exact,      // the PC's own colours, whatever the user's palette
  Terminal,   // the terminal's named colours, as the user's palette shows them
  Mono,       // no colours: reverse and bold
};

// How the frame writer sends colours.
enum class ColourMode {
  TrueColour,  // the PC's RGB values as 24-bit colours
  Palette256,  // the nearest entries of the 256-colour palette
  Sixteen,     // the terminal's 16 named colours
  Eight,       // 8 named colours, the bright half in bold
  Mono,        // no colours: reverse and bold
};

// The setting a word names ("exact", "terminal", "mono"), or nothing.
std::optional<ColourSetting> colour_setting_named(std::string_view word);

// The setting the user asked for, or what is wrong with it.
struct UserColourSetting {
  ColourSetting setting = ColourSetting::Automatic;
  std::string error;  // empty when the words were good
};

// The word of --colours= when given, else TALLYPICK_COLOURS when set and not empty
// (the variable is not looked at when the option is given).
UserColourSetting user_colour_setting(std::optional<std::string_view> option_word,
                                      std::optional<std::string_view> variable);

// What the terminal and the environment say about colours.
struct ColourFacts {
  int colours = 0;                   // terminfo's colors; 0 when it cannot set colours (no setaf/setab)
  bool direct_colour = false;        // terminfo's RGB or Tc: 24-bit colour sequences are understood
  std::string_view colorterm{};      // COLORTERM, empty when unset
  bool no_color = false;             // NO_COLOR set and not empty
  std::string_view term{};           // TERM
  std::string_view tmux{}, sty{};    // TMUX and STY, set inside tmux and GNU screen; empty when unset
  std::string_view xterm_version{};  // XTERM_VERSION, set by xterm: "XTerm(379)" for patch 379
  std::string_view vte_version{};    // VTE_VERSION, set by VTE's terminals: "7006" for VTE 0.70.6
};

// Whether the program runs inside tmux or GNU screen, where the variables the outer
// terminal set (COLORTERM, XTERM_VERSION, VTE_VERSION) speak of that terminal, not
// of the multiplexer drawing the program.
bool under_multiplexer(const ColourFacts& facts);

// The way of sending colours: the user's setting first, then NO_COLOR, then what the
// terminal's description and, outside a multiplexer, its emulator say.
ColourMode colour_mode(ColourSetting setting, const ColourFacts& facts);

// The PC colours' nearest entries of the xterm 256-colour palette, never 0-15:
// users and themes change those.
inline constexpr std::array<uint8_t, 16> kPcPalette256 = {16,  19,  34,  37,  124, 127, 130, 248,
                                                          240, 63,  83,  87,  203, 207, 227, 231};

// The standard sequence that sets PC colour `colour` in an exact mode (TrueColour or
// Palette256): ESC [ 38;5;N m or ESC [ 38;2;R;G;B m, 48 for a background.
std::string exact_colour_sequence(ColourMode mode, int colour, bool background);

// The colour the named modes (Sixteen, Eight) draw PC foreground `fg` in on
// background `bg`: `fg` itself, unless the terminal would show it in the
// background's own named colour (blue on blue; in 8 colours light blue, bold blue,
// on blue), then its stand-in below.
int named_foreground(ColourMode mode, int fg, int bg);

// Each PC colour's stand-in: the nearest of the 16 (by CIELAB distance of the PC's
// RGB values) whose named colour differs from its own in 8 colours and in 16. Fixed,
// whatever palette the terminal shows the named colours in.
inline constexpr std::array<uint8_t, 16> kNamedStandIn = {
    kLightGrey, kMagenta, kYellow, kLightGrey,   kBrown, kBlue,      kRed,        kDarkGrey,   // black to light grey
    kLightGrey, kMagenta, kYellow, kBrightWhite, kBrown, kLightBlue, kLightGreen, kLightCyan,  // dark grey to white
};

}  // namespace tp

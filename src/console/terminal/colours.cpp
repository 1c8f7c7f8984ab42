#include "console/terminal/colours.h"

namespace tp {

namespace {

// 24-bit colour as terminals announce it in COLORTERM.
bool colorterm_says_24_bit(std::string_view colorterm) { return colorterm == "truecolor" || colorterm == "24bit"; }

}  // namespace

std::optional<ColourSetting> colour_setting_named(std::string_view word) {
  if (word == "exact") return ColourSetting::Exact;
  if (word == "terminal") return ColourSetting::Terminal;
  if (word == "mono") return ColourSetting::Mono;
  return std::nullopt;
}

UserColourSetting user_colour_setting(std::optional<std::string_view> option_word,
                                      std::optional<std::string_view> variable) {
  auto read = [](std::string_view word, std::string_view where) {
    if (auto setting = colour_setting_named(word)) return UserColourSetting{*setting, ""};
    return UserColourSetting{ColourSetting::Automatic,
                             std::string(where) + " takes exact, terminal or mono, not '" + std::string(word) + "'"};
  };
  if (option_word) return read(*option_word, "--colours");
  if (variable && !variable->empty()) return read(*variable, "TALLYPICK_COLOURS");
  return {};
}

ColourMode colour_mode(ColourSetting setting, const ColourFacts& facts) {
  // Named colours as before: 88 colours count as 16.
  auto named = [&facts] {
    return facts.colours >= 16 ? ColourMode::Sixteen : facts.colours >= 8 ? ColourMode::Eight : ColourMode::Mono;
  };
  // COLORTERM is the emulator's word, which a description of fewer colours
  // (a TERM set by hand, a multiplexer) does not carry on.
  auto exact = [&facts] {
    bool direct = facts.direct_colour || (facts.colours >= 256 && colorterm_says_24_bit(facts.colorterm));
    return direct ? ColourMode::TrueColour : ColourMode::Palette256;
  };
  switch (setting) {
    case ColourSetting::Mono: return ColourMode::Mono;
    case ColourSetting::Terminal: return named();
    case ColourSetting::Exact:
      // Where the description knows no colours at all the terminal may be a real
      // one without them, which would read the 5 of "38;5" as blinking.
      return facts.colours >= 8 ? exact() : ColourMode::Mono;
    case ColourSetting::Automatic: break;
  }
  if (facts.no_color) return ColourMode::Mono;
  return facts.colours >= 256 ? exact() : named();
}

std::string exact_colour_sequence(ColourMode mode, int colour, bool background) {
  std::string out = background ? "\x1b[48;" : "\x1b[38;";
  if (mode == ColourMode::TrueColour) {
    const Rgb& rgb = kPcRgb[static_cast<size_t>(colour & 15)];
    out += "2;" + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
  } else {
    out += "5;" + std::to_string(kPcPalette256[static_cast<size_t>(colour & 15)]);
  }
  return out + "m";
}

}  // namespace tp

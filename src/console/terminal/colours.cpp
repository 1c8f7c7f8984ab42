#include "console/terminal/colours.h"

#include <charconv>

namespace tp {

namespace {

// 24-bit colour as terminals announce it in COLORTERM.
bool colorterm_says_24_bit(std::string_view colorterm) { return colorterm == "truecolor" || colorterm == "24bit"; }

// The whole of `text` as a number, or nothing.
std::optional<int> number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// xterm's patch number from its XTERM_VERSION, "XTerm(379)".
std::optional<int> xterm_patch(std::string_view version) {
  constexpr std::string_view kStart = "XTerm(";
  if (!version.starts_with(kStart) || !version.ends_with(")")) return std::nullopt;
  return number(version.substr(kStart.size(), version.size() - kStart.size() - 1));
}

// What the emulator says of itself beyond its TERM: 24-bit colour from xterm's patch
// 331 and VTE 0.36 on, 256 colours in older xterms. Only where TERM names an xterm,
// as both set it: under another TERM the variable was handed down from a terminal
// that started this one. With both variables (one terminal started from the other)
// the more modest word counts.
std::optional<ColourMode> emulator_colours(const ColourFacts& facts) {
  if (!facts.term.starts_with("xterm")) return std::nullopt;
  std::optional<int> patch = xterm_patch(facts.xterm_version);
  std::optional<int> vte = number(facts.vte_version);
  std::optional<ColourMode> from_xterm;
  if (patch) from_xterm = *patch >= 331 ? ColourMode::TrueColour : ColourMode::Palette256;
  bool vte_24_bit = vte && *vte >= 3600;
  if (patch && vte) return vte_24_bit ? from_xterm : std::nullopt;
  if (vte_24_bit) return ColourMode::TrueColour;
  return from_xterm;
}

}  // namespace

bool under_multiplexer(const ColourFacts& facts) {
  return !facts.tmux.empty() || !facts.sty.empty() || facts.term.starts_with("screen") ||
         facts.term.starts_with("tmux");
}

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
  // COLORTERM and the emulator's own variables are the outer terminal's word: a
  // multiplexer draws the program as its own description says (GNU screen 4.9
  // shows no 24-bit colour at all). COLORTERM counts only with a description of 256
  // colours, which one set by hand to fewer does not carry on; the emulator's
  // variables only with a description that has colours.
  const bool outer_word_counts = !under_multiplexer(facts);
  const std::optional<ColourMode> emulator =
      outer_word_counts && facts.colours >= 8 ? emulator_colours(facts) : std::nullopt;
  auto exact = [&] {
    bool direct = facts.direct_colour ||
                  (outer_word_counts && facts.colours >= 256 && colorterm_says_24_bit(facts.colorterm)) ||
                  emulator == ColourMode::TrueColour;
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
  return facts.colours >= 256 || emulator ? exact() : named();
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

int named_foreground(ColourMode mode, int fg, int bg) {
  int shown = mode == ColourMode::Eight ? fg & 7 : fg;
  bool named = mode == ColourMode::Sixteen || mode == ColourMode::Eight;
  return named && shown == bg ? kNamedStandIn[static_cast<size_t>(fg & 15)] : fg;
}

}  // namespace tp

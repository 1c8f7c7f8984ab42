#include "console/terminal/key_decoder.h"

#include <charconv>
#include <cstdlib>

namespace tp {

namespace {

constexpr char kEscByte = '\x1b';

std::optional<Key> alt_key(unsigned char letter) {
  int code = alt_scan_code(static_cast<char>(letter));
  if (code < 0) return std::nullopt;
  return extended_key(code);
}

// A meta byte is the letter with the high bit set (0xE5 for Alt-e).
std::optional<Key> meta_key(unsigned char byte) { return alt_key(byte & 0x7f); }

// The first number of a sequence's parameters ("3" in "3;5"), 0 when there is none.
int first_parameter(std::string_view params) {
  int value = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 1000) break;
  }
  return value;
}

// "?mode;state", the parameters of a mode report, or nothing when they are not that.
std::optional<ModeReport> mode_report(std::string_view params) {
  size_t semicolon = params.find(';');
  if (params.size() < 2 || params[0] != '?' || semicolon == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  };
  std::optional<int> mode = number(params.substr(1, semicolon - 1));
  std::optional<int> state = number(params.substr(semicolon + 1));
  if (!mode || !state) return std::nullopt;
  return ModeReport{*mode, *state};
}

// Keys sent as CSI number ~ (vt220 style; rxvt ends shifted ones in ^, $ or @).
std::optional<Key> numbered_key(int number) {
  switch (number) {
    case 1: case 7: return extended_key(scan::kHome);
    case 2: return extended_key(scan::kInsert);
    case 3: return extended_key(scan::kDel);
    case 4: case 8: return extended_key(scan::kEnd);
    case 5: return extended_key(scan::kPageUp);
    case 6: return extended_key(scan::kPageDown);
    case 11: case 12: case 13: case 14: case 15: return extended_key(scan::kF1 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return extended_key(scan::kF1 + number - 12);
    case 23: return extended_key(scan::kF11);
    case 24: return extended_key(scan::kF12);
    default: return std::nullopt;
  }
}

// Keys whose sequence ends in a letter, after CSI (with any modifiers) or SS3.
std::optional<Key> lettered_key(char final) {
  switch (final) {
    case 'A': case 'a': return extended_key(scan::kUp);
    case 'B': case 'b': return extended_key(scan::kDown);
    case 'C': case 'c': return extended_key(scan::kRight);
    case 'D': case 'd': return extended_key(scan::kLeft);
    case 'H': return extended_key(scan::kHome);
    case 'F': return extended_key(scan::kEnd);
    case 'P': case 'Q': case 'R': case 'S': return extended_key(scan::kF1 + (final - 'P'));
    default: return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::add_sequence(std::string_view bytes, const Key& key) {
  if (bytes.empty()) return;
  // A terminal description must not turn an ordinary character into another key.
  unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1 && first >= 32 && first != 127) return;
  for (auto& entry : sequences_) {
    if (entry.first == bytes) {
      entry.second = key;
      return;
    }
  }
  sequences_.emplace_back(std::string(bytes), key);
}

void KeyDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  decode(false);
}

void KeyDecoder::time_out() { decode(true); }

std::optional<Key> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<ModeReport> KeyDecoder::take_mode_report() {
  if (reports_.empty()) return std::nullopt;
  ModeReport report = reports_.front();
  reports_.pop_front();
  return report;
}

void KeyDecoder::discard() {
  held_.clear();
  keys_.clear();
}

void KeyDecoder::decode(bool timed_out) {
  size_t start = 0;
  while (start < held_.size()) {
    Step step = decode_one(std::string_view(held_).substr(start), timed_out);
    if (step.used == 0) break;
    start += step.used;
    if (step.key) keys_.push_back(*step.key);
    if (step.report) reports_.push_back(*step.report);
  }
  held_.erase(0, start);
}

KeyDecoder::Step KeyDecoder::decode_one(std::string_view bytes, bool timed_out) const {
  bool wait = false;
  Step known = from_table(bytes, timed_out, wait);
  if (wait) return Step{};
  if (known.used > 0) return known;

  unsigned char byte = static_cast<unsigned char>(bytes[0]);
  if (byte == static_cast<unsigned char>(kEscByte)) return escape(bytes, timed_out);
  if (byte == '\r' || byte == '\n') return Step{1, ordinary_key(kEnter)};
  if (byte == 127 || byte == 8) return Step{1, ordinary_key(kBackspace)};
  if (byte == 0) return Step{1, std::nullopt};
  if (byte < 128) return Step{1, ordinary_key(static_cast<char>(byte))};
  return high_byte(bytes, timed_out);
}

KeyDecoder::Step KeyDecoder::from_table(std::string_view bytes, bool timed_out, bool& wait) const {
  Step best;
  for (const auto& [sequence, key] : sequences_) {
    if (bytes.size() < sequence.size()) {
      if (!timed_out && sequence.compare(0, bytes.size(), bytes) == 0) wait = true;
    } else if (bytes.compare(0, sequence.size(), sequence) == 0 && sequence.size() > best.used) {
      best.used = sequence.size();
      best.key = key.empty() ? std::nullopt : std::optional<Key>(key);
    }
  }
  return best;
}

KeyDecoder::Step KeyDecoder::escape(std::string_view bytes, bool timed_out) const {
  if (bytes.size() == 1) return timed_out ? Step{1, ordinary_key(kEsc)} : Step{};
  unsigned char next = static_cast<unsigned char>(bytes[1]);
  if (next == '[') return control_sequence(bytes, timed_out);
  if (next == 'O') return single_shift(bytes, timed_out);
  // Alt with a letter; with a digit or a sign it has no key here and is swallowed whole.
  if (next >= 32 && next < 127) return Step{2, alt_key(next)};
  // Esc followed by another Esc, a control key or a character: Esc, then that key.
  return Step{1, ordinary_key(kEsc)};
}

KeyDecoder::Step KeyDecoder::control_sequence(std::string_view bytes, bool timed_out) const {
  // ESC [ [ A .. ESC [ [ E: the Linux console's F1 to F5.
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() == 3) return timed_out ? Step{3, std::nullopt} : Step{};
    char final = bytes[3];
    if (final >= 'A' && final <= 'E') return Step{4, extended_key(scan::kF1 + (final - 'A'))};
    return Step{4, std::nullopt};
  }
  size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3f) ++i;          // parameters
  size_t params_end = i;
  std::string_view params = bytes.substr(2, params_end - 2);
  bool private_params = !params.empty() && params[0] >= 0x3c;  // mouse reports, replies
  // rxvt ends its shifted keys in '$'; keys have no private parameters, so after
  // those '$' is an intermediate byte, as in a mode report (CSI ? 1036 ; 1 $ y).
  bool dollar_ends = !private_params;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2f && !(bytes[i] == '$' && dollar_ends)) ++i;
  if (i == bytes.size()) return timed_out ? Step{i, std::nullopt} : Step{};
  unsigned char final = static_cast<unsigned char>(bytes[i]);
  // Something that cannot end a sequence: drop what came before it, decode it anew.
  if (!(final == '$' && dollar_ends) && (final < 0x40 || final > 0x7e)) return Step{i, std::nullopt};

  bool plain = params_end == i;                                // no intermediate bytes
  if (final == 'y' && bytes.substr(params_end, i - params_end) == "$") {
    return Step{i + 1, std::nullopt, mode_report(params)};
  }
  std::optional<Key> key;
  if (!private_params && plain) {
    if (final == '~' || final == '^' || final == '$' || final == '@') {
      key = numbered_key(first_parameter(params));
    } else if (final == 'Z') {
      key = extended_key(scan::kShiftTab);
    } else {
      key = lettered_key(static_cast<char>(final));
    }
  }
  return Step{i + 1, key};
}

KeyDecoder::Step KeyDecoder::single_shift(std::string_view bytes, bool timed_out) const {
  if (bytes.size() == 2) return timed_out ? Step{2, alt_key('O')} : Step{};
  size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3f) ++i;  // modifiers
  if (i == bytes.size()) return timed_out ? Step{i, std::nullopt} : Step{};
  unsigned char final = static_cast<unsigned char>(bytes[i]);
  if (final < 0x40 || final > 0x7e) return Step{i, std::nullopt};
  if (final == 'M') return Step{i + 1, ordinary_key(kEnter)};  // keypad Enter
  // The keypad in application mode: digits and signs.
  if (final >= 'p' && final <= 'y') return Step{i + 1, ordinary_key(static_cast<char>('0' + final - 'p'))};
  static constexpr std::string_view kKeypadSigns = "*+,-./";
  if (final >= 'j' && final <= 'o') return Step{i + 1, ordinary_key(kKeypadSigns[final - 'j'])};
  if (final == 'X') return Step{i + 1, ordinary_key('=')};
  return Step{i + 1, lettered_key(static_cast<char>(final))};
}

KeyDecoder::Step KeyDecoder::high_byte(std::string_view bytes, bool timed_out) const {
  unsigned char lead = static_cast<unsigned char>(bytes[0]);
  size_t length = 0;
  if (utf8_) {
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
  }
  if (length == 0) return Step{1, meta_key(lead)};

  char32_t code = lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) {
      if (!timed_out) return Step{};
      // Cut off: a lone lead byte was a meta byte; a torn character is dropped.
      return i == 1 ? Step{1, meta_key(lead)} : Step{i, std::nullopt};
    }
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c & 0xc0) != 0x80) return i == 1 ? Step{1, meta_key(lead)} : Step{i, std::nullopt};
    code = (code << 6) | (c & 0x3f);
  }
  // U+00C1..U+00DA and U+00E1..U+00FA are meta bytes sent as UTF-8 (Alt-e is U+00E5).
  if (code >= 0xc1 && code <= 0xfa) return Step{length, meta_key(static_cast<unsigned char>(code))};
  return Step{length, std::nullopt};
}

}  // namespace tp

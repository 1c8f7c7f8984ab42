#include "shell/keyboard.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <limits>
#include <string>

#include "shell/startup.h"

namespace tp {

Key wait_any_key(Program& program) {
  program.backend.show(program.screen);
  // A key pressed before the wait began is thrown away (only one of them).
  if (program.backend.key_waiting()) program.backend.wait_key();
  program.session.KEYIN = program.backend.wait_key();
  return program.session.KEYIN;
}

bool read_menu_key(Program& program) {
  Session& session = program.session;
  if (session.ANSWERLEN == 0) {
    wait_any_key(program);
  } else {
    session.KEYIN.clear();
    std::string answer = read_typed_line(program);
    session.KEYIN = answer.substr(0, static_cast<size_t>(session.ANSWERLEN));
    session.ANSWERLEN = 0;
  }
  Key& key = session.KEYIN;
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  if (key.size() == 1 && key[0] == kEsc) return !exit_prompt(program);
  return true;
}

std::string read_typed_line(Program& program) {
  Screen& screen = program.screen;
  std::string line;
  const int start_col = screen.col();
  screen.show_cursor(true);
  for (;;) {
    program.backend.show(screen);
    Key key = program.backend.wait_key();
    if (key.size() != 1) continue;  // arrows, function keys: no editing beyond Backspace
    char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace || c == 127) {
      if (line.empty()) continue;
      line.pop_back();
      screen.locate(screen.row(), start_col + static_cast<int>(line.size()));
      screen.print(" ");
      screen.locate(screen.row(), start_col + static_cast<int>(line.size()));
      continue;
    }
    unsigned char uc = static_cast<unsigned char>(c);
    if (uc < 32) continue;
    // The answer stays on its row: typing stops at the last column.
    if (start_col + static_cast<int>(line.size()) > kCols) continue;
    line += c;
    screen.print(std::string(1, c));
  }
  screen.show_cursor(false);
  screen.newline();
  return line;
}

float typed_value(std::string_view answer) {
  std::string text;
  for (char c : answer) {
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  // The longest leading decimal number: sign, digits, fraction, exponent.
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t mantissa_start = i;
  size_t mantissa_digits = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa_digits += digits();
  }
  if (mantissa_digits == 0) return 0;
  size_t number_end = i;
  bool exponent_up = true;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    text[i] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_up = text[i++] == '+';
    if (digits() > 0) number_end = i;
  }
  // from_chars reads the same in every locale (a terminal locale may use a decimal comma).
  float value = 0;
  auto [end, error] = std::from_chars(text.data() + mantissa_start, text.data() + number_end, value,
                                      std::chars_format::general);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Beyond single precision: too large reads as the largest float, too small as 0.
    double wide = 0;
    auto wide_result = std::from_chars(text.data() + mantissa_start, text.data() + number_end, wide,
                                       std::chars_format::general);
    bool large = wide_result.ec == std::errc{} ? wide >= 1.0 : exponent_up;
    value = large ? std::numeric_limits<float>::max() : 0.0f;
  }
  return negative ? -value : value;
}

Browse browse_step(const Key& key) {
  if (key.size() != 2) return Browse::Leave;
  switch (key[1]) {
    case 'H':
    case 'K':
      return Browse::Previous;
    case 'P':
    case 'M':
      return Browse::Next;
    default:
      return Browse::Leave;
  }
}

}  // namespace tp

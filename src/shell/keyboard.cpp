#include "shell/keyboard.h"

#include <cctype>
#include <limits>
#include <string>
#include <system_error>

#include "shell/decimal_number.h"

namespace tp {

Key wait_any_key(Ui& ui) {
  ui.backend.show(ui.screen);
  // A key pressed before the wait began is thrown away (only one of them).
  if (ui.backend.key_waiting()) ui.backend.wait_key();
  return ui.backend.wait_key();
}

namespace {
Key in_upper_case(Key key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}
}  // namespace

Key read_menu_key(Ui& ui) { return in_upper_case(wait_any_key(ui)); }

Key read_menu_answer(Ui& ui, int answer_length) {
  return in_upper_case(read_typed_line(ui).substr(0, static_cast<size_t>(answer_length)));
}

std::string read_typed_line(Ui& ui) {
  Screen& screen = ui.screen;
  std::string line;
  const int start_col = screen.col();
  screen.show_cursor(true);
  for (;;) {
    ui.backend.show(screen);
    Key key = ui.backend.wait_key();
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
  // Read the same in every locale (a terminal locale may use a decimal comma).
  float value = 0;
  auto [end, error] = read_decimal(text.data() + mantissa_start, text.data() + number_end, value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Beyond single precision: too large reads as the largest float, too small as 0.
    double wide = 0;
    auto wide_result = read_decimal(text.data() + mantissa_start, text.data() + number_end, wide);
    bool large = wide_result.ec == std::errc{} ? wide >= 1.0 : exponent_up;
    value = large ? std::numeric_limits<float>::max() : 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace tp

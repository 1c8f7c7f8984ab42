/*
 * Rounds floats to whole numbers and formats them as text, either free-form or in the fields of a
 * print template. Free-form numbers all come from magnitude_text, with joined_number adding the
 * sign or blank and the other two adjusting the blanks around it. Template fields go through
 * numeric_field instead, which rounds halves away from zero, whereas table positions round them to
 * even.
 */
#include "season/numbers.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace tp {

namespace {

// Converting a double outside the range of int is undefined in C++, so such values stop at the
// nearest limit and NaN becomes 0.
int saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// The magnitude in the free number format, without sign or blanks.
std::string magnitude_text(float value) {
  double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0) return "0";
  if (!std::isfinite(magnitude)) return "1.701412E+38";  // beyond single precision
  // Seven significant digits and the decimal exponent.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
  std::string text = buffer;
  // Drops the point from the "d.dddddd" form: 2.5 prints as "2.500000e+00" and leaves digits "25"
  // once the zeros are stripped, with exponent 0.
  std::string digits = text.substr(0, 1) + text.substr(2, 6);
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int count = static_cast<int>(digits.size());

  // Below 1, leading zeros and digits together may take seven places: .5 needs 1, but 0.001234567
  // needs 2 + 7 = 9 and becomes "1.234567E-03".
  bool fixed = exponent >= 0 ? exponent < 7 : (-exponent - 1 + count) <= 7;
  if (!fixed) {
    std::string out = digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp_text;
  }
  if (exponent < 0) return "." + std::string(-exponent - 1, '0') + digits;
  if (count <= exponent + 1) return digits + std::string(exponent + 1 - count, '0');
  return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

std::string numeric_field(double value, int width, int decimals) {
  // Rounded before printing because printf takes exact halves to even: 2.5 without decimals must
  // give 3, not 2.
  double rounded = round_half_away(value, decimals);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text = buffer;
  if (static_cast<int>(text.size()) > width) return "%" + text;  // does not fit: marked, not cut
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

int round_half_even(float value) { return saturate(std::nearbyint(static_cast<double>(value))); }

int rounded_down(float value) { return saturate(std::floor(static_cast<double>(value))); }

double round_half_away(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// Rounding comes before the range test, so -0.4 is position 0 and not outside.
int table_index(float value, int last) {
  int index = round_half_even(value);
  return index < 0 || index > last ? -1 : index;
}

std::string joined_number(float value) {
  // A negative zero gets the blank, so it prints as " 0".
  return (std::signbit(value) && value != 0 ? "-" : " ") + magnitude_text(value);
}

std::string free_number(float value) { return joined_number(value) + " "; }

std::string plain_number(float value) {
  std::string text = joined_number(value);
  return text[0] == ' ' ? text.substr(1) : text;
}

// Values are used up in field order. The output stops at the first field left without a value, and
// surplus values are ignored.
std::string print_using(std::string_view picture, std::initializer_list<TemplateValue> values) {
  std::string out;
  auto next = values.begin();
  size_t i = 0;
  while (i < picture.size()) {
    char c = picture[i];
    if (c == '_' && i + 1 < picture.size()) {
      out += picture[i + 1];
      i += 2;
      continue;
    }
    bool is_number_field = c == '#';
    bool is_text_field = c == '&';
    if (!is_number_field && !is_text_field) {
      out += c;
      ++i;
      continue;
    }
    if (next == values.end()) break;  // the text after the last field used ends here
    const auto& value = (next++)->value;
    if (is_text_field) {
      if (auto* text = std::get_if<std::string_view>(&value)) out += *text;
      else out += joined_number(std::get<float>(value));
      ++i;
      continue;
    }
    size_t start = i;
    int decimals = -1;
    while (i < picture.size()) {
      if (picture[i] == '#') {
        if (decimals >= 0) ++decimals;
        // The point counts towards the width: "##.##" is 5 wide with 2 decimals, so 3.14159 gives
        // " 3.14". A point with no "#" after it ends the field and is copied as text.
        ++i;
      } else if (picture[i] == '.' && decimals < 0 && i + 1 < picture.size() && picture[i + 1] == '#') {
        decimals = 0;
        ++i;
      } else {
        break;
      }
    }
    int width = static_cast<int>(i - start);
    if (auto* number = std::get_if<float>(&value)) {
      out += numeric_field(static_cast<double>(*number), width, decimals < 0 ? 0 : decimals);
    } else {
      out += std::get<std::string_view>(value);
    }
  }
  return out;
}

// The width must not be negative, since as a size_t it would become enormous.
std::string fit(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string cut(std::string_view text, int width) { return std::string(text.substr(0, static_cast<size_t>(width))); }

}  // namespace tp

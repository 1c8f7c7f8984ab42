#pragma once
// How the program turns numbers into whole numbers and into text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace tp {

// To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4):
// every table position, row, column and whole-number field.
int round_half_even(float value);
// The largest whole number not above the value.
int rounded_down(float value);
// Halves away from zero (2.5 -> 3, -2.5 -> -3): the rounding of print templates.
double round_half_away(double value, int decimals = 0);

// A table position: the value as a whole number, or -1 when that lies outside 0..last.
int table_index(float value, int last);

// Free number format: " 21 ", " 0 ", "-3 ", " .5 ", " 1.234568E+07 ".
std::string free_number(float value);
// The same joined into message text: no trailing blank (" 5", "-3").
std::string joined_number(float value);
// The digits alone, no leading blank: "17", "-3".
std::string plain_number(float value);
// Whole numbers (weeks, teams, counts) print as the same float would: each fits one exactly.
inline std::string free_number(int value) { return free_number(static_cast<float>(value)); }
inline std::string joined_number(int value) { return joined_number(static_cast<float>(value)); }
inline std::string plain_number(int value) { return plain_number(static_cast<float>(value)); }

// Print templates: runs of "#" (at most one "." inside) are numeric fields, "&" takes
// a whole text, "_" makes the next character plain; every other character is copied.
struct TemplateValue {
  TemplateValue(float number) : value(number) {}
  TemplateValue(int number) : value(static_cast<float>(number)) {}  // a whole number fits a float exactly
  TemplateValue(std::string_view text) : value(text) {}
  TemplateValue(const char* text) : value(std::string_view(text)) {}
  TemplateValue(const std::string& text) : value(std::string_view(text)) {}
  std::variant<float, std::string_view> value;
};
std::string print_using(std::string_view picture, std::initializer_list<TemplateValue> values);

// A text cut or padded with blanks to exactly `width` characters.
std::string fit(std::string_view text, int width);
// A text cut to at most `width` characters.
std::string cut(std::string_view text, int width);

}  // namespace tp

#pragma once
// Reading a typed decimal number the same way in every locale.
#include <charconv>

namespace tp {

// Reads the decimal number [first, last) starts with, as std::from_chars(first, last,
// value, std::chars_format::general) does: an optional '-', digits with an optional
// fraction, then an exponent (e or E, an optional sign, digits) when it has digits.
// The result is the nearest float or double, ties to even; a number beyond the type
// either way (infinite, or nonzero digits read as zero) is result_out_of_range and
// leaves `value` as it was. The decimal point is '.' whatever the locale.
// This is std::from_chars where the C++ library has it for floating point, else
// read_decimal_in_c_locale.
std::from_chars_result read_decimal(const char* first, const char* last, float& value);
std::from_chars_result read_decimal(const char* first, const char* last, double& value);

// The same reading through the C library's strtof and strtod in the C locale, for a
// C++ library without floating-point from_chars (emscripten's libc++). It reads no
// "inf", "nan" or hexadecimal forms: typed numbers have none.
std::from_chars_result read_decimal_in_c_locale(const char* first, const char* last, float& value);
std::from_chars_result read_decimal_in_c_locale(const char* first, const char* last, double& value);

}  // namespace tp

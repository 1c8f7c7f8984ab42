#include "shell/decimal_number.h"

#include <locale.h>  // newlocale, uselocale (POSIX)

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tp {

namespace {

// The C locale, made once and kept: strtof and strtod read '.' as the decimal point
// there, whatever locale the terminal gave the program (some use a decimal comma).
locale_t c_locale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

float c_read(const char* text, float) { return std::strtof(text, nullptr); }
double c_read(const char* text, double) { return std::strtod(text, nullptr); }

template <typename Number>
std::from_chars_result read_in_c_locale(const char* first, const char* last, Number& value) {
  // The number's extent is found here, so the C library sees the number alone (no
  // leading blanks, hexadecimal or "inf" of its own, no text beyond `last`).
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool nonzero = false;
  size_t digits = 0;
  auto mantissa_digits = [&] {
    for (; p != last && is_digit(*p); ++p, ++digits) nonzero = nonzero || *p != '0';
  };
  mantissa_digits();
  if (p != last && *p == '.') {
    ++p;
    mantissa_digits();
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* exponent = p + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent != last && is_digit(*exponent)) {
      for (p = exponent; p != last && is_digit(*p); ++p) {
      }
    }
  }
  const std::string text(first, p);
  // uselocale changes this thread's locale only, and only while the number is read.
  const locale_t previous = uselocale(c_locale());
  const Number read = c_read(text.c_str(), Number{});
  uselocale(previous);
  // errno is no guide: glibc sets ERANGE for every inexact denormal, which from_chars reads.
  if (std::isinf(read) || (read == 0 && nonzero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc{}};
}

}  // namespace

std::from_chars_result read_decimal_in_c_locale(const char* first, const char* last, float& value) {
  return read_in_c_locale(first, last, value);
}

std::from_chars_result read_decimal_in_c_locale(const char* first, const char* last, double& value) {
  return read_in_c_locale(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result read_decimal(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

std::from_chars_result read_decimal(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}
#else
std::from_chars_result read_decimal(const char* first, const char* last, float& value) {
  return read_decimal_in_c_locale(first, last, value);
}

std::from_chars_result read_decimal(const char* first, const char* last, double& value) {
  return read_decimal_in_c_locale(first, last, value);
}
#endif

}  // namespace tp

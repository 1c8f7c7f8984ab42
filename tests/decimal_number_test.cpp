// The typed-number reader: std::from_chars where the C++ library has it for floating
// point, strtof/strtod in the C locale elsewhere (the web build). Both read one table.
#include "shell/decimal_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "shell/keyboard.h"

namespace tp {
namespace {

constexpr float kUntouched = 42.0f;

struct FloatCase {
  std::string text;
  std::errc error;
  float value;      // kUntouched when the reading fails
  size_t consumed;  // how much of the text is the number
};

FloatCase read_as(std::string text, float value) {
  const size_t size = text.size();
  return {std::move(text), std::errc{}, value, size};
}
FloatCase out_of_range(std::string text) {
  const size_t size = text.size();
  return {std::move(text), std::errc::result_out_of_range, kUntouched, size};
}
FloatCase not_a_number(std::string text) { return {std::move(text), std::errc::invalid_argument, kUntouched, 0}; }
FloatCase read_part(std::string text, size_t consumed, float value) {
  return {std::move(text), std::errc{}, value, consumed};
}

// 2^-150, halfway between 0 and the least denormal; 1 + 2^-24, halfway between 1 and the next float.
const std::string kHalfLeastDenormal =
    "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46";
const std::string kHalfPastOne = "1.000000059604644775390625";

const FloatCase kFloatCases[] = {
    // Ordinary numbers.
    read_as("0", 0), read_as("1", 1), read_as("7.5", 7.5f), read_as("-2.25", -2.25f), read_as("0.1", 0x1.99999ap-4f),
    read_as(".5", 0.5f), read_as("5.", 5), read_as("123456789", 0x1.d6f346p+26f),
    // Many digits.
    read_as("3.14159265358979323846264338327950288419716939937510", 0x1.921fb6p+1f),
    read_as("0.333333333333333333333333333333333333333333", 0x1.555556p-2f),
    read_as(std::string(38, '9'), 0x1.2ced32p+126f),
    // Halfway between two floats: to the even one; any digit beyond decides.
    read_as("16777217", 0x1p+24f), read_as("16777219", 0x1.000004p+24f), read_as(kHalfPastOne, 1),
    read_as("1.000000178813934326171875", 0x1.000004p+0f),
    read_as("1.00000005960464477539062499999999999999", 1),
    read_as("1.00000005960464477539062501", 0x1.000002p+0f),  // a double in between would round to the tie
    read_as(kHalfPastOne + std::string(2000, '0') + "1", 0x1.000002p+0f),
    read_as(kHalfPastOne + std::string(2000, '0'), 1),
    // Exponent forms: e or E, a sign, leading zeros; an exponent without digits is no part of the number.
    read_as("1e1", 10), read_as("1E+1", 10), read_as("25e-1", 2.5f), read_as(".5e1", 5), read_as("5.e2", 500),
    read_as("1e0010", 0x1.2a05f2p+33f), read_part("1e", 1, 1), read_part("3e+", 1, 3), read_part("2E-x", 1, 2),
    read_part("12abc", 2, 12), read_part("1.2.3", 3, 1.2f), read_part("9,5", 1, 9), read_part("4 5", 1, 4),
    // The largest float, and just beyond it: up to halfway to 2^128 it is still the largest.
    read_as("3.4028234663852886e38", FLT_MAX), read_as("3.40282356e38", FLT_MAX),
    read_as("340282356779733661637539395458142568447", FLT_MAX),
    out_of_range("340282356779733661637539395458142568448"), out_of_range("3.4028236e38"),
    // Beyond a float both ways.
    out_of_range("1e39"), out_of_range("-1e39"), out_of_range(std::string(70, '9')), out_of_range("1e-46"),
    out_of_range("-1e-60"), out_of_range("1e99999999999999999999"), out_of_range("1e-99999999999999999999"),
    // Denormals read as they are; halfway to the least of them is 0, so beyond.
    read_as("1e-40", 0x1.16c2p-133f), read_as("1.4e-45", 0x1p-149f), read_as("7.0064923216240862e-46", 0x1p-149f),
    read_as("1.1754942e-38", 0x1.fffffcp-127f), read_as("1.17549435e-38", 0x1p-126f),
    out_of_range(kHalfLeastDenormal), read_as(kHalfLeastDenormal.substr(0, 106) + "0001e-46", 0x1p-149f),
    // Zero in every form, -0 keeping its sign.
    read_as("-0", -0.0f), read_as("0.000", 0), read_as("00000", 0), read_as("0e99999999999999999999", 0),
    read_as("0e-99999999999999999999", 0),
    // Leading zeros.
    read_as("007", 7), read_as(std::string(50, '0') + "1.5", 1.5f),
    read_as("0." + std::string(58, '0') + "1e50", 0x1.12e0bep-30f),
    // No number at all.
    not_a_number(""), not_a_number("-"), not_a_number("."), not_a_number("+1"), not_a_number("e5"),
    not_a_number("-.e1"), not_a_number(" 1"),
};

std::uint32_t bits_of(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void expect_read(const FloatCase& c, std::from_chars_result result, float value) {
  EXPECT_EQ(result.ec, c.error);
  EXPECT_EQ(result.ptr - c.text.data(), static_cast<std::ptrdiff_t>(c.consumed));
  // Bit for bit: -0 is not 0.
  EXPECT_EQ(bits_of(value), bits_of(c.value)) << value << " for " << c.value;
}

// Every case of the table read by `read`, called as the readers are: (first, last, value).
template <typename Read>
void expect_reads_every_case(Read read) {
  for (const FloatCase& c : kFloatCases) {
    SCOPED_TRACE('"' + c.text.substr(0, 60) + '"');
    float value = kUntouched;
    const std::from_chars_result result = read(c.text.data(), c.text.data() + c.text.size(), value);
    expect_read(c, result, value);
  }
}

TEST(DecimalNumber, TheCLocaleReaderReadsEachNumberToItsFloat) {
  expect_reads_every_case(
      [](const char* first, const char* last, float& value) { return read_decimal_in_c_locale(first, last, value); });
}

TEST(DecimalNumber, TheProgramsReaderReadsEachNumberToItsFloat) {
#if defined(__cpp_lib_to_chars)
  // The table itself is checked against the C++ library's own reading here.
  expect_reads_every_case(
      [](const char* first, const char* last, float& value) { return std::from_chars(first, last, value); });
#endif
  expect_reads_every_case(
      [](const char* first, const char* last, float& value) { return read_decimal(first, last, value); });
}

// The double only tells a number beyond a float too large from one too small.
TEST(DecimalNumber, DoublesReadAlikeInBothReaders) {
  struct Case {
    const char* text;
    std::errc error;
    double value;
  };
  for (const Case& c : {Case{"1e60", std::errc{}, 0x1.3e9e4e4c2f344p+199}, {"1e-60", std::errc{}, 0x1.9b604aaaca626p-200},
                        {"0.1", std::errc{}, 0x1.999999999999ap-4}, {"9007199254740993", std::errc{}, 0x1p+53},
                        {"4.9e-324", std::errc{}, 0x1p-1074}, {"1e400", std::errc::result_out_of_range, 42},
                        {"1e-400", std::errc::result_out_of_range, 42},
                        {"2.4703282292062327e-324", std::errc::result_out_of_range, 42}}) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    double in_c_locale = 42;
    double read = 42;
    EXPECT_EQ(read_decimal_in_c_locale(text.data(), text.data() + text.size(), in_c_locale).ec, c.error);
    EXPECT_EQ(read_decimal(text.data(), text.data() + text.size(), read).ec, c.error);
    EXPECT_EQ(in_c_locale, c.value);
    EXPECT_EQ(read, c.value);
  }
}

// A locale with a decimal comma changes nothing: the point is still the decimal point.
TEST(DecimalNumber, ADecimalCommaLocaleChangesNothing) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* comma_locale = nullptr;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8",
                           "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
      comma_locale = name;
      break;
    }
  }
  if (!comma_locale) {
    std::setlocale(LC_ALL, before.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE.UTF-8, fr_FR.UTF-8, ...)";
  }
  SCOPED_TRACE(comma_locale);
  const std::string text = "2.5e1";
  float value = kUntouched;
  auto result = read_decimal_in_c_locale(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size());
  EXPECT_EQ(value, 25);
  const std::string comma = "2,5";
  value = kUntouched;
  result = read_decimal_in_c_locale(comma.data(), comma.data() + comma.size(), value);
  EXPECT_EQ(result.ptr, comma.data() + 1);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(typed_value("7.5"), 7.5f);
  EXPECT_EQ(typed_value("1e-60"), 0);
  // The reader leaves the locale it found.
  EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace tp

// The PC character set: the character each byte of a screen cell shows.
#include "console/pc_charset.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace tp {
namespace {

TEST(PcCharset, UnicodeGlyphs) {
  const auto& table = pc_charset_unicode();
  struct Glyph {
    int byte;
    char32_t unicode;
  };
  const Glyph glyphs[] = {
      {32, U' '},       {65, U'A'},       {126, U'~'},      {177, U'\u2592'}, {176, U'\u2591'},
      {178, U'\u2593'}, {219, U'\u2588'}, {196, U'\u2500'}, {205, U'\u2550'}, {179, U'\u2502'},
      {186, U'\u2551'}, {201, U'\u2554'}, {187, U'\u2557'}, {200, U'\u255a'}, {188, U'\u255d'},
      {218, U'\u250c'}, {191, U'\u2510'}, {192, U'\u2514'}, {217, U'\u2518'}, {130, U'\u00e9'},
      {225, U'\u00df'}, {1, U'\u263a'},   {24, U'\u2191'},  {0, U' '},        {127, U'\u2302'},
      // The rest of the bytes where the PC's screen is not the code page as converted.
      {2, U'\u263b'},   {3, U'\u2665'},   {7, U'\u2022'},   {13, U'\u266a'},  {16, U'\u25ba'},
      {27, U'\u2190'},  {31, U'\u25bc'},  {255, U' '},
  };
  for (const Glyph& glyph : glyphs) EXPECT_EQ(table[glyph.byte], glyph.unicode) << glyph.byte;
}

TEST(PcCharset, EveryByteShowsAsOnePrintableCharacter) {
  const auto& table = pc_charset_unicode();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_GE(table[byte], U' ') << byte;
    EXPECT_NE(table[byte], U'\x7f') << byte;
  }
}

// The C library's conversion of each byte of code page 437 (0 where it gives
// none), or nothing when it does not know the code page.
std::optional<std::array<char32_t, 256>> converted_by_iconv() {
  iconv_t converter = iconv_open("WCHAR_T", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<char32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    wchar_t out = 0;
    char* in_ptr = &in;
    char* out_ptr = reinterpret_cast<char*>(&out);
    size_t in_left = 1;
    size_t out_left = sizeof out;
    if (iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) && out_left == 0) {
      table[byte] = static_cast<char32_t>(out);
    }
  }
  iconv_close(converter);
  return table;
}

// Typed in by hand, so checked against an independent source where there is one.
TEST(PcCharset, PrintableBytesAreCodePage437AsTheCLibraryConvertsIt) {
  auto cp437 = converted_by_iconv();
  if (!cp437) GTEST_SKIP() << "the C library cannot convert CP437";
  const auto& table = pc_charset_unicode();
  // The control bytes, 127 and 255 show glyphs of the PC's own (UnicodeGlyphs).
  for (int byte = 32; byte < 255; ++byte) {
    if (byte == 127) continue;
    EXPECT_EQ(table[byte], (*cp437)[byte]) << byte;
  }
}

// The code point of exactly one shortest UTF-8 sequence, or kNotOne.
constexpr char32_t kNotOne = 0xFFFFFFFF;
char32_t decoded(std::string_view utf8) {
  auto at = [utf8](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  auto continues = [&at](size_t i) { return (at(i) & 0xC0) == 0x80; };
  switch (utf8.size()) {
    case 1:
      return at(0) < 0x80 ? at(0) : kNotOne;
    case 2: {
      if ((at(0) & 0xE0) != 0xC0 || !continues(1)) return kNotOne;
      char32_t ch = (at(0) & 0x1F) << 6 | (at(1) & 0x3F);
      return ch >= 0x80 ? ch : kNotOne;
    }
    case 3: {
      if ((at(0) & 0xF0) != 0xE0 || !continues(1) || !continues(2)) return kNotOne;
      char32_t ch = (at(0) & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F);
      return ch >= 0x800 ? ch : kNotOne;
    }
    default:
      return kNotOne;
  }
}

TEST(PcCharset, Utf8IsEachBytesCharacter) {
  struct Encoded {
    int byte;
    std::string utf8;
  };
  const Encoded samples[] = {
      {65, "A"}, {0, " "}, {255, " "}, {130, "\xc3\xa9"}, {177, "\xe2\x96\x92"}, {1, "\xe2\x98\xba"},
  };
  for (const Encoded& sample : samples) {
    EXPECT_EQ(pc_charset_utf8(static_cast<uint8_t>(sample.byte)), sample.utf8) << sample.byte;
  }
  const auto& table = pc_charset_unicode();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(decoded(pc_charset_utf8(static_cast<uint8_t>(byte))), table[byte]) << byte;
  }
}

}  // namespace
}  // namespace tp

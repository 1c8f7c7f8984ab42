// The PC character set: the character each byte of a screen cell shows.
#include "console/pc_charset.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tp

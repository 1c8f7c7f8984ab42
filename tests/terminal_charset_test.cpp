// The PC character set as the terminal shows it.
#include "console/terminal/pc_charset.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(PcCharset, UnicodeGlyphs) {
  const auto& table = pc_charset_unicode();
  struct Glyph {
    int byte;
    wchar_t unicode;
  };
  const Glyph glyphs[] = {
      {32, L' '},       {65, L'A'},       {126, L'~'},      {177, L'\u2592'}, {176, L'\u2591'},
      {178, L'\u2593'}, {219, L'\u2588'}, {196, L'\u2500'}, {205, L'\u2550'}, {179, L'\u2502'},
      {186, L'\u2551'}, {201, L'\u2554'}, {187, L'\u2557'}, {200, L'\u255a'}, {188, L'\u255d'},
      {218, L'\u250c'}, {191, L'\u2510'}, {192, L'\u2514'}, {217, L'\u2518'}, {130, L'\u00e9'},
      {225, L'\u00df'}, {1, L'\u263a'},   {24, L'\u2191'},  {0, L' '},        {127, L'\u2302'},
  };
  for (const Glyph& glyph : glyphs) EXPECT_EQ(table[glyph.byte], glyph.unicode) << glyph.byte;
}

TEST(PcCharset, EveryByteShowsAsOnePrintableCharacter) {
  const auto& table = pc_charset_unicode();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_GE(table[byte], L' ') << byte;
    EXPECT_NE(table[byte], L'\x7f') << byte;
  }
}

TEST(PcCharset, NarrowLocaleUsesLineDrawingOrAscii) {
  EXPECT_EQ(pc_charset_narrow(177).line_drawing, 'a');
  EXPECT_EQ(pc_charset_narrow(196).line_drawing, 'q');
  EXPECT_EQ(pc_charset_narrow(205).line_drawing, 'q');
  EXPECT_EQ(pc_charset_narrow(201).line_drawing, 'l');
  EXPECT_EQ(pc_charset_narrow(187).line_drawing, 'k');
  EXPECT_EQ(pc_charset_narrow(200).line_drawing, 'm');
  EXPECT_EQ(pc_charset_narrow(188).line_drawing, 'j');
  EXPECT_EQ(pc_charset_narrow(65).line_drawing, 0);
  EXPECT_EQ(pc_charset_narrow(65).ascii, 'A');
  EXPECT_EQ(pc_charset_narrow(130).ascii, 'e');
  // Every byte has something plain to show: nothing outside printable ASCII.
  for (int byte = 0; byte < 256; ++byte) {
    char ascii = pc_charset_narrow(static_cast<uint8_t>(byte)).ascii;
    EXPECT_TRUE(ascii >= 32 && ascii < 127) << byte;
  }
}

}  // namespace
}  // namespace tp

// The PC character set as a terminal in a narrow locale shows it.
#include "console/terminal/narrow_glyphs.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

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

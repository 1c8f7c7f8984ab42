#pragma once
// The PC character set (code page 437) as a terminal can show it: as Unicode in a
// UTF-8 locale, or as line drawing and plain ASCII where the locale is narrow.
#include <array>
#include <cstdint>
#include <string_view>

namespace tp {

// The Unicode character of each of the 256 bytes; built once. The control range
// shows its PC glyphs (1 is a smiley), byte 0 and 255 a blank.
const std::array<wchar_t, 256>& pc_charset_unicode();
// The same characters as the UTF-8 bytes a terminal is sent, 1 to 3 for each.
std::string_view pc_charset_utf8(uint8_t byte);

// For a narrow locale: the VT100 line-drawing letter the byte maps to (the letter
// curses' ACS_ names stand for: 'q' a horizontal line, 'a' the shade), or 0 when it
// is shown as the plain `ascii` character instead.
struct NarrowGlyph {
  char line_drawing;
  char ascii;
};
NarrowGlyph pc_charset_narrow(uint8_t byte);

}  // namespace tp

#pragma once
// The PC character set (code page 437): the character each byte of a screen cell
// shows, for whatever draws the screen outside a PC.
#include <array>
#include <cstdint>
#include <string_view>

namespace tp {

// The Unicode character of each of the 256 bytes. The control range shows its PC
// glyphs (1 is a smiley), 127 the house, byte 0 and 255 a blank.
const std::array<char32_t, 256>& pc_charset_unicode();
// The same characters as UTF-8, 1 to 3 bytes each.
std::string_view pc_charset_utf8(uint8_t byte);

}  // namespace tp

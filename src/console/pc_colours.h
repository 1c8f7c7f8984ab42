#pragma once
// The PC text screen's 16 colours and its attribute byte: foreground bits 0-3,
// background bits 4-6.
#include <array>
#include <cstdint>

namespace tp {

// The 16 colours of the PC text screen.
enum Colour : uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7,
  kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
  kLightMagenta = 13, kYellow = 14, kBrightWhite = 15,
};

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours as the PC shows them, in the numbering above.
inline constexpr std::array<Rgb, 16> kPcRgb = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

constexpr uint8_t make_attr(int fg, int bg) {
  // Bit 7 would blink; nothing here blinks, so backgrounds 8-15 show as 0-7.
  return static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15));
}
constexpr int attr_fg(uint8_t attr) { return attr & 15; }
constexpr int attr_bg(uint8_t attr) { return (attr >> 4) & 7; }

}  // namespace tp

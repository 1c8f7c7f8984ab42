/*
 * Maps a byte of code page 437 to the Unicode character shown for it, and gives the bytes that
 * character takes in UTF-8.
 */
#pragma once
// The PC character set as Unicode, for costing and checking what a terminal shows.
#include <array>
#include <cstdint>

namespace tp::bench {

inline char32_t cp437(uint8_t ch) {
  static constexpr std::array<char32_t, 32> low = {
      U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
      U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
      U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
  // Eight rows of sixteen, starting at 0x80. Byte 0xC9 is index 73, the tenth entry of the fifth
  // row, U+2554. The order is the mapping, so an entry added or dropped shifts all that follow.
  static constexpr char32_t high[] =
      U"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5"
      U"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7\u0192"
      U"\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB"
      U"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B\u2510"
      U"\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u2567"
      U"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590\u2580"
      U"\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229"
      U"\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0\u00A0";
  // Bytes below 32 are drawn as symbols here, not treated as control codes, and 127 needs its own
  // test before the rest of ASCII passes through unchanged.
  if (ch < 32) return low[ch];
  if (ch == 127) return U'\u2302';
  if (ch < 128) return ch;
  return high[ch - 128];
}

// U+00E9 takes 2 bytes and U+2554 takes 3.
inline int utf8_length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

}  // namespace tp::bench

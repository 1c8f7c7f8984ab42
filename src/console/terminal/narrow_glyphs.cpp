/*
 * Sorts a PC byte by a switch first and by range afterwards: bytes with a line-drawing letter
 * leave in the switch, the rest take a plain character from the byte itself or from one of two
 * tables. No state is kept, so the result depends on the byte alone.
 */
#include "console/terminal/narrow_glyphs.h"

#include <string_view>

namespace tp {

namespace {

// ASCII stand-ins for 128-175 (accented letters, currency, quotes) and 224-255 (Greek, maths).
constexpr std::string_view kAsciiLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
constexpr std::string_view kAsciiGreek = "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
// The lookups index by byte minus 128 or 224 without a bounds check, so each table must fill its
// range exactly. Entries the switch catches first, such as the 'L' for 156, still hold their place
// to keep later ones aligned.
static_assert(kAsciiLetters.size() == 48 && kAsciiGreek.size() == 32);

}  // namespace

NarrowGlyph pc_charset_narrow(uint8_t byte) {
  auto line = [](char letter) { return NarrowGlyph{letter, '#'}; };
  switch (byte) {
    case 24: case 30: return line('-');  // up arrows
    case 25: case 31: return line('.');  // down arrows
    case 26: case 16: return line('+');  // right arrows
    case 27: case 17: return line(',');  // left arrows
    case 4: return line('`');
    case 7: case 249: case 250: return line('~');
    case 156: return line('}');
    case 176: case 177: case 178: return line('a');
    case 219: case 220: case 221: case 222: case 223: case 254: return line('0');
    case 179: case 186: return NarrowGlyph{'x', '|'};
    case 196: case 205: return NarrowGlyph{'q', '-'};
    case 218: case 201: case 213: case 214: return NarrowGlyph{'l', '+'};
    case 191: case 187: case 184: case 183: return NarrowGlyph{'k', '+'};
    case 192: case 200: case 212: case 211: return NarrowGlyph{'m', '+'};
    case 217: case 188: case 190: case 189: return NarrowGlyph{'j', '+'};
    case 195: case 204: case 198: case 199: return NarrowGlyph{'t', '+'};
    case 180: case 185: case 181: case 182: return NarrowGlyph{'u', '+'};
    case 194: case 203: case 209: case 210: return NarrowGlyph{'w', '+'};
    case 193: case 202: case 207: case 208: return NarrowGlyph{'v', '+'};
    case 197: case 206: case 215: case 216: return NarrowGlyph{'n', '+'};
    case 227: return line('{');
    case 241: return line('g');
    case 242: return line('z');
    case 243: return line('y');
    case 248: return line('f');
    default: break;
  }
  if (byte >= 32 && byte < 127) return NarrowGlyph{0, static_cast<char>(byte)};
  if (byte >= 128 && byte < 176) return NarrowGlyph{0, kAsciiLetters[byte - 128]};
  if (byte >= 224) return NarrowGlyph{0, kAsciiGreek[byte - 224]};
  // Left for here are the control bytes without a case and 127; 176 to 223 all have one above.
  return NarrowGlyph{0, ' '};
}

}  // namespace tp

#include "console/terminal/pc_charset.h"

#include <iconv.h>

namespace tp {

namespace {

// The PC shows glyphs for the control bytes too; iconv gives their control codes.
constexpr std::wstring_view kControlGlyphs =
    L" \u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
    L"\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc";
// One glyph for each byte from 0 to 31, so the position is the byte: 20 gives U+00B6. Byte 0 is a
// space, which keeps NUL out of the tables.
static_assert(kControlGlyphs.size() == 32);

// ASCII stand-ins for 128-175 (accented letters, currency, quotes) and 224-255 (Greek, maths).
constexpr std::string_view kAsciiLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
constexpr std::string_view kAsciiGreek = "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
static_assert(kAsciiLetters.size() == 48 && kAsciiGreek.size() == 32);

// What a line-drawing letter looks like, for when iconv has no PC code page.
wchar_t line_drawing_unicode(char letter) {
  // Has a case for each letter pc_charset_narrow can return; a letter added there without one here
  // shows as '?' when iconv cannot help.
  switch (letter) {
    case 'a': return L'\u2592';
    case 'q': return L'\u2500';
    case 'x': return L'\u2502';
    case 'l': return L'\u250c';
    case 'k': return L'\u2510';
    case 'm': return L'\u2514';
    case 'j': return L'\u2518';
    case 't': return L'\u251c';
    case 'u': return L'\u2524';
    case 'w': return L'\u252c';
    case 'v': return L'\u2534';
    case 'n': return L'\u253c';
    case '0': return L'\u2588';
    case '~': return L'\u2219';
    case 'f': return L'\u00b0';
    case 'g': return L'\u00b1';
    case 'y': return L'\u2264';
    case 'z': return L'\u2265';
    case '{': return L'\u03c0';
    case '}': return L'\u00a3';
    case '`': return L'\u2666';
    case ',': return L'\u25c4';
    case '+': return L'\u25ba';
    case '.': return L'\u25bc';
    case '-': return L'\u25b2';
    default: return L'?';
  }
}

std::array<wchar_t, 256> build_unicode_table() {
  std::array<wchar_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    NarrowGlyph glyph = pc_charset_narrow(static_cast<uint8_t>(byte));
    // The fallback is coarser than iconv's result: 205, a double horizontal line, becomes 'q' and
    // so U+2500, while iconv gives U+2550.
    table[byte] = glyph.line_drawing ? line_drawing_unicode(glyph.line_drawing)
                                     : static_cast<wchar_t>(static_cast<unsigned char>(glyph.ascii));
  }
  iconv_t converter = iconv_open("WCHAR_T", "CP437");
  if (converter != reinterpret_cast<iconv_t>(-1)) {
    for (int byte = 32; byte < 256; ++byte) {
      char in = static_cast<char>(byte);
      wchar_t out = 0;
      char* in_ptr = &in;
      char* out_ptr = reinterpret_cast<char*>(&out);
      size_t in_left = 1;
      size_t out_left = sizeof out;
      if (iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) &&
          out_left == 0) {
        table[byte] = out;
      }
    }
    iconv_close(converter);
  }
  // These fixed entries come after the iconv pass, which would otherwise leave the DEL control
  // code at 127 and a no-break space at 255.
  for (int byte = 0; byte < 32; ++byte) table[byte] = kControlGlyphs[byte];
  table[127] = L'\u2302';
  table[255] = L' ';
  return table;
}

// Every character of the table is in the Basic Multilingual Plane: at most 3 bytes.
struct Utf8Table {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<uint8_t, 256> size{};
};

// Encodes by value: U+00B6 (byte 20) takes two bytes, C2 B6; U+263A (byte 1) takes three, E2 98
// BA. Calling pc_charset_unicode here builds that table first if nothing has yet.
Utf8Table build_utf8_table() {
  Utf8Table table;
  for (int byte = 0; byte < 256; ++byte) {
    auto ch = static_cast<char32_t>(pc_charset_unicode()[byte]);
    std::array<char, 3>& text = table.bytes[byte];
    if (ch < 0x80) {
      text[0] = static_cast<char>(ch);
      table.size[byte] = 1;
    } else if (ch < 0x800) {
      text[0] = static_cast<char>(0xC0 | (ch >> 6));
      text[1] = static_cast<char>(0x80 | (ch & 0x3F));
      table.size[byte] = 2;
    } else {
      text[0] = static_cast<char>(0xE0 | (ch >> 12));
      text[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      text[2] = static_cast<char>(0x80 | (ch & 0x3F));
      table.size[byte] = 3;
    }
  }
  return table;
}

}  // namespace

const std::array<wchar_t, 256>& pc_charset_unicode() {
  static const std::array<wchar_t, 256> table = build_unicode_table();
  return table;
}

std::string_view pc_charset_utf8(uint8_t byte) {
  // Encoded once, not again for every cell of every frame.
  static const Utf8Table table = build_utf8_table();
  // The size must go with the pointer, as the entries have no terminating zero. The view stays
  // valid after the call, since the table is static.
  return std::string_view(table.bytes[byte].data(), table.size[byte]);
}

// The switch must precede the range tests: 241 would otherwise take '+' from the Greek table and
// lose its letter 'g'.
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
  return NarrowGlyph{0, ' '};
}

}  // namespace tp

/*
 * Turns the bytes of a terminal session into a grid of styled cells. feed is a state machine whose
 * state outlives the call, so a sequence or a UTF-8 character may be split between two calls.
 * Drawn characters go to put, and finished escape sequences to esc or csi, which move the cursor,
 * shift rows or change the pen that later cells are drawn with. Rows and columns count from 0
 * inside and from 1 in the public methods and in the sequences themselves.
 */
#include "support/terminal_model.h"

#include <algorithm>
#include <vector>

namespace tp::testing {

namespace {

// How an xterm shows the DEC line-drawing set (the alternate character set).
char32_t line_drawing(char c) {
  switch (c) {
    case '`': return U'\u25C6';
    case 'a': return U'\u2592';
    case 'f': return U'\u00B0';
    case 'g': return U'\u00B1';
    case 'j': return U'\u2518';
    case 'k': return U'\u2510';
    case 'l': return U'\u250C';
    case 'm': return U'\u2514';
    case 'n': return U'\u253C';
    case 'q': return U'\u2500';
    case 't': return U'\u251C';
    case 'u': return U'\u2524';
    case 'v': return U'\u2534';
    case 'w': return U'\u252C';
    case 'x': return U'\u2502';
    case '~': return U'\u00B7';
    // Capitals, digits and the rest show as themselves; going through unsigned char keeps a
    // negative char from turning into a huge code point.
    default: return static_cast<char32_t>(static_cast<unsigned char>(c));
  }
}

}  // namespace

// The lead byte carries the top bits and each byte after it six more: U+2500 becomes E2 94 80.
std::string utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

TerminalModel::TerminalModel() = default;

// The row counts from 1 and is not checked. The result can be longer than 80 bytes, as a
// line-drawing character such as U+2500 takes three.
std::string TerminalModel::row_text(int row) const {
  std::string out;
  for (const Shown& cell : cells_[row - 1]) out += utf8(cell.ch);
  return out;
}

// Searches one row at a time, so a text that wrapped onto the next row is not found.
bool TerminalModel::contains(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    if (row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Reads the parameter at index i from 0. Bytes other than digits and semicolons are skipped, so
// the leading '?' of a private sequence does no harm: "?1049" gives 1049, and "5;;7" gives 5, the
// fallback and 7.
int TerminalModel::param(size_t i, int fallback) const {
  std::vector<std::string> parts;
  std::string current;
  for (char c : params_) {
    if (c == ';') {
      parts.push_back(current);
      current.clear();
    } else if (c >= '0' && c <= '9') {
      current += c;
    }
  }
  parts.push_back(current);
  if (i >= parts.size() || parts[i].empty()) return fallback;
  int value = std::stoi(parts[i]);
  // An explicit 0 counts as missing where the fallback is positive, so CSI 0 A moves up one row;
  // with a fallback of 0, as J and K use, it stays mode 0.
  return value == 0 && fallback > 0 ? fallback : value;
}

// Both columns are included. They are clamped to the row, so an erase count past the right edge
// stops at the last column.
void TerminalModel::clear_cells(int row, int from_col, int to_col) {
  from_col = std::max(from_col, 0);
  to_col = std::min(to_col, kCols - 1);
  for (int c = from_col; c <= to_col; ++c) cells_[row][c] = erased();
}

void TerminalModel::scroll_up(int top, int bottom) {
  // Goes downwards so that each row is copied before it is overwritten; the old top row is lost.
  for (int r = top; r < bottom; ++r) cells_[r] = cells_[r + 1];
  cells_[bottom].fill(erased());
}

void TerminalModel::scroll_down(int top, int bottom) {
  // Goes upwards for the same reason: the other direction would copy the top row over the whole
  // region.
  for (int r = bottom; r > top; --r) cells_[r] = cells_[r - 1];
  cells_[top].fill(erased());
}

void TerminalModel::line_feed() {
  wrap_pending_ = false;
  // Scrolling happens only on the bottom margin itself. A cursor below the region moves down to
  // the last row of the screen and then stays there.
  if (row_ == bottom_) {
    scroll_up(top_, bottom_);
  } else if (row_ < kRows - 1) {
    ++row_;
  }
}

void TerminalModel::put(char32_t ch) {
  // The wrap is put off: the 80th character leaves the cursor on its column, and only the next one
  // moves to a new row. A full bottom row therefore does not scroll the screen by itself.
  if (wrap_pending_) {
    col_ = 0;
    line_feed();
  }
  cells_[row_][col_] = Shown{ch, pen_};
  last_printed_ = ch;
  if (col_ == kCols - 1) {
    wrap_pending_ = true;
  } else {
    ++col_;
  }
}

void TerminalModel::esc(char byte) {
  switch (byte) {
    case '7': saved_row_ = row_; saved_col_ = col_; break;
    case '8': row_ = saved_row_; col_ = saved_col_; wrap_pending_ = false; break;
    case 'D': line_feed(); break;
    case 'E': col_ = 0; line_feed(); break;
    case 'M':
      wrap_pending_ = false;
      // The mirror of line_feed: on the top margin the region moves down, elsewhere the cursor
      // goes up until row 0.
      if (row_ == top_) {
        scroll_down(top_, bottom_);
      } else if (row_ > 0) {
        --row_;
      }
      break;
    case 'c': *this = TerminalModel(); break;
    default: break;  // ESC = / ESC > (keypad modes) and the like change no cell
  }
}

void TerminalModel::csi(char final_byte) {
  // feed keeps the '?' or '>' as the first byte of params_, which is what tells these sequences
  // from the public ones with the same final byte.
  bool private_mode = !params_.empty() && (params_[0] == '?' || params_[0] == '>');
  if (private_mode) {
    if ((final_byte == 'h' || final_byte == 'l') && param(0, 0) == 1) decckm_ = final_byte == 'h';
    // One grid serves both screens, so switching in either direction blanks it.
    if ((final_byte == 'h' || final_byte == 'l') && (param(0, 0) == 1049 || param(0, 0) == 47)) {
      for (auto& row : cells_) row.fill(erased());
    }
    return;
  }
  if (intermediate_ != 0) return;  // soft reset (CSI ! p) and similar
  int n = param(0, 1);
  switch (final_byte) {
    case 'H': case 'f':
      row_ = std::clamp(param(0, 1), 1, kRows) - 1;
      col_ = std::clamp(param(1, 1), 1, kCols) - 1;
      break;
    case 'A': row_ = std::max(row_ - n, 0); break;
    case 'B': row_ = std::min(row_ + n, kRows - 1); break;
    case 'C': col_ = std::min(col_ + n, kCols - 1); break;
    case 'D': col_ = std::max(col_ - n, 0); break;
    case 'E': row_ = std::min(row_ + n, kRows - 1); col_ = 0; break;
    case 'F': row_ = std::max(row_ - n, 0); col_ = 0; break;
    case 'G': case '`': col_ = std::clamp(n, 1, kCols) - 1; break;
    case 'd': row_ = std::clamp(n, 1, kRows) - 1; break;
    case 'J': {
      int mode = param(0, 0);
      if (mode == 0) {
        clear_cells(row_, col_, kCols - 1);
        for (int r = row_ + 1; r < kRows; ++r) clear_cells(r, 0, kCols - 1);
      } else if (mode == 1) {
        for (int r = 0; r < row_; ++r) clear_cells(r, 0, kCols - 1);
        clear_cells(row_, 0, col_);
      } else {
        for (int r = 0; r < kRows; ++r) clear_cells(r, 0, kCols - 1);
      }
      break;
    }
    case 'K': {
      int mode = param(0, 0);
      if (mode == 0) clear_cells(row_, col_, kCols - 1);
      else if (mode == 1) clear_cells(row_, 0, col_);
      else clear_cells(row_, 0, kCols - 1);
      break;
    }
    case 'X': clear_cells(row_, col_, col_ + n - 1); break;
    // Returns before the reset at the end, since put has just set wrap_pending_ for the place
    // where the last copy landed.
    case 'b': for (int i = 0; i < n; ++i) put(last_printed_); return;
    case '@': {
      auto& line = cells_[row_];
      // Runs from the right so that each cell is read before it is replaced. With the cursor on
      // column 10 and n = 3, cell 13 takes the old cell 10, and 10 to 12 become blank.
      for (int c = kCols - 1; c >= col_; --c) line[c] = c - n >= col_ ? line[c - n] : erased();
      break;
    }
    case 'P': {
      auto& line = cells_[row_];
      for (int c = col_; c < kCols; ++c) line[c] = c + n < kCols ? line[c + n] : erased();
      break;
    }
    // The cursor's row serves as the top of the region, so rows above it stay; outside the margins
    // the sequence does nothing.
    case 'L': if (row_ >= top_ && row_ <= bottom_) for (int i = 0; i < n; ++i) scroll_down(row_, bottom_); break;
    case 'M': if (row_ >= top_ && row_ <= bottom_) for (int i = 0; i < n; ++i) scroll_up(row_, bottom_); break;
    case 'S': for (int i = 0; i < n; ++i) scroll_up(top_, bottom_); break;
    case 'T': for (int i = 0; i < n; ++i) scroll_down(top_, bottom_); break;
    case 'r':
      top_ = std::clamp(param(0, 1), 1, kRows) - 1;
      bottom_ = std::clamp(param(1, kRows), 1, kRows) - 1;
      // A region needs at least two rows; otherwise the margins go back to the whole screen. CSI
      // 5;20 r gives top_ 4 and bottom_ 19.
      if (top_ >= bottom_) { top_ = 0; bottom_ = kRows - 1; }
      row_ = 0;
      col_ = 0;
      break;
    case 's': saved_row_ = row_; saved_col_ = col_; break;
    case 'u': row_ = saved_row_; col_ = saved_col_; break;
    case 'm': select_graphic_rendition(); return;
    default: break;  // modes (h, l), window ops (t): no cell changes
  }
  // Moving the cursor or editing cells cancels a wrap that was put off. A colour change returns
  // earlier, so it may stand between the 80th and 81st characters without losing the wrap.
  wrap_pending_ = false;
}

// The attributes and colours an xterm understands in "CSI ... m": the named colours,
// the 256-colour and 24-bit forms with semicolons, bold and reverse.
void TerminalModel::select_graphic_rendition() {
  std::vector<int> values;
  std::string current;
  // The added semicolon closes the last value, and makes an empty "CSI m" a single 0, the reset.
  for (char c : params_ + ";") {
    if (c == ';') {
      values.push_back(current.empty() ? 0 : std::stoi(current));
      current.clear();
    } else if (c >= '0' && c <= '9') {
      current += c;
    }
  }
  auto palette = [](int entry) { return TerminalColour{TerminalColour::Kind::Palette, static_cast<uint32_t>(entry)}; };
  for (size_t i = 0; i < values.size(); ++i) {
    int v = values[i];
    if (v == 0) {
      pen_ = CellStyle{};
    } else if (v == 1 || v == 22) {
      pen_.bold = v == 1;
    } else if (v == 7 || v == 27) {
      pen_.reverse = v == 7;
    } else if (v >= 30 && v <= 37) {
      pen_.fg = palette(v - 30);
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the first eight entries: 94 becomes entry 12.
      pen_.fg = palette(v - 90 + 8);
    } else if (v >= 40 && v <= 47) {
      pen_.bg = palette(v - 40);
    } else if (v >= 100 && v <= 107) {
      pen_.bg = palette(v - 100 + 8);
    } else if (v == 39) {
      pen_.fg = TerminalColour{};
    } else if (v == 49) {
      pen_.bg = TerminalColour{};
    } else if (v == 38 || v == 48) {
      TerminalColour colour;
      if (i + 2 < values.size() && values[i + 1] == 5) {
        colour = palette(values[i + 2]);
        // Steps over the values used here, or the loop would take them for attributes of their
        // own.
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        // Packed as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
        uint32_t rgb = static_cast<uint32_t>((values[i + 2] << 16) | (values[i + 3] << 8) | values[i + 4]);
        colour = TerminalColour{TerminalColour::Kind::Rgb, rgb};
        i += 4;
      } else {
        return;  // a form xterm would not take either: the rest is lost
      }
      (v == 38 ? pen_.fg : pen_.bg) = colour;
    }
  }
}

void TerminalModel::feed(std::string_view bytes) {
  for (char byte : bytes) {
    auto u = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Utf8:
        if ((u & 0xC0) == 0x80) {
          utf8_value_ = (utf8_value_ << 6) | (u & 0x3F);
          if (--utf8_left_ == 0) {
            put(utf8_value_);
            state_ = State::Ground;
          }
          continue;
        }
        // The character broke off. Its bits are dropped, and this byte is handled as a fresh one
        // below.
        state_ = State::Ground;
        [[fallthrough]];
      case State::Ground:
        if (u == 0x1B) {
          state_ = State::Escape;
          intermediate_ = 0;
        } else if (u == '\r') {
          col_ = 0;
          wrap_pending_ = false;
        } else if (u == '\n' || u == 0x0B || u == 0x0C) {
          line_feed();
        } else if (u == '\b') {
          if (col_ > 0) --col_;
          wrap_pending_ = false;
        } else if (u == '\t') {
          // Tab stops are eight columns apart: columns 0 to 7 go to 8, and 72 onwards to the last
          // column, 79.
          col_ = std::min((col_ / 8 + 1) * 8, kCols - 1);
        } else if (u == 0x0E || u == 0x0F || u < 0x20 || u == 0x7F) {
          // shift out/in and other controls: nothing drawn
        } else if (u >= 0xC0) {
          // The lead byte tells how many bytes follow and gives the first bits: E2 leaves 2 to
          // come and the value 2.
          utf8_left_ = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : 1;
          utf8_value_ = u & (u >= 0xF0 ? 0x07 : u >= 0xE0 ? 0x0F : 0x1F);
          state_ = State::Utf8;
        } else if (u >= 0x80) {
          put(U'\uFFFD');
        } else {
          put(line_drawing_ ? line_drawing(byte) : static_cast<char32_t>(u));
        }
        break;
      case State::Escape:
        if (byte == '[') {
          state_ = State::Csi;
          params_.clear();
          intermediate_ = 0;
        } else if (byte == ']') {
          state_ = State::Osc;
        } else if (byte == '(' || byte == ')' || byte == '*' || byte == '+' || byte == '#' || byte == ' ') {
          intermediate_ = byte;
          state_ = State::EscapeIntermediate;
        } else {
          esc(byte);
          state_ = State::Ground;
        }
        break;
      case State::EscapeIntermediate:
        // Only G0 changes what is drawn: '0' selects line drawing and another byte ends it. After
        // the other introducers the byte is just swallowed.
        if (intermediate_ == '(') line_drawing_ = byte == '0';
        intermediate_ = 0;
        state_ = State::Ground;
        break;
      case State::Csi:
        if (u >= 0x40 && u <= 0x7E) {
          csi(byte);
          intermediate_ = 0;
          state_ = State::Ground;
        } else if (u >= 0x20 && u <= 0x2F) {
          intermediate_ = byte;
        } else {
          params_ += byte;
        }
        break;
      case State::Osc:
        if (u == 0x07) state_ = State::Ground;
        else if (u == 0x1B) state_ = State::OscEscape;
        break;
      case State::OscEscape:
        // A string ends with BEL or ESC \; another byte after ESC resumes it.
        state_ = byte == '\\' ? State::Ground : State::Osc;
        break;
    }
  }
}

}  // namespace tp::testing

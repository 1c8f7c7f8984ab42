#include "console/terminal/frame_writer.h"

#include <algorithm>
#include <cctype>

#include "console/colour_roles.h"
#include "console/pc_charset.h"
#include "console/terminal/narrow_glyphs.h"

namespace tp {

namespace {

// The parameter of a standard "ESC [ n m" attribute string, or nothing.
std::optional<std::string> sgr_parameter(const std::string& sequence) {
  if (sequence.size() < 4 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm') return std::nullopt;
  std::string inner = sequence.substr(2, sequence.size() - 3);
  if (inner.empty()) return std::nullopt;
  for (char c : inner) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ';') return std::nullopt;
  }
  return inner;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Every mode but Eight and Mono has a colour of its own for each of the 16.
bool sixteen_foregrounds(ColourMode mode) { return mode != ColourMode::Eight && mode != ColourMode::Mono; }

void keep_shorter(std::optional<std::string>& best, std::optional<std::string> candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

}  // namespace

std::string without_padding(std::string_view capability) {
  std::string out;
  for (size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      size_t end = capability.find('>', i + 2);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

FrameWriter::FrameWriter(TerminalCaps caps) : caps_(std::move(caps)) {
  // Joining needs every string the colour mode uses in the standard form.
  bool standard = true;
  auto take = [&standard](const std::string& sequence, std::string& param) {
    if (auto p = sgr_parameter(sequence)) {
      param = *p;
    } else {
      standard = false;
    }
  };
  if (caps_.colours != ColourMode::Mono) {
    int fgs = sixteen_foregrounds(caps_.colours) ? 16 : 8;
    for (int i = 0; i < fgs; ++i) take(caps_.setaf[i], fg_param_[i]);
    for (int i = 0; i < 8; ++i) take(caps_.setab[i], bg_param_[i]);
  }
  if (!sixteen_foregrounds(caps_.colours)) take(caps_.bold, bold_param_);
  if (caps_.colours == ColourMode::Mono) take(caps_.rev, rev_param_);
  joined_sgr_ = standard;
}

void FrameWriter::forget() {
  shown_valid_ = false;
  pen_.reset();
  acs_ = Known::No;
  cursor_shown_ = Known::No;
  cursor_known_ = false;
}

std::string FrameWriter::reset() {
  std::string out = caps_.sgr0;
  pen_ = Pen{};
  if (!caps_.rmacs.empty()) {
    out += caps_.rmacs;
    acs_ = Known::Off;
  }
  return out;
}

FrameWriter::Glyph FrameWriter::glyph_for(Cell cell) const {
  Glyph glyph;
  int fg = attr_fg(cell.attr);
  int bg = attr_bg(cell.attr);
  uint8_t ch = cell.ch;
  switch (caps_.colours) {
    case ColourMode::TrueColour:
    case ColourMode::Palette256:
      glyph.pen = Pen{static_cast<int8_t>(fg), static_cast<int8_t>(bg), false, false};
      break;
    case ColourMode::Sixteen:
      // Never in the background's own named colour, which would hide the text.
      glyph.pen = Pen{static_cast<int8_t>(named_foreground(caps_.colours, fg, bg)), static_cast<int8_t>(bg), false,
                      false};
      break;
    case ColourMode::Eight:
      // The bright half as its base colour in bold, never the background's colour.
      fg = named_foreground(caps_.colours, fg, bg);
      glyph.pen = Pen{static_cast<int8_t>(fg & 7), static_cast<int8_t>(bg), fg >= 8, false};
      break;
    case ColourMode::Mono: {
      // The look of the cell's role, or of its colours where no role has them.
      const MonoLook look = mono_look(cell.attr);
      glyph.pen.reverse = look.reverse;
      glyph.pen.bold = look.bold;
      if (look.blank) ch = ' ';
      break;
    }
  }
  if (caps_.utf8) {
    std::string_view utf8 = pc_charset_utf8(ch);
    std::copy(utf8.begin(), utf8.end(), glyph.text.begin());
    glyph.size = static_cast<uint8_t>(utf8.size());
    return glyph;
  }
  NarrowGlyph narrow = pc_charset_narrow(ch);
  char drawn = narrow.line_drawing != 0 ? caps_.acs[static_cast<unsigned char>(narrow.line_drawing) & 127] : 0;
  if (drawn != 0 && !caps_.smacs.empty()) {
    glyph.text[0] = drawn;
    glyph.acs = true;
  } else {
    glyph.text[0] = narrow.ascii;
  }
  glyph.size = 1;
  return glyph;
}

bool FrameWriter::same_look(const Glyph& shown, const Glyph& wanted) {
  if (shown.acs != wanted.acs || shown.size != wanted.size || shown.text != wanted.text) return false;
  if (shown.pen == wanted.pen) return true;
  // A blank shows its background only.
  return wanted.blank() && shown.pen.bg == wanted.pen.bg && shown.pen.reverse == wanted.pen.reverse;
}

// Whether a cell can be written again with the attributes and character set in force.
bool FrameWriter::drawable_as_is(const Glyph& glyph) const {
  if (!pen_) return false;
  if (glyph.acs ? acs_ != Known::On : (acs_ == Known::On || (acs_ == Known::No && !caps_.rmacs.empty()))) {
    return false;
  }
  Glyph as_drawn = glyph;
  as_drawn.pen = *pen_;
  return same_look(as_drawn, glyph);
}

void FrameWriter::set_pen(std::string& out, const Pen& pen) {
  if (pen_ && *pen_ == pen) return;
  bool reset = !pen_ || (pen_->bold && !pen.bold) || (pen_->reverse && !pen.reverse) ||
               (pen_->fg >= 0 && pen.fg < 0) || (pen_->bg >= 0 && pen.bg < 0);
  Pen from = reset ? Pen{} : *pen_;
  if (joined_sgr_) {
    std::string params = reset ? "0" : "";
    auto add = [&params](const std::string& param) {
      if (!params.empty()) params += ';';
      params += param;
    };
    if (pen.bold && !from.bold) add(bold_param_);
    if (pen.reverse && !from.reverse) add(rev_param_);
    if (pen.fg >= 0 && pen.fg != from.fg) add(fg_param_[pen.fg]);
    if (pen.bg >= 0 && pen.bg != from.bg) add(bg_param_[pen.bg]);
    out += "\x1b[" + params + "m";
  } else {
    if (reset) {
      out += caps_.sgr0;
      // The description's reset may also leave the line-drawing set.
      if (acs_ == Known::On) acs_ = Known::No;
    }
    if (pen.bold && !from.bold) out += caps_.bold;
    if (pen.reverse && !from.reverse) out += caps_.rev;
    if (pen.fg >= 0 && pen.fg != from.fg) out += caps_.setaf[pen.fg];
    if (pen.bg >= 0 && pen.bg != from.bg) out += caps_.setab[pen.bg];
  }
  pen_ = pen;
}

void FrameWriter::set_charset(std::string& out, bool acs) {
  if (acs && acs_ != Known::On) {
    out += caps_.smacs;
    acs_ = Known::On;
  } else if (!acs && acs_ != Known::Off && !caps_.rmacs.empty()) {
    out += caps_.rmacs;
    acs_ = Known::Off;
  }
}

std::optional<std::string> FrameWriter::horizontal(int from, int to) const {
  if (from == to) return std::string();
  std::optional<std::string> best;
  if (to < from) {
    if (!caps_.cub1.empty()) keep_shorter(best, repeated(caps_.cub1, from - to));
    if (caps_.cub) keep_shorter(best, caps_.cub(from - to));
  } else {
    if (!caps_.cuf1.empty()) keep_shorter(best, repeated(caps_.cuf1, to - from));
    if (caps_.cuf) keep_shorter(best, caps_.cuf(to - from));
  }
  if (caps_.hpa) keep_shorter(best, caps_.hpa(to));
  return best;
}

std::optional<std::string> FrameWriter::vertical(int from, int to) const {
  if (from == to) return std::string();
  std::optional<std::string> best;
  if (to > from) {
    if (!caps_.lf.empty()) keep_shorter(best, repeated(caps_.lf, to - from));
    if (caps_.cud) keep_shorter(best, caps_.cud(to - from));
  } else {
    if (!caps_.cuu1.empty()) keep_shorter(best, repeated(caps_.cuu1, from - to));
    if (caps_.cuu) keep_shorter(best, caps_.cuu(from - to));
  }
  return best;
}

std::string FrameWriter::cheapest_move(int row, int col) const {
  std::optional<std::string> best = caps_.cup(row, col);
  if (!cursor_known_) return *best;
  auto v = vertical(row_, row);
  if (v) {
    if (auto h = horizontal(col_, col)) keep_shorter(best, *v + *h);
    if (!caps_.cr.empty()) {
      if (auto h = horizontal(0, col)) keep_shorter(best, caps_.cr + *v + *h);
    }
  }
  return *best;
}

// The unchanged cells between the cursor and `to` on its row, written again, when
// they can be with the attributes in force.
std::optional<std::string> FrameWriter::gap_rewrite(int row, int to) const {
  if (!cursor_known_ || row != row_ || to <= col_ || to - col_ > 16) return std::nullopt;
  std::string out;
  for (int col = col_; col < to; ++col) {
    const Glyph& glyph = shown_[row * kCols + col];
    if (!drawable_as_is(glyph)) return std::nullopt;
    out.append(glyph.text.data(), glyph.size);
  }
  return out;
}

void FrameWriter::move_to(std::string& out, int row, int col) {
  if (cursor_known_ && row == row_ && col == col_) return;
  std::string move = cheapest_move(row, col);
  auto rewrite = gap_rewrite(row, col);
  out += rewrite && rewrite->size() < move.size() ? *rewrite : move;
  row_ = row;
  col_ = col;
  cursor_known_ = true;
}

// Where a run of blanks that could be erased at once ends: the last changed cell of
// the run of cells on the row that look like the blank at `index`, plus one.
int FrameWriter::blank_run_end(const std::array<Glyph, kRows * kCols>& wanted,
                               const std::array<bool, kRows * kCols>& changed, int index) const {
  const Glyph& first = wanted[index];
  int row_end = (index / kCols + 1) * kCols;
  int end = index + 1;
  for (int i = index; i < row_end; ++i) {
    const Glyph& g = wanted[i];
    if (!g.blank() || g.pen.bg != first.pen.bg || g.pen.reverse != first.pen.reverse) break;
    if (changed[i]) end = i + 1;
  }
  return end;
}

// The erase of cells index..end-1 with the blank's colours, where the terminal can.
std::optional<std::string> FrameWriter::erase_string(int index, int end) const {
  bool at_row_end = end % kCols == 0;
  std::optional<std::string> best;
  if (at_row_end && caps_.cols == kCols && !caps_.el.empty()) best = caps_.el;
  if (caps_.ech) keep_shorter(best, caps_.ech(end - index));
  return best;
}

std::string FrameWriter::update(const Frame& frame, const CursorWish& cursor) {
  std::string out;
  if (!cursor.visible && cursor_shown_ != Known::Off) {
    out += caps_.civis;
    cursor_shown_ = Known::Off;
  }
  if (!shown_valid_) {
    // Everything afresh: the whole window in its own colours, then every cell.
    out += reset();
    out += caps_.clear;
    // Without a clear nothing is known of the cells: every one is written.
    shown_.fill(caps_.clear.empty() ? Glyph{} : Glyph{{' '}, 1, false, Pen{}});
    shown_valid_ = true;
    cursor_known_ = false;
  }

  std::array<Glyph, kRows * kCols> wanted;
  std::array<bool, kRows * kCols> changed;
  for (int i = 0; i < kRows * kCols; ++i) {
    wanted[i] = glyph_for(frame[i]);
    changed[i] = !same_look(shown_[i], wanted[i]);
  }

  for (int i = 0; i < kRows * kCols;) {
    if (!changed[i]) {
      ++i;
      continue;
    }
    int row = i / kCols;
    int col = i % kCols;
    const Glyph& glyph = wanted[i];
    // Erasing fills with the background in force (or the terminal's own without bce).
    bool erasable = glyph.blank() && !glyph.pen.reverse && (caps_.bce || glyph.pen.bg < 0);
    if (erasable) {
      int end = blank_run_end(wanted, changed, i);
      auto erase = erase_string(i, end);
      // Writing the blanks moves the cursor past them; an erase leaves it, so it
      // pays only when the run is longer than the erase and a move after it.
      if (erase && static_cast<int>(erase->size()) + 4 < end - i) {
        move_to(out, row, col);
        Pen pen = glyph.pen;
        if (pen_ && pen_->bg == pen.bg && pen_->reverse == pen.reverse) pen = *pen_;
        set_pen(out, pen);
        out += *erase;
        for (int k = i; k < end; ++k) {
          shown_[k] = wanted[k];
          shown_[k].pen = pen;
        }
        i = end;
        continue;
      }
    }
    move_to(out, row, col);
    if (!drawable_as_is(glyph)) {
      set_pen(out, glyph.pen);
      set_charset(out, glyph.acs);
    }
    out.append(glyph.text.data(), glyph.size);
    shown_[i] = glyph;
    shown_[i].pen = *pen_;
    // At the right edge the terminal's cursor position depends on its wrapping rules.
    if (col + 1 >= kCols) {
      cursor_known_ = false;
    } else {
      col_ = col + 1;
    }
    ++i;
  }

  // Only once the attributes in force are known: a frame drawn afresh knows them.
  if (cursor.colour && pen_) set_pen(out, glyph_for(Cell{'x', *cursor.colour}).pen);
  if (cursor.visible) {
    move_to(out, cursor.row - 1, cursor.col - 1);
    if (cursor_shown_ != Known::On) {
      out += caps_.cnorm;
      cursor_shown_ = Known::On;
    }
  }
  return out;
}

}  // namespace tp

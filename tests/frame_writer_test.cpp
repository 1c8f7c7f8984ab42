// The bytes the terminal backend sends for a frame, and what a terminal makes of them.
#include "console/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "console/colour_roles.h"
#include "console/pc_charset.h"
#include "console/scripted_backend.h"
#include "season/screen_image.h"
#include "support/fixtures.h"
#include "support/key_stream.h"
#include "support/shipped_season.h"
#include "support/terminal_model.h"

namespace tp {
namespace {

std::function<std::string(int)> csi(char final_byte) {
  return [final_byte](int n) { return "\x1b[" + std::to_string(n) + final_byte; };
}

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // the PC's colour order in ANSI numbers

bool exact(ColourMode colours) { return colours == ColourMode::TrueColour || colours == ColourMode::Palette256; }

// An xterm as its description gives it, in a window of `cols` columns; in an exact
// mode its colours are the standard 256-colour or 24-bit ones.
TerminalCaps xterm(ColourMode colours = ColourMode::Sixteen, bool utf8 = true, int cols = kCols) {
  TerminalCaps caps;
  caps.colours = colours;
  caps.utf8 = utf8;
  caps.cols = cols;
  caps.bce = true;
  for (int colour = 0; colour < 16; ++colour) {
    bool bright = colour >= 8 && colours == ColourMode::Sixteen;
    caps.setaf[colour] = exact(colours) ? exact_colour_sequence(colours, colour, false)
                                        : "\x1b[" + std::string(bright ? "9" : "3") + std::to_string(kAnsi[colour & 7]) + "m";
  }
  for (int colour = 0; colour < 8; ++colour) {
    caps.setab[colour] = exact(colours) ? exact_colour_sequence(colours, colour, true)
                                        : "\x1b[4" + std::to_string(kAnsi[colour]) + "m";
  }
  caps.sgr0 = "\x1b(B\x1b[m";
  caps.bold = "\x1b[1m";
  caps.rev = "\x1b[7m";
  if (!utf8) {
    caps.smacs = "\x1b(0";
    caps.rmacs = "\x1b(B";
    for (char letter : std::string("`afgjklmnqtuvwx~")) caps.acs[static_cast<unsigned char>(letter)] = letter;
  }
  caps.cup = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  caps.hpa = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  caps.cuf = csi('C');
  caps.cub = csi('D');
  caps.cuu = csi('A');
  caps.cud = csi('B');
  caps.ech = csi('X');
  caps.cr = "\r";
  caps.lf = "\n";
  caps.cub1 = "\b";
  caps.cuf1 = "\x1b[C";
  caps.cuu1 = "\x1b[A";
  caps.el = "\x1b[K";
  caps.clear = "\x1b[H\x1b[2J";
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?12l\x1b[?25h";
  return caps;
}

constexpr uint8_t kText = make_attr(kBrightWhite, kBlue);
constexpr CursorWish kHidden{};

Frame filled(uint8_t attr = kText) {
  Frame frame;
  frame.fill(Cell{' ', attr});
  return frame;
}

void put(Frame& frame, int row, int col, std::string_view text, uint8_t attr = kText) {
  for (char c : text) frame[(row - 1) * kCols + (col++ - 1)] = Cell{static_cast<uint8_t>(c), attr};
}

Frame frame_of(const Screen& screen) {
  Frame frame;
  for (int i = 0; i < kRows * kCols; ++i) frame[i] = screen.at(i / kCols + 1, i % kCols + 1);
  return frame;
}

// A writer that has drawn `frame` already.
FrameWriter drawn(const Frame& frame, TerminalCaps caps = xterm()) {
  FrameWriter writer(std::move(caps));
  writer.update(frame, kHidden);
  return writer;
}

TEST(FrameWriter, FirstFrameClearsInTheTerminalsColoursThenDrawsEveryRow) {
  FrameWriter writer(xterm());
  Frame frame = filled();
  put(frame, 1, 1, "AB");
  std::string bytes = writer.update(frame, kHidden);
  // An erase leaves the cursor where it was: a line feed reaches the next row's start.
  std::string rows = "\r\n\x1b[K";
  for (int row = 3; row <= kRows; ++row) rows += "\n\x1b[K";
  EXPECT_EQ(bytes, "\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[1;1H\x1b[97;44mAB\x1b[K" + rows);
}

TEST(FrameWriter, NothingChangedSendsNothing) {
  Frame frame = filled();
  put(frame, 3, 3, "MAIN MENU");
  FrameWriter writer = drawn(frame);
  EXPECT_EQ(writer.update(frame, kHidden), "");
  // A blank looks the same whatever its foreground.
  Frame other_ink = frame;
  other_ink[0].attr = make_attr(kYellow, kBlue);
  EXPECT_EQ(writer.update(other_ink, kHidden), "");
}

TEST(FrameWriter, ChangesAreReachedByTheCheapestMove) {
  Frame frame = filled();
  FrameWriter writer = drawn(frame);
  struct Step {
    int row, col;
    std::string_view text;
    std::string expected;
  };
  const Step steps[] = {
      {5, 11, "X", "\x1b[5;11HX"},   // from nowhere known: the cursor address
      {5, 10, "W", "\b\bW"},          // two back
      {5, 14, "Y", "X  Y"},           // the unchanged cells between, written again
      {5, 40, "Z", "\x1b[25CZ"},      // along the row
      {5, 2, "V", "\x1b[2GV"},        // back along the row
      {7, 1, "Q", "\r\n\nQ"},         // start of a row below
      {8, 2, "R", "\nR"},             // straight down
      {6, 2, "S", "\x1b[2A\bS"},      // up and back
  };
  for (const Step& step : steps) {
    put(frame, step.row, step.col, step.text);
    EXPECT_EQ(writer.update(frame, kHidden), step.expected) << step.text;
  }
}

TEST(FrameWriter, OneSequenceForEachChangeOfColour) {
  Frame frame = filled();
  FrameWriter writer = drawn(frame);
  // A bar across a row: both colours at once, then the foreground alone, then back.
  put(frame, 4, 10, "BY WEEK", make_attr(kBrightWhite, kGreen));
  put(frame, 4, 17, "!", make_attr(kYellow, kGreen));
  put(frame, 4, 18, "ok");
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[4;10H\x1b[42mBY WEEK\x1b[93m!\x1b[97;44mok");
  // The colour in force stays in force across frames: no reset after a frame.
  put(frame, 4, 30, "more");
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[10Cmore");
}

// Each way of sending colours: the first cell's colours, then the bar of
// OneSequenceForEachChangeOfColour (background, foreground, both), each one sequence.
TEST(FrameWriter, EachColourModeSendsItsOwnSequencesJoined) {
  struct Case {
    ColourMode mode;
    std::string first;  // the colours of the first frame's first cell
    std::string bar;
  };
  const Case cases[] = {
      {ColourMode::Sixteen, "\x1b[97;44m", "\x1b[42mBY WEEK\x1b[93m!\x1b[97;44mok"},
      {ColourMode::Eight, "\x1b[1;37;44m", "\x1b[42mBY WEEK\x1b[33m!\x1b[37;44mok"},
      {ColourMode::Palette256, "\x1b[38;5;231;48;5;19m",
       "\x1b[48;5;34mBY WEEK\x1b[38;5;227m!\x1b[38;5;231;48;5;19mok"},
      {ColourMode::TrueColour, "\x1b[38;2;255;255;255;48;2;0;0;170m",
       "\x1b[48;2;0;170;0mBY WEEK\x1b[38;2;255;255;85m!\x1b[38;2;255;255;255;48;2;0;0;170mok"},
  };
  // The blank rows are erased in the colours set once.
  std::string rows = "\x1b[K";
  for (int row = 2; row <= kRows; ++row) rows += "\n\x1b[K";
  for (const Case& c : cases) {
    FrameWriter writer(xterm(c.mode));
    Frame frame = filled();
    EXPECT_EQ(writer.update(frame, kHidden), "\x1b[?25l\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[1;1H" + c.first + rows)
        << static_cast<int>(c.mode);
    put(frame, 4, 10, "BY WEEK", make_attr(kBrightWhite, kGreen));
    put(frame, 4, 17, "!", make_attr(kYellow, kGreen));
    put(frame, 4, 18, "ok");
    EXPECT_EQ(writer.update(frame, kHidden), "\x1b[4;10H" + c.bar) << static_cast<int>(c.mode);
    // Blinking costs the same in every mode: no colour is sent again.
    put(frame, 4, 20, "_");
    EXPECT_EQ(writer.update(frame, kHidden), "_") << static_cast<int>(c.mode);
  }
}

// As the score form: a frame whose last cell is in another colour, the program about
// to write at its cursor in its own colour. The colour goes out with the frame, and
// the first blink after it costs a move and the character only.
TEST(FrameWriter, AFrameLeavesTheTerminalInTheScreensColour) {
  struct Case {
    ColourMode mode;
    std::string before, after;  // the bytes before the frame's last cell and after it
  };
  const Case cases[] = {
      // The blank rows were erased, which left the cursor on the last row.
      {ColourMode::Sixteen, "\x1b[96m", "\x1b[97m"},
      {ColourMode::Eight, "\x1b[36m", "\x1b[37m"},
      {ColourMode::Palette256, "\x1b[38;5;87m", "\x1b[38;5;231m"},
      {ColourMode::TrueColour, "\x1b[38;2;85;255;255m", "\x1b[38;2;255;255;255m"},
      // Both plain, and the cleared window needed no cell written at all.
      {ColourMode::Mono, "\x1b[25;1H", ""},
  };
  for (const Case& c : cases) {
    Frame frame = filled();
    FrameWriter writer = drawn(frame, xterm(c.mode));
    const CursorWish at_the_box{false, 7, 36, kText};
    put(frame, 25, 1, "=", make_attr(kLightCyan, kBlue));
    EXPECT_EQ(writer.update(frame, at_the_box), c.before + "=" + c.after) << static_cast<int>(c.mode);
    put(frame, 7, 35, "_");
    EXPECT_EQ(writer.update(frame, at_the_box), "\x1b[7;35H_") << static_cast<int>(c.mode);
    EXPECT_EQ(writer.update(frame, at_the_box), "") << static_cast<int>(c.mode);
  }
}

TEST(FrameWriter, BlinkingCellCostsTwoBytes) {
  Frame frame = filled();
  put(frame, 7, 35, " ");
  FrameWriter writer = drawn(frame);
  put(frame, 7, 35, "_");
  writer.update(frame, kHidden);
  for (std::string_view flip : {" ", "_", " "}) {
    put(frame, 7, 35, flip);
    EXPECT_EQ(writer.update(frame, kHidden), "\b" + std::string(flip));
  }
}

TEST(FrameWriter, LongBlankRunsAreErasedWithinTheFrameOnly) {
  Frame frame = filled();
  put(frame, 10, 1, std::string(80, 'x'));
  FrameWriter writer = drawn(frame);
  put(frame, 10, 1, std::string(80, ' '));
  put(frame, 10, 1, "A");
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[15AA\x1b[K");

  // In a wider window an erase to the end of the line would colour cells beyond the
  // frame: only the frame's cells are erased.
  FrameWriter wide = drawn(filled(), xterm(ColourMode::Sixteen, true, 100));
  Frame row = filled();
  put(row, 10, 1, std::string(80, 'x'));
  wide.update(row, kHidden);
  put(row, 10, 1, std::string(80, ' '));
  put(row, 10, 1, "A");
  EXPECT_EQ(wide.update(row, kHidden), "\x1b[10;1HA\x1b[79X");

  // Without background colour erase an erase would show the terminal's own colour.
  TerminalCaps no_bce = xterm();
  no_bce.bce = false;
  FrameWriter plain = drawn(frame, no_bce);
  put(frame, 12, 1, std::string(20, '-'));
  plain.update(frame, kHidden);
  put(frame, 12, 1, std::string(20, ' '));
  EXPECT_EQ(plain.update(frame, kHidden), "\r" + std::string(20, ' '));
}

TEST(FrameWriter, CursorShownAtItsPlaceAndHiddenAgain) {
  Frame frame = filled();
  FrameWriter writer = drawn(frame);
  EXPECT_EQ(writer.update(frame, CursorWish{true, 7, 35}), "\x1b[7;35H\x1b[?12l\x1b[?25h");
  EXPECT_EQ(writer.update(frame, CursorWish{true, 7, 35}), "");
  put(frame, 7, 35, "2");
  EXPECT_EQ(writer.update(frame, CursorWish{true, 7, 36}), "2");
  EXPECT_EQ(writer.update(frame, CursorWish{true, 7, 38}), "  ");  // cheaper than a move
  EXPECT_EQ(writer.update(frame, CursorWish{true, 7, 70}), "\x1b[32C");
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[?25l");
  EXPECT_EQ(writer.update(frame, kHidden), "");
}

TEST(FrameWriter, EightColoursShowTheBrightHalfInBold) {
  Frame frame = filled(make_attr(kLightGrey, kBlue));
  FrameWriter writer = drawn(frame, xterm(ColourMode::Eight));
  put(frame, 2, 1, "A", make_attr(kBrightWhite, kBlue));
  put(frame, 2, 2, "b", make_attr(kLightGrey, kBlue));
  // Bold can only be turned off by a reset, which is joined with the colours.
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[23A\x1b[1mA\x1b[0;37;44mb");
}

TEST(FrameWriter, WithoutColoursBarsAreReverseAndHiddenTextStaysHidden) {
  Frame frame = filled(make_attr(kLightGrey, kBlack));
  FrameWriter writer = drawn(frame, xterm(ColourMode::Mono));
  put(frame, 4, 10, "BAR", make_attr(kBrightWhite, kGreen));
  put(frame, 4, 13, "!", make_attr(kYellow, kBlue));
  put(frame, 4, 14, "secret", make_attr(kBlue, kBlue));
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[4;10H\x1b[7mBAR\x1b[0;1m!");
}

// The look without colours that every attribute has always had, the roles' colours
// and those of the stored score form's own cells alike: reverse on a background other
// than blue or black, bold in yellow, light red or red, blank in the background's colour.
void expect_mono_look(const testing::TerminalModel& terminal, const Frame& frame, const std::string& what) {
  const auto& unicode = pc_charset_unicode();
  for (int i = 0; i < kRows * kCols; ++i) {
    const int row = i / kCols + 1;
    const int col = i % kCols + 1;
    const int fg = attr_fg(frame[i].attr);
    const int bg = attr_bg(frame[i].attr);
    const char32_t ch = fg == bg ? U' ' : unicode[frame[i].ch];
    const testing::CellStyle& style = terminal.style_at(row, col);
    const std::string where = what + ": row " + std::to_string(row) + ", column " + std::to_string(col);
    ASSERT_EQ(terminal.at(row, col), ch) << where;
    ASSERT_EQ(style.fg, testing::TerminalColour{}) << where;
    ASSERT_EQ(style.bg, testing::TerminalColour{}) << where;
    ASSERT_EQ(style.reverse, bg != kBlue && bg != kBlack) << where;
    if (ch != U' ') {
      ASSERT_EQ(style.bold, fg == kYellow || fg == kLightRed || fg == kRed) << where;
    }
  }
}

TEST(FrameWriter, WithoutColoursEveryAttributeAndTheStoredFormsKeepTheirLook) {
  // Every attribute, each on a letter and a blank, on a frame of normal text.
  Frame frame = filled();
  for (int attr = 0; attr < 128; ++attr) {
    put(frame, 3 + attr / 32, 1 + 2 * (attr % 32), "A ", static_cast<uint8_t>(attr));
  }
  for (bool afresh : {true, false}) {
    FrameWriter writer = drawn(filled(make_attr(kYellow, kGreen)), xterm(ColourMode::Mono));
    if (afresh) writer.forget();
    testing::TerminalModel terminal;
    terminal.feed(writer.update(filled(make_attr(kYellow, kGreen)), kHidden));
    terminal.feed(writer.update(frame, kHidden));
    expect_mono_look(terminal, frame, afresh ? "every attribute afresh" : "every attribute as changes");
  }
  // The score forms as stored, which hold colours no role has (the frame's light cyan).
  for (const char* file : {"SCORES.BSV", "SCORES16.BSV"}) {
    Screen form;
    load_screen_image(form, testing::shipped_data() / file);
    const Frame form_frame = frame_of(form);
    EXPECT_TRUE(std::any_of(form_frame.begin(), form_frame.end(),
                            [](const Cell& cell) { return !role_of(cell.attr).has_value(); }))
        << file;
    FrameWriter writer(xterm(ColourMode::Mono));
    testing::TerminalModel terminal;
    terminal.feed(writer.update(form_frame, kHidden));
    expect_mono_look(terminal, form_frame, file);
  }
}

TEST(FrameWriter, NonStandardAttributeStringsAreSentAsTheyStand) {
  TerminalCaps caps = xterm();
  for (auto& setaf : caps.setaf) setaf = "<f" + std::to_string(&setaf - caps.setaf.data()) + ">";
  Frame frame = filled();
  FrameWriter writer = drawn(frame, caps);
  put(frame, 1, 1, "A", make_attr(kYellow, kGreen));
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[24A<f14>\x1b[42mA");
}

TEST(FrameWriter, NarrowLocaleUsesTheLineDrawingSet) {
  Frame frame = filled();
  FrameWriter writer = drawn(frame, xterm(ColourMode::Sixteen, false));
  put(frame, 2, 1, "\xb1\xb1=\xc4");
  EXPECT_EQ(writer.update(frame, kHidden), "\x1b[23A\x1b(0aa\x1b(B=\x1b(0q");
  // Without line drawing, plain characters stand in.
  TerminalCaps ascii = xterm(ColourMode::Sixteen, false);
  ascii.smacs.clear();
  FrameWriter plain = drawn(filled(), ascii);
  EXPECT_EQ(plain.update(frame, kHidden), "\x1b[23A##=-");
}

TEST(FrameWriter, PaddingIsLeftOut) {
  EXPECT_EQ(without_padding("\x1b[1m$<2>"), "\x1b[1m");
  EXPECT_EQ(without_padding("\x1b[H\x1b[J$<50/*>x"), "\x1b[H\x1b[Jx");
  EXPECT_EQ(without_padding("cost $5"), "cost $5");
}

// The colours an xterm shows for a PC colour in each mode that sends colours, with
// whether it is bold (the bright half of eight colours).
testing::TerminalColour shown_colour(ColourMode mode, int colour) {
  using testing::TerminalColour;
  switch (mode) {
    case ColourMode::TrueColour: {
      Rgb rgb = kPcRgb[colour];
      return {TerminalColour::Kind::Rgb, static_cast<uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b)};
    }
    case ColourMode::Palette256: return {TerminalColour::Kind::Palette, kPcPalette256[colour]};
    case ColourMode::Sixteen:
      return {TerminalColour::Kind::Palette, static_cast<uint32_t>(kAnsi[colour & 7] + (colour & 8))};
    default: return {TerminalColour::Kind::Palette, static_cast<uint32_t>(kAnsi[colour & 7])};
  }
}

// Random frames, one after the other, in every mode that sends colours: the terminal
// ends up showing each exactly, every character in its colours (a blank in its
// background), where the named colours would hide it in its stand-in.
TEST(FrameWriter, TerminalShowsEveryFrameOfARandomSequence) {
  const auto& unicode = pc_charset_unicode();
  for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight, ColourMode::Palette256, ColourMode::TrueColour}) {
    for (bool wide : {false, true}) {
      FrameWriter writer(xterm(mode, true, wide ? 100 : kCols));
      testing::TerminalModel terminal;
      std::mt19937 random(wide ? 7 : 42);
      Frame frame = filled();
      for (int step = 0; step < 60; ++step) {
        int changes = step % 10 == 0 ? 2000 : static_cast<int>(random() % 40);
        for (int i = 0; i < changes; ++i) {
          int at = static_cast<int>(random() % frame.size());
          int length = 1 + static_cast<int>(random() % 30);
          uint8_t ch = random() % 3 == 0 ? ' ' : static_cast<uint8_t>(random() % 256);
          uint8_t attr = static_cast<uint8_t>(random() % 128);
          for (int k = at; k < std::min<int>(at + length, kRows * kCols); ++k) frame[k] = Cell{ch, attr};
        }
        CursorWish cursor{random() % 2 == 0, 1 + static_cast<int>(random() % kRows),
                          1 + static_cast<int>(random() % kCols)};
        if (random() % 2 == 0) cursor.colour = static_cast<uint8_t>(random() % 128);
        terminal.feed(writer.update(frame, cursor));
        for (int i = 0; i < kRows * kCols; ++i) {
          int row = i / kCols + 1;
          int col = i % kCols + 1;
          char32_t ch = unicode[frame[i].ch];
          ASSERT_EQ(terminal.at(row, col), ch) << "mode " << static_cast<int>(mode) << " step " << step << " cell " << i;
          const testing::CellStyle& style = terminal.style_at(row, col);
          int fg = named_foreground(mode, attr_fg(frame[i].attr), attr_bg(frame[i].attr));
          ASSERT_EQ(style.bg, shown_colour(mode, attr_bg(frame[i].attr)))
              << "mode " << static_cast<int>(mode) << " step " << step << " cell " << i;
          if (ch == U' ') continue;
          ASSERT_EQ(style.fg, shown_colour(mode, fg)) << "mode " << static_cast<int>(mode) << " step " << step << " cell " << i;
          if (!exact(mode)) {
            ASSERT_NE(style.fg, style.bg) << "mode " << static_cast<int>(mode) << " cell " << i;
          }
          ASSERT_EQ(style.bold, mode == ColourMode::Eight && fg >= 8) << "mode " << static_cast<int>(mode) << " cell " << i;
          ASSERT_FALSE(style.reverse);
        }
        if (cursor.visible) {
          EXPECT_EQ(terminal.cursor_row(), cursor.row);
          EXPECT_EQ(terminal.cursor_col(), cursor.col);
        }
      }
    }
  }
}

// A keyboard that keeps every different screen the program shows, in the order first shown.
class ScreenCollector : public ScriptedBackend {
 public:
  void show(const Screen& screen) override {
    ScriptedBackend::show(screen);
    auto memory = screen.memory();
    if (seen_.emplace(memory.begin(), memory.end()).second) screens.push_back(screen);
  }
  std::vector<Screen> screens;

 private:
  std::set<std::string> seen_;
};

// From the main menu through every choice and back: the bar on each item, every page
// of each list from its first week or team on (the predictions of a week already
// played after their question), the standings' and ratings' pages, the own picks'
// form and its data code, help, the score form with the week's real results, and the
// exit prompt. Keys beyond a screen's last page are ignored at the menu.
void walk_every_screen(ScriptedBackend& keys, const Season& season) {
  const League& league = season.league;
  const int entered = season.last_week;
  auto pages = [&keys](char choice, int count) {
    keys.type(std::string(1, choice) + "1\r");
    for (int page = 1; page < count; ++page) keys.extended(scan::kRight);
    keys.type("x\r");  // back to the list, back to the menu
  };
  for (int item = 0; item < 9; ++item) keys.extended(scan::kDown);
  pages('1', league.weeks());
  pages('2', league.teams);
  if (entered == 0) {
    keys.type("34");  // refused, with the notice flashed
  } else {
    pages('3', league.weeks());
    pages('4', league.teams);
  }
  keys.type("5   6   ");
  keys.type("71\r");
  for (int week = 1; week <= league.regular_weeks; ++week) {
    if (week <= entered) keys.type("Y\r");
    keys.extended(scan::kRight);  // past the last regular week: back to the list
  }
  keys.type("\r");
  pages('8', league.teams);
  keys.type("9" + std::to_string(std::min(entered + 1, league.regular_weeks)) + "\r");
  for (int pick = 0; pick < 6; ++pick) keys.type(pick % 2 == 0 ? "1" : "0").key(ordinary_key(kTab));
  keys.extended(scan::kAltD).type(" ");
  keys.extended(scan::kF1).type("    ");
  keys.extended(scan::kAltE).type("2417").extended(scan::kAltR).idle(400).extended(scan::kAltQ);
  keys.key(ordinary_key(kEsc)).type("n");
}

// Every screen of a shipped season: the walk and pseudo-random keys from the season
// with the weeks given entered.
std::vector<Screen> screens_of(std::string_view year, std::initializer_list<int> entered) {
  namespace ks = key_stream;
  const std::filesystem::path data = testing::shipped_data();
  ScreenCollector keys;
  for (int weeks : entered) {
    const Season start = ks::entered_season(data, year, weeks);
    ks::ScratchFolder folder;
    testing::copy_shipped_season(data, year, folder.path());
    save_season(start, folder.path());
    keys.type("x");
    walk_every_screen(keys, start);
    std::vector<uint8_t> input = ks::random_keys(0, 2000, static_cast<uint32_t>(weeks));
    ks::add_keys(std::span<const uint8_t>(input).subspan(1), keys);
    Program program(keys, folder.path());
    try {
      run_program(program);
    } catch (const ScriptEnded&) {
      // The keys ran out: every screen they led to was shown.
    }
  }
  return keys.screens;
}

// Whether one of the screens has a title (row 1) holding both texts.
bool titled(const std::vector<Screen>& screens, const std::string& text, const std::string& more = "") {
  return std::any_of(screens.begin(), screens.end(), [&](const Screen& screen) {
    std::string title = testing::trimmed_row(screen, 1);
    return title.find(text) != std::string::npos && title.find(more) != std::string::npos;
  });
}

bool anywhere(const std::vector<Screen>& screens, const std::string& text) {
  return std::any_of(screens.begin(), screens.end(), [&](const Screen& screen) {
    return testing::screen_text(screen).find(text) != std::string::npos;
  });
}

// In the named colours, on every screen of a season of 28 and one of 32 teams, no
// cell has its foreground in its background's colour: the terminal never hides text.
TEST(FrameWriter, NamedColoursNeverHideTextOnAnyScreen) {
  const auto& unicode = pc_charset_unicode();
  for (std::string_view year : {"1992", "2010"}) {
    SCOPED_TRACE(year);
    const League league = testing::shipped_league(testing::shipped_data(), year);
    const std::vector<Screen> screens = screens_of(year, {0, 5, league.weeks()});
    // The walk reached every page of every screen.
    for (int week = 1; week <= league.weeks(); ++week) {
      std::string number = "FOR WEEK " + std::to_string(week);
      EXPECT_TRUE(titled(screens, "SCORES " + number + " ")) << "week " << week;
      if (week > league.regular_weeks) continue;
      EXPECT_TRUE(titled(screens, "SCHEDULE " + number + " ")) << "week " << week;
      EXPECT_TRUE(titled(screens, "PREDICTIONS " + number + ",")) << "week " << week;
    }
    for (int team = 1; team <= league.teams; ++team) {
      std::string number = "(" + std::to_string(team) + ")";
      for (const char* page : {"SCHEDULE FOR ", "SCORES FOR ", "PREDICTIONS FOR "}) {
        EXPECT_TRUE(titled(screens, page, number)) << page << "team " << team;
      }
    }
    for (const char* text : {"PRESS ANY KEY TO CONTINUE...", " MAIN MENU ", "NO SCORES HAVE BEEN ENTERED",
                             "NFC Conference Stats", "AFC Conference Stats", "TEAM RATINGS",
                             "DO YOU WANT A PREDICTION ANYWAY?", "Make Your Own Predictions", "YOUR DATA CODE IS:",
                             "PRESS ANY KEY TO LEAVE THIS SCREEN", "ENTER FINAL SCORES", "EXIT? (Y/N)"}) {
      EXPECT_TRUE(anywhere(screens, text)) << text;
    }

    for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
      FrameWriter writer(xterm(mode));
      testing::TerminalModel terminal;
      int stand_ins = 0;  // cells whose own colour would have hidden them
      for (const Screen& screen : screens) {
        Frame frame;
        for (int i = 0; i < kRows * kCols; ++i) frame[i] = screen.at(i / kCols + 1, i % kCols + 1);
        terminal.feed(writer.update(frame, kHidden));
        for (int i = 0; i < kRows * kCols; ++i) {
          const int row = i / kCols + 1;
          const int col = i % kCols + 1;
          const testing::CellStyle& style = terminal.style_at(row, col);
          ASSERT_EQ(terminal.at(row, col), unicode[frame[i].ch]) << testing::trimmed_row(screen, 1);
          ASSERT_NE(style.fg, style.bg) << testing::trimmed_row(screen, 1) << ": row " << row << ", column " << col;
          int fg = attr_fg(frame[i].attr);
          if ((mode == ColourMode::Eight ? fg & 7 : fg) == attr_bg(frame[i].attr) && frame[i].ch != ' ') ++stand_ins;
        }
      }
      // The main menu's status line, light blue on blue, at least.
      if (mode == ColourMode::Eight) {
        EXPECT_GT(stand_ins, 0);
      }
    }
  }
}

// FNV-1a, 64 bits: a fingerprint of the bytes sent for a walk.
uint64_t fingerprint(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// Without colours every screen keeps the look it has always had: a background other
// than blue or black (bars, highlights, banners) in reverse, yellow, light red and red
// (hints, warnings) in bold, text in its background's own colour blank, on the
// terminal's own colours. And the bytes sent for every screen of two seasons, as
// changes from one screen to the next and each afresh, in a UTF-8 and a narrow
// locale, are byte for byte the ones recorded when that look was settled, and so are
// the screens' cells: a change of how the colours are named or looked up must not
// move one of them. (A change of what a screen shows records the new fingerprints,
// which a failure prints.)
TEST(FrameWriter, WithoutColoursEveryScreenKeepsItsLook) {
  struct Recorded {
    std::string_view year;
    bool utf8;
    size_t size;
    uint64_t fingerprint;
  };
  const Recorded kRecorded[] = {
      {"1992", true, 5572340, 0x8d6b90ff65106549},
      {"1992", false, 4404153, 0x398de5c7de7c23c6},
      {"2010", true, 6037168, 0x6d5f9360a3384534},
      {"2010", false, 4934031, 0x64ac6879e849419c},
  };
  // The screens themselves, every cell and the colour left set, in the same walk.
  const std::pair<std::string_view, uint64_t> kRecordedScreens[] = {{"1992", 0x944a53007af83e6b},
                                                                     {"2010", 0xc0a6ef7234f04100}};
  for (std::string_view year : {"1992", "2010"}) {
    const League league = testing::shipped_league(testing::shipped_data(), year);
    const std::vector<Screen> screens = screens_of(year, {0, 5, league.weeks()});
    // The screens with the colours the look is about: hidden boxes (black on black),
    // bars and banners, hints, warnings.
    for (uint8_t attr : {make_attr(kBlack, kBlack), make_attr(kBrightWhite, kGreen), make_attr(kYellow, kBlue),
                         make_attr(kLightRed, kBlue), make_attr(kLightBlue, kBlue), make_attr(kGreen, kBlue)}) {
      EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [attr](const Screen& screen) {
        for (int i = 0; i < kRows * kCols; ++i) {
          if (screen.at(i / kCols + 1, i % kCols + 1).attr == attr) return true;
        }
        return false;
      })) << year << ": no cell in attribute " << int{attr};
    }
    std::string cells;
    for (const Screen& screen : screens) {
      auto memory = screen.memory();
      cells.append(memory.begin(), memory.end());
      cells += static_cast<char>(screen.colour());
    }
    const auto recorded_screens = std::find_if(std::begin(kRecordedScreens), std::end(kRecordedScreens),
                                               [&](const auto& r) { return r.first == year; });
    ASSERT_NE(recorded_screens, std::end(kRecordedScreens));
    EXPECT_EQ(fingerprint(cells), recorded_screens->second) << year << ": 0x" << std::hex << fingerprint(cells);
    for (bool utf8 : {true, false}) {
      SCOPED_TRACE(std::string(year) + (utf8 ? " UTF-8" : " narrow"));
      FrameWriter changes(xterm(ColourMode::Mono, utf8));
      FrameWriter afresh(xterm(ColourMode::Mono, utf8));
      testing::TerminalModel terminal;
      std::string sent;
      for (const Screen& screen : screens) {
        const Frame frame = frame_of(screen);
        const CursorWish cursor{screen.cursor_visible(), screen.row(), screen.col(), screen.colour()};
        std::string bytes = changes.update(frame, cursor);
        sent += bytes;
        afresh.forget();
        sent += afresh.update(frame, cursor);
        if (!utf8) continue;
        terminal.feed(bytes);
        expect_mono_look(terminal, frame, testing::trimmed_row(screen, 1));
        if (::testing::Test::HasFatalFailure()) return;
      }
      const auto recorded = std::find_if(std::begin(kRecorded), std::end(kRecorded),
                                         [&](const Recorded& r) { return r.year == year && r.utf8 == utf8; });
      ASSERT_NE(recorded, std::end(kRecorded));
      EXPECT_EQ(sent.size(), recorded->size);
      EXPECT_EQ(fingerprint(sent), recorded->fingerprint) << "0x" << std::hex << fingerprint(sent);
    }
  }
}

}  // namespace
}  // namespace tp

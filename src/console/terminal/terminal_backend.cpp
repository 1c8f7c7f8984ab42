#include "console/terminal/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "console/terminal/pc_charset.h"
#include "console/terminal/terminfo.h"

namespace tp {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One empty poll of the score form stands for this much time.
constexpr auto kPollTime = std::chrono::microseconds(2500);
// How long the rest of an Esc sequence may take to arrive (ESCDELAY overrides).
constexpr int kDefaultEscapeDelayMs = 50;

constexpr std::string_view kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr std::string_view kMetaSendsEscapeOff = "\x1b[?1036l";
constexpr std::string_view kResizeTo80x25 = "\x1b[8;25;80t";

// The write end of the self-pipe: all a signal handler may touch. It is the one
// piece of state outside the backend object, because a handler cannot reach that.
int signal_pipe_write = -1;

void note_signal(int signal) {
  int saved_errno = errno;
  unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t written = write(signal_pipe_write, &byte, 1);
  errno = saved_errno;
}

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

void write_raw(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

int escape_delay_ms() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelayMs;
  int value = std::atoi(text);
  return std::clamp(value, 1, 2000);
}

int ceil_ms(Clock::duration d) {
  auto ms = std::chrono::ceil<milliseconds>(d).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

// The PC's colour order (black, blue, green, cyan, red, magenta, brown, grey) in curses' terms.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColourMode { Sixteen, Eight, Mono };

}  // namespace

class TerminalBackend::Terminal {
 public:
  Terminal();
  ~Terminal();

  void show(const Screen& screen);
  bool key_waiting();
  std::optional<Key> next_key(std::optional<Clock::time_point> deadline);
  void pause(int milliseconds);

 private:
  void install_signal_handlers();
  void restore_signal_handlers();
  void enter_program_modes();
  void choose_colours();
  void teach_decoder();
  void leave_terminal();
  void return_to_terminal();

  void await_input(std::optional<Clock::time_point> until, bool take_bytes);
  void read_bytes();
  void handle_signals();
  void suspend();
  void check_size(bool redraw_all);
  void repaint(bool everything);
  void draw_notice();
  void draw_cell(int index, Cell cell);
  short pair_for(int fg, int bg);
  void place_cursor();

  SCREEN* curses_ = nullptr;
  bool in_curses_ = false;
  std::array<int, 2> signal_pipe_{-1, -1};
  std::array<struct sigaction, kHandledSignals.size()> old_actions_{};

  KeyDecoder decoder_;
  int escape_delay_ms_ = kDefaultEscapeDelayMs;
  Clock::time_point bytes_held_since_{};

  bool utf8_ = false;
  ColourMode colour_mode_ = ColourMode::Mono;
  std::array<short, 16 * 8> pairs_{};  // 0: not made yet
  short next_pair_ = 1;
  bool cursor_shown_ = false;

  const Screen* screen_ = nullptr;       // the screen last shown, for pauses
  std::array<Cell, kRows * kCols> frame_{};   // the frame the program wants
  std::array<Cell, kRows * kCols> drawn_{};   // what the terminal holds
  bool drawn_valid_ = false;
  bool cursor_visible_ = false;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool too_small_ = false;
};

TerminalBackend::Terminal::Terminal() {
  std::setlocale(LC_ALL, "");
  // Only the character set follows the user's locale; numbers are read and written
  // the same everywhere.
  std::setlocale(LC_NUMERIC, "C");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  decoder_ = KeyDecoder(utf8_);
  escape_delay_ms_ = escape_delay_ms();

  check_terminal_type();
  if (pipe(signal_pipe_.data()) != 0) throw TerminalUnusable("cannot set up signal handling");
  for (int fd : signal_pipe_) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  signal_pipe_write = signal_pipe_[1];
  // Before curses starts, so it leaves these signals to us.
  install_signal_handlers();

  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    restore_signal_handlers();
    throw TerminalUnusable("cannot start the terminal");
  }
  in_curses_ = true;
  enter_program_modes();
  choose_colours();
  teach_decoder();
  write_raw(kMetaSendsEscapeOn);
  check_size(true);
}

TerminalBackend::Terminal::~Terminal() {
  leave_terminal();
  if (curses_ != nullptr) delscreen(curses_);
  restore_signal_handlers();
  signal_pipe_write = -1;
  for (int fd : signal_pipe_) {
    if (fd >= 0) close(fd);
  }
}

void TerminalBackend::Terminal::install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Slow calls (a save in progress) are restarted, never cut short.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &action, &old_actions_[i]);
  }
}

void TerminalBackend::Terminal::restore_signal_handlers() {
  for (size_t i = 0; i < kHandledSignals.size(); ++i) sigaction(kHandledSignals[i], &old_actions_[i], nullptr);
}

void TerminalBackend::Terminal::enter_program_modes() {
  // cbreak keeps ISIG: Ctrl-C and Ctrl-Z still raise their signals.
  cbreak();
  noecho();
  nonl();
  // Keys are read and decoded here, never by curses; and an update is never cut
  // short because a key is waiting.
  typeahead(-1);
  leaveok(stdscr, FALSE);
  // Ctrl-S must not freeze the screen, and Alt's 8-bit form must arrive whole.
  struct termios modes {};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ISTRIP | ICRNL | INLCR);
    modes.c_cflag |= CS8;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  }
  def_prog_mode();
  curs_set(0);
  cursor_shown_ = false;
}

void TerminalBackend::Terminal::choose_colours() {
  const char* no_color = std::getenv("NO_COLOR");
  if (!has_colors() || (no_color != nullptr && *no_color != '\0')) {
    colour_mode_ = ColourMode::Mono;
    return;
  }
  start_color();
  // Cells beyond the 80x25 screen keep the terminal's own colours.
  use_default_colors();
  colour_mode_ = COLORS >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
}

void TerminalBackend::Terminal::teach_decoder() {
  struct Capability {
    const char* name;
    Key key;
  };
  const Capability capabilities[] = {
      {"kf1", extended_key(scan::kF1)},        {"kcuu1", extended_key(scan::kUp)},
      {"kcud1", extended_key(scan::kDown)},    {"kcub1", extended_key(scan::kLeft)},
      {"kcuf1", extended_key(scan::kRight)},   {"kdch1", extended_key(scan::kDel)},
      {"kcbt", extended_key(scan::kShiftTab)}, {"kbs", ordinary_key(kBackspace)},
      {"khome", extended_key(scan::kHome)},    {"kend", extended_key(scan::kEnd)},
      {"kpp", extended_key(scan::kPageUp)},    {"knp", extended_key(scan::kPageDown)},
      {"kich1", extended_key(scan::kInsert)},  {"kent", ordinary_key(kEnter)},
  };
  for (const Capability& capability : capabilities) {
    const char* value = tigetstr(capability.name);
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) decoder_.add_sequence(value, capability.key);
  }
}

void TerminalBackend::Terminal::leave_terminal() {
  if (!in_curses_) return;
  write_raw(kMetaSendsEscapeOff);
  curs_set(1);
  endwin();
  in_curses_ = false;
}

void TerminalBackend::Terminal::return_to_terminal() {
  // A refresh after endwin puts the program's modes back.
  in_curses_ = true;
  reset_prog_mode();
  write_raw(kMetaSendsEscapeOn);
  cursor_shown_ = !cursor_visible_;  // force the cursor state to be sent again
  check_size(true);
}

// ---- Keys and signals ----------------------------------------------------

void TerminalBackend::Terminal::await_input(std::optional<Clock::time_point> until, bool take_bytes) {
  auto now = Clock::now();
  int timeout = -1;
  bool escape_pending = take_bytes && decoder_.holding();
  if (escape_pending) {
    auto escape_deadline = bytes_held_since_ + milliseconds(escape_delay_ms_);
    if (now >= escape_deadline) {
      decoder_.time_out();
      return;
    }
    timeout = ceil_ms(escape_deadline - now);
  }
  if (until) timeout = timeout < 0 ? ceil_ms(*until - now) : std::min(timeout, ceil_ms(*until - now));

  std::array<pollfd, 2> fds{{{signal_pipe_[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
  int ready = ::poll(fds.data(), take_bytes ? 2 : 1, timeout);
  if (ready < 0) return;  // a signal: its byte is in the pipe for the next round
  if (fds[0].revents != 0) handle_signals();
  if (take_bytes && fds[1].revents != 0) read_bytes();
  if (escape_pending && decoder_.holding() && Clock::now() >= bytes_held_since_ + milliseconds(escape_delay_ms_)) {
    decoder_.time_out();
  }
}

void TerminalBackend::Terminal::read_bytes() {
  char buffer[256];
  ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal has gone away.
  if (n <= 0) throw Interrupted{SIGHUP};
  bool was_holding = decoder_.holding();
  decoder_.feed(std::string_view(buffer, static_cast<size_t>(n)));
  if (decoder_.holding() && !was_holding) bytes_held_since_ = Clock::now();
}

void TerminalBackend::Terminal::handle_signals() {
  unsigned char signals[64];
  bool suspend_now = false;
  bool resized = false;
  bool continued = false;
  int ending = 0;
  for (;;) {
    ssize_t n = read(signal_pipe_[0], signals, sizeof signals);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      int signal = signals[i];
      if (std::find(kEndingSignals.begin(), kEndingSignals.end(), signal) != kEndingSignals.end()) {
        if (ending == 0) ending = signal;
      }
      if (signal == SIGTSTP) suspend_now = true;
      if (signal == SIGWINCH) resized = true;
      if (signal == SIGCONT) continued = true;
    }
  }
  if (ending != 0) throw Interrupted{ending};
  if (suspend_now) {
    suspend();
  } else if (continued || resized) {
    // Stopped and continued from outside, the screen may hold anything: draw it all.
    check_size(continued);
  }
}

void TerminalBackend::Terminal::suspend() {
  leave_terminal();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &action, &ours);
  raise(SIGTSTP);  // stops here until the shell's fg
  sigaction(SIGTSTP, &ours, nullptr);
  return_to_terminal();
}

std::optional<Key> TerminalBackend::Terminal::next_key(std::optional<Clock::time_point> deadline) {
  for (;;) {
    if (auto key = decoder_.take()) {
      if (!too_small_) return key;
      // Keys pressed while the window is too small are not passed on; Esc leaves.
      if (*key == ordinary_key(kEsc)) throw Interrupted{0};
      continue;
    }
    if (deadline && Clock::now() >= *deadline) return std::nullopt;
    await_input(deadline, true);
  }
}

bool TerminalBackend::Terminal::key_waiting() {
  await_input(Clock::now(), true);
  // A sequence under way is a key being pressed: wait the short time for its end.
  while (decoder_.holding() && !decoder_.has_key()) await_input(std::nullopt, true);
  if (too_small_) {
    // Dropped as any key during the notice is (and Esc leaves).
    next_key(Clock::now());
    return false;
  }
  return decoder_.has_key();
}

void TerminalBackend::Terminal::pause(int milliseconds_to_wait) {
  if (screen_ != nullptr) show(*screen_);
  auto until = Clock::now() + milliseconds(std::max(0, milliseconds_to_wait));
  // Keys pressed meanwhile stay in the terminal for the next wait to find.
  while (Clock::now() < until) await_input(until, false);
}

// ---- Drawing -------------------------------------------------------------

void TerminalBackend::Terminal::show(const Screen& screen) {
  screen_ = &screen;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) frame_[(row - 1) * kCols + (col - 1)] = screen.at(row, col);
  }
  cursor_visible_ = screen.cursor_visible();
  cursor_row_ = screen.row();
  cursor_col_ = screen.col();
  if (!too_small_) repaint(false);
}

void TerminalBackend::Terminal::check_size(bool redraw_all) {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
    redraw_all = true;
  }
  bool small = LINES < kRows || COLS < kCols;
  // Shrunk below 80x25: ask the terminal to grow back (xterm honours this; others ignore it).
  if (small && !too_small_) write_raw(kResizeTo80x25);
  if (small) {
    too_small_ = true;
    draw_notice();
    return;
  }
  bool was_small = too_small_;
  too_small_ = false;
  repaint(redraw_all || was_small);
}

void TerminalBackend::Terminal::draw_notice() {
  werase(stdscr);
  attrset(A_NORMAL);
  std::string lines[] = {
      "TallyPick needs a window of at least 80x25;",
      "this one is " + std::to_string(COLS) + "x" + std::to_string(LINES) + ".",
      "Make the window larger to go on,",
      "or press Esc to leave.",
  };
  int row = 0;
  for (const std::string& line : lines) {
    if (row >= LINES) break;
    mvaddnstr(row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  cursor_shown_ = false;
  drawn_valid_ = false;
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::Terminal::repaint(bool everything) {
  if (everything) {
    werase(stdscr);
    clearok(curscr, TRUE);
    drawn_valid_ = false;
  }
  for (int i = 0; i < kRows * kCols; ++i) {
    if (drawn_valid_ && drawn_[i] == frame_[i]) continue;
    draw_cell(i, frame_[i]);
    drawn_[i] = frame_[i];
  }
  drawn_valid_ = true;
  place_cursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::Terminal::place_cursor() {
  if (cursor_visible_ != cursor_shown_) {
    curs_set(cursor_visible_ ? 1 : 0);
    cursor_shown_ = cursor_visible_;
  }
  // The hidden cursor rests where the last cell was written, saving moves.
  leaveok(stdscr, cursor_visible_ ? FALSE : TRUE);
  if (cursor_visible_) wmove(stdscr, cursor_row_ - 1, cursor_col_ - 1);
}

short TerminalBackend::Terminal::pair_for(int fg, int bg) {
  short& pair = pairs_[fg * 8 + bg];
  if (pair != 0) return pair;
  if (next_pair_ < COLOR_PAIRS) {
    short fg_number = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
    init_pair(next_pair_, fg_number, kCursesColour[bg]);
    pair = next_pair_++;
    return pair;
  }
  // Out of pairs: the same background at least keeps bars and blanks in place.
  for (int other = 0; other < 16; ++other) {
    if (pairs_[other * 8 + bg] != 0) return pairs_[other * 8 + bg];
  }
  return 0;
}

void TerminalBackend::Terminal::draw_cell(int index, Cell cell) {
  int fg = attr_fg(cell.attr);
  int bg = attr_bg(cell.attr);
  attr_t attrs = A_NORMAL;
  short pair = 0;
  uint8_t ch = cell.ch;
  switch (colour_mode_) {
    case ColourMode::Sixteen:
      pair = pair_for(fg, bg);
      break;
    case ColourMode::Eight:
      // The bright half as its base colour in bold.
      if (fg >= 8) attrs |= A_BOLD;
      pair = pair_for(fg & 7, bg);
      break;
    case ColourMode::Mono:
      // Bars and banners stand out in reverse, hints and warnings in bold, and
      // text hidden in its own background stays hidden.
      if (bg != kBlue && bg != kBlack) attrs |= A_REVERSE;
      if (fg == kYellow || fg == kLightRed || fg == kRed) attrs |= A_BOLD;
      if (fg == bg) ch = ' ';
      break;
  }
  int row = index / kCols;
  int col = index % kCols;
  if (utf8_) {
    wchar_t text[2] = {pc_charset_unicode()[ch], L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &glyph);
  } else {
    NarrowGlyph narrow = pc_charset_narrow(ch);
    chtype glyph = narrow.line_drawing != 0 ? NCURSES_ACS(narrow.line_drawing)
                                            : static_cast<chtype>(static_cast<unsigned char>(narrow.ascii));
    mvwaddch(stdscr, row, col, glyph | attrs | COLOR_PAIR(pair));
  }
}

// ---- The interface -------------------------------------------------------

TerminalBackend::TerminalBackend() : terminal_(std::make_unique<Terminal>()) {}
TerminalBackend::~TerminalBackend() = default;

void TerminalBackend::show(const Screen& screen) { terminal_->show(screen); }
bool TerminalBackend::key_waiting() { return terminal_->key_waiting(); }
Key TerminalBackend::wait_key() { return *terminal_->next_key(std::nullopt); }

std::optional<Key> TerminalBackend::poll(int max_polls, int& empty_polls) {
  max_polls = std::max(1, max_polls);
  auto start = Clock::now();
  std::optional<Key> key = terminal_->next_key(start + max_polls * kPollTime);
  if (key) {
    empty_polls = 0;
    return key;
  }
  auto polls = (Clock::now() - start) / kPollTime;
  empty_polls = static_cast<int>(std::clamp<long long>(polls, 1, max_polls));
  return std::nullopt;
}

void TerminalBackend::pause(int milliseconds) { terminal_->pause(milliseconds); }

}  // namespace tp

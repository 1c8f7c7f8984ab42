#include "console/terminal/terminal_backend.h"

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

#include "console/terminal/key_decoder.h"
#include "console/terminal/frame_writer.h"
#include "console/terminal/settings_keeper.h"

// Last: terminfo's names are macros. Only the terminal's description is used from
// curses; every byte of a frame is written here.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
// terminfo's name for cvvis, and also the screen model's question.
#undef cursor_visible

namespace tp {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the rest of an Esc sequence may take to arrive (ESCDELAY overrides).
constexpr int kDefaultEscapeDelayMs = 50;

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

// The window's size as the terminal reports it, if it does.
std::optional<WindowSize> reported_window_size() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return WindowSize{size.ws_row, size.ws_col};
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

// A string of the terminal's description as it stands; empty when it has none.
std::string raw_capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// The same without padding, ready to be sent.
std::string capability(const char* name) { return without_padding(raw_capability(name)); }

// Loads the description of the terminal TERM names, for the whole run. Throws
// TerminalUnusable when TERM is unset, has no description, or names a terminal
// that cannot place the cursor.
TERMINAL* load_description() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnusable("TERM is not set, so the type of this terminal is unknown");
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    if (status == -1) throw TerminalUnusable("no terminal descriptions (terminfo) were found");
    throw TerminalUnusable(std::string("the terminal type \"") + term +
                           "\" is unknown or cannot show a full screen");
  }
  if (raw_capability("cup").empty()) {
    del_curterm(cur_term);
    throw TerminalUnusable(std::string("the terminal type \"") + term +
                           "\" cannot place the cursor, so it cannot show a full screen");
  }
  return cur_term;
}

std::function<std::string(int)> one_parameter(const char* name) {
  std::string format = raw_capability(name);
  if (format.empty()) return {};
  return [format](int n) { return without_padding(tiparm(format.c_str(), n)); };
}

// A variable of the environment; empty when unset.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// 24-bit colour as the description declares it: ncurses' RGB (a flag, a number or a
// string) or tmux's Tc flag.
bool declares_direct_colour() {
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || !raw_capability("RGB").empty() || tigetflag("Tc") > 0;
}

TerminalCaps read_caps(bool utf8, ColourSetting setting) {
  TerminalCaps caps;
  caps.utf8 = utf8;
  std::string setaf = raw_capability("setaf");
  std::string setab = raw_capability("setab");
  ColourFacts facts;
  // Without the ANSI colour strings the terminal counts as one without colours.
  facts.colours = setaf.empty() || setab.empty() ? 0 : std::max(tigetnum("colors"), 0);
  facts.direct_colour = declares_direct_colour();
  facts.colorterm = environment("COLORTERM");
  facts.no_color = !environment("NO_COLOR").empty();
  facts.term = environment("TERM");
  facts.tmux = environment("TMUX");
  facts.sty = environment("STY");
  facts.xterm_version = environment("XTERM_VERSION");
  facts.vte_version = environment("VTE_VERSION");
  caps.colours = colour_mode(setting, facts);
  switch (caps.colours) {
    case ColourMode::TrueColour:
    case ColourMode::Palette256:
      for (int colour = 0; colour < 16; ++colour) caps.setaf[colour] = exact_colour_sequence(caps.colours, colour, false);
      for (int colour = 0; colour < 8; ++colour) caps.setab[colour] = exact_colour_sequence(caps.colours, colour, true);
      break;
    case ColourMode::Sixteen:
    case ColourMode::Eight:
      for (int colour = 0; colour < 16; ++colour) {
        int number = kCursesColour[colour & 7] + (colour >= 8 && caps.colours == ColourMode::Sixteen ? 8 : 0);
        caps.setaf[colour] = without_padding(tiparm(setaf.c_str(), number));
      }
      for (int colour = 0; colour < 8; ++colour) caps.setab[colour] = without_padding(tiparm(setab.c_str(), kCursesColour[colour]));
      break;
    case ColourMode::Mono: break;
  }
  caps.bce = tigetflag("bce") > 0;
  caps.sgr0 = capability("sgr0");
  caps.bold = capability("bold");
  caps.rev = capability("rev");
  if (!utf8) {
    // The narrow locale draws lines with the terminal's own set, where it has one.
    caps.smacs = capability("smacs");
    caps.rmacs = capability("rmacs");
    std::string pairs = capability("acsc");
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
      caps.acs[static_cast<unsigned char>(pairs[i]) & 127] = pairs[i + 1];
    }
  }
  std::string cup = raw_capability("cup");
  caps.cup = [cup](int row, int col) { return without_padding(tiparm(cup.c_str(), row, col)); };
  caps.hpa = one_parameter("hpa");
  caps.cuf = one_parameter("cuf");
  caps.cub = one_parameter("cub");
  caps.cuu = one_parameter("cuu");
  caps.cud = one_parameter("cud");
  caps.ech = one_parameter("ech");
  caps.cr = capability("cr");
  // A line feed moves straight down: the program's terminal modes leave it untranslated.
  if (capability("cud1") == "\n") caps.lf = "\n";
  caps.cub1 = capability("cub1");
  caps.cuf1 = capability("cuf1");
  caps.cuu1 = capability("cuu1");
  caps.el = capability("el");
  caps.clear = capability("clear");
  caps.civis = capability("civis");
  caps.cnorm = capability("cnorm");
  return caps;
}

}  // namespace

class TerminalBackend::Terminal {
 public:
  explicit Terminal(ColourSetting colours);
  ~Terminal();

  void show(const Screen& screen);
  bool key_waiting();
  std::optional<Key> next_key(std::optional<Clock::time_point> deadline);
  void pause(int milliseconds);

 private:
  void install_signal_handlers();
  void restore_signal_handlers();
  void enter_program_modes();
  void teach_decoder();
  void leave_terminal();
  void return_to_terminal();

  void await_input(std::optional<Clock::time_point> until, bool take_bytes);
  void read_bytes();
  void time_out_held_bytes();
  void take_replies();
  void handle_signals();
  void suspend();
  void check_size(bool redraw_all);
  void repaint(bool everything);
  void draw_notice();

  TERMINAL* description_ = nullptr;
  bool in_program_ = false;
  struct termios saved_modes_ {};
  bool modes_saved_ = false;
  std::array<int, 2> signal_pipe_{-1, -1};
  std::array<struct sigaction, kHandledSignals.size()> old_actions_{};

  KeyDecoder decoder_;
  int escape_delay_ms_ = kDefaultEscapeDelayMs;
  Clock::time_point bytes_held_since_{};

  bool utf8_ = false;
  TerminalCaps caps_;
  std::optional<FrameWriter> writer_;
  std::string smcup_, rmcup_, enacs_;
  // Given back as the user had them, whenever the program leaves the terminal.
  PrivateModeKeeper meta_sends_escape_{kMetaSendsEscapeMode};
  WindowSizeKeeper window_size_{WindowSize{kRows, kCols}};

  const Screen* screen_ = nullptr;   // the screen last shown, for pauses
  Frame frame_{};                    // the frame the program wants
  CursorWish cursor_;
  int rows_ = 0;
  int cols_ = 0;
  bool too_small_ = false;
};

TerminalBackend::Terminal::Terminal(ColourSetting colours) {
  std::setlocale(LC_ALL, "");
  // Only the character set follows the user's locale; numbers are read and written
  // the same everywhere.
  std::setlocale(LC_NUMERIC, "C");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  decoder_ = KeyDecoder(utf8_);
  escape_delay_ms_ = escape_delay_ms();

  description_ = load_description();
  if (pipe(signal_pipe_.data()) != 0) {
    del_curterm(description_);
    throw TerminalUnusable("cannot set up signal handling");
  }
  for (int fd : signal_pipe_) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  signal_pipe_write = signal_pipe_[1];
  install_signal_handlers();
  modes_saved_ = tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  caps_ = read_caps(utf8_, colours);
  writer_.emplace(caps_);
  smcup_ = capability("smcup");
  rmcup_ = capability("rmcup");
  enacs_ = utf8_ ? std::string() : capability("enacs");
  teach_decoder();
  enter_program_modes();
  check_size(true);
}

TerminalBackend::Terminal::~Terminal() {
  leave_terminal();
  if (description_ != nullptr) del_curterm(description_);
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
  if (modes_saved_) {
    struct termios modes = saved_modes_;
    // Keys one at a time, unechoed; ISIG stays, so Ctrl-C and Ctrl-Z still raise
    // their signals. Ctrl-S must not freeze the screen, Alt's 8-bit form must
    // arrive whole, Enter arrives as CR, and a line feed sent moves straight down.
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ISTRIP | ICRNL | INLCR);
    modes.c_cflag |= CS8;
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  }
  // Taken over afresh (at start, after Ctrl-Z) the terminal is asked for the user's
  // setting, and the program's is set when it answers; continued after a stop from
  // outside, nothing was given back, so the program's is only set again.
  std::string meta = in_program_ ? meta_sends_escape_.set_again() : meta_sends_escape_.take_over();
  in_program_ = true;
  write_raw(smcup_ + enacs_ + meta);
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
  for (const Capability& entry : capabilities) {
    std::string value = raw_capability(entry.name);
    if (!value.empty()) decoder_.add_sequence(value, entry.key);
  }
}

void TerminalBackend::Terminal::leave_terminal() {
  if (!in_program_) return;
  // The user's own settings, normal attributes, the cursor shown at the bottom
  // left, the normal screen back, and then the window's own size.
  std::string out = meta_sends_escape_.give_back();
  out += writer_->reset();
  out += caps_.cnorm;
  out += caps_.cup(std::max(rows_, 1) - 1, 0);
  out += rmcup_;
  out += window_size_.give_back(reported_window_size().value_or(WindowSize{rows_, cols_}));
  write_raw(out);
  writer_->forget();
  if (modes_saved_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
  in_program_ = false;
}

void TerminalBackend::Terminal::return_to_terminal() {
  enter_program_modes();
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
      time_out_held_bytes();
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
    time_out_held_bytes();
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
  take_replies();
  if (decoder_.holding() && !was_holding) bytes_held_since_ = Clock::now();
}

void TerminalBackend::Terminal::time_out_held_bytes() {
  decoder_.time_out();
  take_replies();
}

// The terminal's answers arrive among the keys, whenever it sends them.
void TerminalBackend::Terminal::take_replies() {
  while (auto report = decoder_.take_mode_report()) {
    // The mode is set once the terminal has said it knows it.
    std::string set = meta_sends_escape_.note(*report);
    if (in_program_ && !set.empty()) write_raw(set);
  }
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
    // Stopped and continued from outside, the terminal's modes and screen may
    // hold anything: set them again and draw it all.
    if (continued) enter_program_modes();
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
  cursor_ = CursorWish{screen.cursor_visible(), screen.row(), screen.col(), screen.colour()};
  if (!too_small_) repaint(false);
}

void TerminalBackend::Terminal::check_size(bool redraw_all) {
  int rows = rows_;
  int cols = cols_;
  if (std::optional<WindowSize> size = reported_window_size()) {
    rows = size->rows;
    cols = size->cols;
  } else if (rows == 0) {
    rows = std::max(tigetnum("lines"), 1);
    cols = std::max(tigetnum("cols"), 1);
  }
  if (rows != rows_ || cols != cols_) {
    rows_ = rows;
    cols_ = cols;
    window_size_.changed_to(WindowSize{rows, cols}, Clock::now());
    writer_->set_width(cols);
    // A larger window shows the frame at the top left, the rest cleared in the
    // terminal's own colours: a full repaint does both.
    redraw_all = true;
  }
  bool small = rows_ < kRows || cols_ < kCols;
  // Below 80x25: ask the terminal to grow the window. urxvt and VTE do; xterm
  // (unless its allowWindowOps is on) and kitty ignore it, and the notice below
  // stays until the user makes the window larger.
  if (small && !too_small_) write_raw(window_size_.ask_to_grow(WindowSize{rows_, cols_}, Clock::now()));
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
  const std::string notice[] = {
      "TallyPick needs a window of at least 80x25;",
      "this one is " + std::to_string(cols_) + "x" + std::to_string(rows_) + ".",
      "Make the window larger to go on,",
      "or press Esc to leave.",
  };
  std::string out = writer_->reset();
  out += caps_.civis;
  out += caps_.clear;
  int row = 0;
  for (const std::string& line : notice) {
    if (row >= rows_) break;
    out += caps_.cup(row++, 0);
    out += line.substr(0, static_cast<size_t>(cols_));
  }
  write_raw(out);
  // The frame is drawn afresh once the window is large enough.
  writer_->forget();
}

void TerminalBackend::Terminal::repaint(bool everything) {
  if (everything) writer_->forget();
  std::string bytes = writer_->update(frame_, cursor_);
  // One write a frame, so the terminal never shows half of one.
  if (!bytes.empty()) write_raw(bytes);
}

// ---- The interface -------------------------------------------------------

TerminalBackend::TerminalBackend(ColourSetting colours) : terminal_(std::make_unique<Terminal>(colours)) {}
TerminalBackend::~TerminalBackend() = default;

void TerminalBackend::show(const Screen& screen) { terminal_->show(screen); }
bool TerminalBackend::key_waiting() { return terminal_->key_waiting(); }
Key TerminalBackend::wait_device_key() { return *terminal_->next_key(std::nullopt); }

std::optional<Key> TerminalBackend::poll_device(int max_polls, int& empty_polls) {
  max_polls = std::max(1, max_polls);
  auto start = Clock::now();
  std::optional<Key> key = terminal_->next_key(start + max_polls * kPollTime);
  empty_polls = empty_polls_in(Clock::now() - start, max_polls, key.has_value());
  return key;
}

void TerminalBackend::pause(int milliseconds) { terminal_->pause(milliseconds); }

}  // namespace tp

#pragma once
// The program's screen and keyboard on a real terminal, driven from its terminfo
// description. Nothing of curses shows in this header: the program only sees the Backend interface.
#include <memory>
#include <stdexcept>

#include "console/backend.h"
#include "console/terminal/colours.h"

namespace tp {

// The program is to stop at once with the terminal restored: Ctrl-C, SIGTERM,
// SIGHUP, SIGQUIT, the terminal going away, or Esc at the window-size notice.
struct Interrupted {
  int signal;  // the signal number; 0 when the user left at the size notice
};

// The terminal cannot show the program: TERM unset or unknown, no cursor addressing.
class TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal on standard input and output, its colours sent as the
  // user's setting and the terminal's description decide.
  explicit TerminalBackend(ColourSetting colours);
  // Gives the terminal back as it was found.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void show(const Screen& screen) override;
  bool key_waiting() override;
  // Shows the screen last shown, as it now stands, for that long.
  void pause(int milliseconds) override;

 private:
  Key wait_device_key() override;
  std::optional<Key> poll_device(int max_polls, int& empty_polls) override;

  class Terminal;
  std::unique_ptr<Terminal> terminal_;
};

}  // namespace tp

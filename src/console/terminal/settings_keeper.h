#pragma once
// What the program changes in the terminal's own settings while it runs, and the
// bytes that give them back when it ends or is suspended. No terminal in here: the
// backend sends the bytes and tells what the terminal answered and how large the
// window is.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/key_decoder.h"

namespace tp {

// xterm's number of "meta sends escape": Alt arrives as Esc and the key.
constexpr int kMetaSendsEscapeMode = 1036;

// One of the terminal's private modes (xterm's numbers), set while the program runs.
// At each take-over the terminal is asked for the user's setting (DECRQM); the mode
// is set only once the answer says the terminal knows it (set or reset), and only a
// mode that was set is given back, as the answer said. A terminal that does not
// know the mode (kitty answers 0 and logs every set of a mode it does not know) or
// does not answer is left alone. Nothing waits for the answer.
class PrivateModeKeeper {
 public:
  explicit PrivateModeKeeper(int mode) : mode_(mode) {}

  // Taking the terminal over: the question. Only the answer to this one counts.
  std::string take_over();
  // A mode report from the terminal; those for other modes are ignored. Returns the
  // bytes to send now: the set, when this is the answer awaited and the terminal
  // knows the mode.
  std::string note(const ModeReport& report);
  // Set once more, as after a stop and continue from outside, which the program
  // could not give back before; nothing when it was not set.
  std::string set_again() const;
  // The bytes that put the user's setting back; nothing when the mode was not set.
  std::string give_back() const;

 private:
  // CSI ? mode and the ending: "h" set, "l" reset, "$p" ask.
  std::string sequence(std::string_view ending) const;

  int mode_;
  int unanswered_ = 0;             // questions sent and not yet answered
  std::optional<int> user_state_;  // the answer (1 set, 2 reset) once the program has set the mode
};

struct WindowSize {
  int rows = 0;
  int cols = 0;
  bool operator==(const WindowSize&) const = default;
};

// The request that the window be `size` (xterm's window operation 8).
std::string window_size_request(WindowSize size);

// A window smaller than the program's screen is asked to grow to it. When the
// first size it then takes is exactly the screen's, and it takes it within a
// second of the request, the request did it, and the window is asked back to its
// former size at the give-back, unless it has changed since. A size the user chose
// is left alone: later, by hand, after a terminal that ignores the request.
class WindowSizeKeeper {
 public:
  using Clock = std::chrono::steady_clock;
  // How long after the request a new size can be its answer.
  static constexpr std::chrono::seconds kAnswerTime{1};

  explicit WindowSizeKeeper(WindowSize screen) : screen_(screen) {}

  // The bytes asking the window, now `current`, to grow to the screen's size.
  std::string ask_to_grow(WindowSize current, Clock::time_point now);
  // The window has taken a new size.
  void changed_to(WindowSize size, Clock::time_point now);
  // The bytes giving back the former size, with the window now `current`; none
  // when the request did not grow it or it has changed since.
  std::string give_back(WindowSize current) const;

 private:
  WindowSize screen_;
  std::optional<WindowSize> asked_from_;  // the size when the request was sent
  Clock::time_point asked_at_{};
  bool awaiting_change_ = false;          // the request is out, no change seen since
  bool grown_by_request_ = false;
};

}  // namespace tp

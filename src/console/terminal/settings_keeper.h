#pragma once
// What the program changes in the terminal's own settings while it runs, and the
// bytes that give them back when it ends or is suspended. No terminal in here: the
// backend sends the bytes and tells what the terminal answered and how large the
// window is.
#include <optional>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace tp {

// xterm's number of "meta sends escape": Alt arrives as Esc and the key.
constexpr int kMetaSendsEscapeMode = 1036;

// One of the terminal's private modes (xterm's numbers), set while the program runs.
// At each take-over the user's setting is saved (xterm's XTSAVE) and asked for
// (DECRQM); the answer is used when it has come by the give-back, else xterm's
// restore of what was saved (XTRESTORE). Nothing waits for the answer.
class PrivateModeKeeper {
 public:
  explicit PrivateModeKeeper(int mode) : mode_(mode) {}

  // Taking the terminal over: save, ask, set. Only the answer to this question counts.
  std::string take_over();
  // Set once more, as after a stop and continue from outside, which the program
  // could not give back before.
  std::string set_again() const;
  // A mode report from the terminal; those for other modes are ignored.
  void note(const ModeReport& report);
  // The bytes that put the user's setting back.
  std::string give_back() const;

 private:
  // CSI ? mode and the ending: "h" set, "l" reset, "s" save, "r" restore, "$p" ask.
  std::string sequence(std::string_view ending) const;

  int mode_;
  int unanswered_ = 0;         // questions sent and not yet answered
  std::optional<int> answer_;  // the terminal's answer to the latest one
};

struct WindowSize {
  int rows = 0;
  int cols = 0;
  bool operator==(const WindowSize&) const = default;
};

// The request that the window be `size` (xterm's window operation 8).
std::string window_size_request(WindowSize size);

// A window smaller than the program's screen is asked to grow to it. When the
// first size it then takes is exactly the screen's, the request did it, and the
// window is asked back to its former size at the give-back, unless it has changed
// since: a size the user chose is left alone.
class WindowSizeKeeper {
 public:
  explicit WindowSizeKeeper(WindowSize screen) : screen_(screen) {}

  // The bytes asking the window, now `current`, to grow to the screen's size.
  std::string ask_to_grow(WindowSize current);
  // The window has taken a new size.
  void changed_to(WindowSize size);
  // The bytes giving back the former size, with the window now `current`; none
  // when the request did not grow it or it has changed since.
  std::string give_back(WindowSize current) const;

 private:
  WindowSize screen_;
  std::optional<WindowSize> asked_from_;  // the size when the request was sent
  bool awaiting_change_ = false;          // the request is out, no change seen since
  bool grown_by_request_ = false;
};

}  // namespace tp

#pragma once
// The console: the 80x25 screen in memory, keys, the PC character set, and the
// devices the program runs on. This header is the one interface between the program
// and a keyboard-and-screen device: the terminal (ncursesw, in terminal/) in the
// program, a script of keys in the tests.
#include <chrono>
#include <optional>
#include <utility>

#include "console/keys.h"
#include "console/screen.h"

namespace tp {

// One empty poll of the score form stands for this much time on a real device
// (the terminal, the page): the form's blink counts them.
inline constexpr std::chrono::microseconds kPollTime{2500};

// How many empty polls a poll that waited `waited` for at most `max_polls` stood
// for: at least 1 when no key came, fewer than `max_polls` when one did.
int empty_polls_in(std::chrono::steady_clock::duration waited, int max_polls, bool key_came);

// What the keys are for on the screen on view, for a device whose keyboard serves
// more than the program (the web page: its own controls take Tab, and the page can
// be left with what was typed in it). Only the score form, own picks' too, takes
// Tab, to move between its boxes; what is typed there is lost unless it is stored.
enum class KeyUse {
  Screens,     // every screen but the score form
  Boxes,       // the score form, nothing typed in it yet
  TypedBoxes,  // the score form with entries typed and not stored
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Bring the device up to date with the frame (only what changed is sent).
  virtual void show(const Screen& screen) = 0;
  // Whether a key is waiting to be taken, without waiting.
  virtual bool key_waiting() = 0;
  // Waits until a key is pressed and returns it.
  Key wait_key() { return ctrl_twin_as_alt(wait_device_key()); }
  // The score form's poll: a key if one is there or arrives within the time of
  // `max_polls` empty polls; otherwise no key. `empty_polls` is set to how many
  // empty polls the wait stood for: at least 1 without a key, fewer than
  // `max_polls` before a key.
  std::optional<Key> poll(int max_polls, int& empty_polls) {
    std::optional<Key> key = poll_device(max_polls, empty_polls);
    if (key) key = ctrl_twin_as_alt(std::move(*key));
    return key;
  }
  // A short pause with the frame on view (the moved menu bar, a flashed notice).
  virtual void pause(int milliseconds) = 0;
  // Told whenever the keys' use changes; a terminal has nothing to do with it.
  virtual void key_use(KeyUse use) { static_cast<void>(use); }

 protected:
  // What each device does for wait_key() and poll(), with its keys as it reads
  // them; the keys every device shares (the Ctrl twins of the Alt keys) are
  // made here, once, by the two calls above.
  virtual Key wait_device_key() = 0;
  virtual std::optional<Key> poll_device(int max_polls, int& empty_polls) = 0;
};

}  // namespace tp

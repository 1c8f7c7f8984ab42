#pragma once
// A backend for tests: keys come from a script, the screen is kept as the last
// frame shown. When the script runs out, the next wait throws ScriptEnded.
#include <deque>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace tp {

// Thrown by the scripted backend when its keys run out: the program stops and a
// test looks at the screen it left.
struct ScriptEnded {};

class ScriptedBackend : public Backend {
 public:
  ScriptedBackend() = default;

  // A key the program will get when it next waits for one.
  ScriptedBackend& key(const Key& key);
  // Each character of the text as an ordinary key.
  ScriptedBackend& type(std::string_view text);
  // An extended key by scan code.
  ScriptedBackend& extended(int scan_code);
  // A key pressed before the program waits for it (type-ahead): a wait that throws
  // waiting keys away throws this one away.
  ScriptedBackend& early(const Key& key);
  // Polls that find no key before the next scripted key arrives.
  ScriptedBackend& idle(int polls);

  void show(const Screen& screen) override;
  bool key_waiting() override;
  // Takes no time; the frame on view (the last one shown) is kept for the test.
  void pause(int milliseconds) override;
  int pauses() const { return pauses_; }
  // Records what the program told of its keys' use.
  void key_use(KeyUse use) override { key_uses_.push_back(use); }
  const std::vector<KeyUse>& key_uses() const { return key_uses_; }
  // The frames on view at the most recent pauses, oldest first (at most kKeptPauses).
  static constexpr size_t kKeptPauses = 16;
  const std::deque<Screen>& paused_frames() const { return paused_frames_; }

  // The last frame shown and how many frames were shown.
  const Screen& frame() const { return frame_; }
  int frames_shown() const { return frames_shown_; }
  bool script_done() const { return events_.empty(); }
  // Empty polls answered so far.
  long empty_polls() const { return empty_polls_; }

 protected:
  Key wait_device_key() override;
  std::optional<Key> poll_device(int max_polls, int& empty_polls) override;

 private:
  struct Event {
    Key key;        // empty: an idle event
    int idle = 0;   // polls without a key
    bool early = false;
  };
  std::deque<Event> events_;
  Screen frame_;
  int frames_shown_ = 0;
  long empty_polls_ = 0;
  int pauses_ = 0;
  std::deque<Screen> paused_frames_;
  std::vector<KeyUse> key_uses_;
};

}  // namespace tp

#include "console/scripted_backend.h"

#include <algorithm>

namespace tp {

ScriptedBackend& ScriptedBackend::key(const Key& key) {
  events_.push_back(Event{key, 0, false});
  return *this;
}

ScriptedBackend& ScriptedBackend::type(std::string_view text) {
  for (char c : text) key(ordinary_key(c));
  return *this;
}

ScriptedBackend& ScriptedBackend::extended(int scan_code) { return key(extended_key(scan_code)); }

ScriptedBackend& ScriptedBackend::early(const Key& key) {
  events_.push_back(Event{key, 0, true});
  return *this;
}

ScriptedBackend& ScriptedBackend::idle(int polls) {
  if (polls > 0) events_.push_back(Event{Key{}, polls, false});
  return *this;
}

void ScriptedBackend::show(const Screen& screen) {
  frame_ = screen;
  ++frames_shown_;
}

bool ScriptedBackend::key_waiting() {
  // Idle stretches in front of a key are time passing before it is pressed.
  return !events_.empty() && events_.front().early;
}

Key ScriptedBackend::wait_device_key() {
  while (!events_.empty() && events_.front().key.empty()) events_.pop_front();
  if (events_.empty()) throw ScriptEnded{};
  Key key = events_.front().key;
  events_.pop_front();
  return key;
}

std::optional<Key> ScriptedBackend::poll_device(int max_polls, int& empty_polls) {
  empty_polls = 0;
  if (events_.empty()) throw ScriptEnded{};
  Event& next = events_.front();
  if (next.key.empty()) {
    // The scripted backend counts polls without waiting; like the terminal, one
    // answer may stand for several empty polls, never more than asked for.
    empty_polls = std::max(1, std::min(next.idle, max_polls));
    empty_polls_ += empty_polls;
    next.idle -= empty_polls;
    if (next.idle <= 0) events_.pop_front();
    return std::nullopt;
  }
  Key key = next.key;
  events_.pop_front();
  return key;
}

void ScriptedBackend::pause(int) {
  ++pauses_;
  paused_frames_.push_back(frame_);
  if (paused_frames_.size() > kKeptPauses) paused_frames_.pop_front();
}

}  // namespace tp

#include "console/terminal/settings_keeper.h"

namespace tp {

std::string PrivateModeKeeper::sequence(std::string_view ending) const {
  return "\x1b[?" + std::to_string(mode_) + std::string(ending);
}

std::string PrivateModeKeeper::take_over() {
  ++unanswered_;
  user_state_.reset();
  return sequence("$p");
}

std::string PrivateModeKeeper::note(const ModeReport& report) {
  if (report.mode != mode_ || unanswered_ == 0) return {};
  // Answers come in the order asked: an earlier take-over's late answer is not this one's.
  if (--unanswered_ != 0 || user_state_) return {};
  // 1 set, 2 reset: known and changeable. 0 not known, 3 and 4 fixed, anything else
  // undefined: setting it would change nothing, or be reported as an error.
  if (report.state != 1 && report.state != 2) return {};
  user_state_ = report.state;
  return sequence("h");
}

std::string PrivateModeKeeper::set_again() const { return user_state_ ? sequence("h") : std::string(); }

std::string PrivateModeKeeper::give_back() const {
  if (!user_state_) return {};
  return sequence(*user_state_ == 1 ? "h" : "l");
}

std::string window_size_request(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.cols) + "t";
}

std::string WindowSizeKeeper::ask_to_grow(WindowSize current, Clock::time_point now) {
  asked_from_ = current;
  asked_at_ = now;
  awaiting_change_ = true;
  return window_size_request(screen_);
}

void WindowSizeKeeper::changed_to(WindowSize size, Clock::time_point now) {
  grown_by_request_ = awaiting_change_ && size == screen_ && now - asked_at_ <= kAnswerTime;
  awaiting_change_ = false;
}

std::string WindowSizeKeeper::give_back(WindowSize current) const {
  if (!grown_by_request_ || !asked_from_ || current != screen_) return {};
  return window_size_request(*asked_from_);
}

}  // namespace tp

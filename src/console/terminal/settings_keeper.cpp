#include "console/terminal/settings_keeper.h"

namespace tp {

std::string PrivateModeKeeper::sequence(std::string_view ending) const {
  return "\x1b[?" + std::to_string(mode_) + std::string(ending);
}

std::string PrivateModeKeeper::take_over() {
  ++unanswered_;
  answer_.reset();
  // The question goes before the set, so that the answer is the user's setting.
  return sequence("s") + sequence("$p") + sequence("h");
}

std::string PrivateModeKeeper::set_again() const { return sequence("h"); }

void PrivateModeKeeper::note(const ModeReport& report) {
  if (report.mode != mode_ || unanswered_ == 0) return;
  // Answers come in the order asked: an earlier take-over's late answer is not this one's.
  if (--unanswered_ == 0) answer_ = report.state;
}

std::string PrivateModeKeeper::give_back() const {
  if (answer_) {
    switch (*answer_) {
      case 1: return sequence("h");
      case 2: return sequence("l");
      // Not known to the terminal, or fixed: the set changed nothing.
      case 0: case 3: case 4: return {};
      default: break;  // an answer DECRPM does not define: as if none had come
    }
  }
  return sequence("r");
}

std::string window_size_request(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.cols) + "t";
}

std::string WindowSizeKeeper::ask_to_grow(WindowSize current) {
  asked_from_ = current;
  awaiting_change_ = true;
  return window_size_request(screen_);
}

void WindowSizeKeeper::changed_to(WindowSize size) {
  grown_by_request_ = awaiting_change_ && size == screen_;
  awaiting_change_ = false;
}

std::string WindowSizeKeeper::give_back(WindowSize current) const {
  if (!grown_by_request_ || !asked_from_ || current != screen_) return {};
  return window_size_request(*asked_from_);
}

}  // namespace tp

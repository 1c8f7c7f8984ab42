#pragma once
// Turns the bytes a terminal sends for key presses into the program's keys:
// ordinary keys as their character, everything else as the PC's extended key
// (character 0 and scan code). The terminal's answers to the program's questions
// arrive among those bytes and are set apart. No terminal and no clock in here:
// the caller feeds bytes and says when the short wait for the rest of a sequence
// has run out.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace tp {

// Scan codes of keys the screens ignore but which must not leak as characters.
namespace scan {
constexpr int kHome = 71;
constexpr int kPageUp = 73;
constexpr int kEnd = 79;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
}  // namespace scan

// A terminal's answer to the question about one of its private modes (DECRPM,
// CSI ? mode ; state $ y). State 0: not recognised, 1 set, 2 reset, 3 permanently
// set, 4 permanently reset.
struct ModeReport {
  int mode = 0;
  int state = 0;
  bool operator==(const ModeReport&) const = default;
};

class KeyDecoder {
 public:
  // `utf8_input`: the terminal sends characters beyond ASCII as UTF-8, so a lone
  // 8-bit byte is only a meta (Alt) byte when it cannot start a UTF-8 character.
  explicit KeyDecoder(bool utf8_input = true) : utf8_(utf8_input) {}

  // A sequence this terminal sends for a key (from its terminfo entry). An empty
  // key means: swallow the sequence. Single printable characters are refused.
  void add_sequence(std::string_view bytes, const Key& key);

  // Bytes as they arrive; complete keys become available through take().
  void feed(std::string_view bytes);
  // The wait for the rest of a sequence ran out: the held bytes are decided now
  // (a lone Esc is the Esc key, a lone meta byte its Alt key, a cut-off sequence
  // is dropped).
  void time_out();
  // Bytes are held that may still turn into a longer sequence: wait briefly for
  // more, then call time_out().
  bool holding() const { return !held_.empty(); }

  bool has_key() const { return !keys_.empty(); }
  std::optional<Key> take();
  // The mode reports among the bytes, in the order they came; they are never keys.
  std::optional<ModeReport> take_mode_report();
  // Forgets every held byte and decoded key.
  void discard();

 private:
  struct Step {
    Step(size_t used_bytes = 0, std::optional<Key> made_key = std::nullopt,
         std::optional<ModeReport> made_report = std::nullopt)
        : used(used_bytes), key(std::move(made_key)), report(made_report) {}
    size_t used;                       // bytes consumed; 0 = wait for more
    std::optional<Key> key;            // the key they make, if any
    std::optional<ModeReport> report;  // or the mode report they make
  };
  void decode(bool timed_out);
  Step decode_one(std::string_view bytes, bool timed_out) const;
  Step from_table(std::string_view bytes, bool timed_out, bool& wait) const;
  Step escape(std::string_view bytes, bool timed_out) const;
  Step control_sequence(std::string_view bytes, bool timed_out) const;
  Step single_shift(std::string_view bytes, bool timed_out) const;
  Step high_byte(std::string_view bytes, bool timed_out) const;

  bool utf8_;
  std::vector<std::pair<std::string, Key>> sequences_;
  std::string held_;
  std::deque<Key> keys_;
  std::deque<ModeReport> reports_;
};

}  // namespace tp

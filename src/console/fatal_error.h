#pragma once
// The error that stops the program. It lives apart from the device interface so
// that the season's files can report failures without knowing of any device.
#include <stdexcept>

namespace tp {

// A failure that stops the program: a season file or the score form missing,
// unreadable or unwritable. The message names the file; it is shown once the
// terminal has been restored.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tp

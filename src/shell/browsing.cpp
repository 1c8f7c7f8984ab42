/*
 * Maps arrow keys to steps and repeats a page callback, changing the caller's value in place
 * between calls; the callback gets no argument.
 */
#include "shell/browsing.h"

namespace tp {

Browse browse_step(const Key& key) {
  switch (scan_code(key)) {
    case scan::kUp:
    case scan::kLeft:
      return Browse::Previous;
    case scan::kDown:
    case scan::kRight:
      return Browse::Next;
    default:
      return Browse::Leave;
  }
}

void browse_pages(float& value, float last, AtTheEnds ends, const std::function<Browse()>& page) {
  for (;;) {
    switch (page()) {
      case Browse::Leave:
        return;
      case Browse::Previous:
        value = value - 1.0f;
        if (value < 1.0f) {
          value = ends == AtTheEnds::Wrap ? last : 1.0f;
          if (ends == AtTheEnds::Stop) return;
        }
        break;
      case Browse::Next:
        value = value + 1.0f;
        // With `last` 21, a step on from 21 gives 22, which becomes 1 under Wrap, or 21 again
        // before Stop returns.
        if (value > last) {
          value = ends == AtTheEnds::Wrap ? 1.0f : last;
          if (ends == AtTheEnds::Stop) return;
        }
        break;
    }
  }
}

}  // namespace tp

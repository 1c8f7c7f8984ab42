/*
 * Turns a measured wait into a bounded poll count.
 */
#include "console/backend.h"

#include <algorithm>

namespace tp {

int empty_polls_in(std::chrono::steady_clock::duration waited, int max_polls, bool key_came) {
  // Rounds down: 7 ms gives 2.
  long long polls = waited / kPollTime;
  // Below 1, clamp's bounds would cross, which is undefined.
  max_polls = std::max(1, max_polls);
  return static_cast<int>(key_came ? std::clamp<long long>(polls, 0, max_polls - 1)
                                   : std::clamp<long long>(polls, 1, max_polls));
}

}  // namespace tp

// The season file readers over any text. The first byte picks the file: even the
// .da1 reader, odd the .da2 reader. Whatever loads must write out and read back
// the same (ratings and factors rounded to whole numbers, as the file holds them).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/fatal_error.h"
#include "season/numbers.h"
#include "season/season_file.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

// Points go through the free number format's seven digits.
bool close_enough(float a, float b) { return a == b || std::fabs(a - b) <= std::fabs(a) * 1e-6f; }

void first_file(std::string_view text) {
  tp::Season loaded;
  try {
    tp::read_da1(loaded, text, "1992.da1");
  } catch (const tp::FatalError&) {
    return;
  }
  // Every name that can be read can be written.
  std::string written = tp::da1_text(loaded, "1992.da1");
  tp::Season back;
  tp::read_da1(back, written, "1992.da1");
  check(back.LASTWEEK == loaded.LASTWEEK);
  for (int t = 1; t <= tp::kTeams; ++t) {
    check(back.TEAMNAME[t] == loaded.TEAMNAME[t]);
    check(back.RATING[t] == static_cast<float>(tp::round_half_away(loaded.RATING[t])));
    check(back.HF[t] == static_cast<float>(tp::round_half_away(loaded.HF[t])));
    check(back.VF[t] == static_cast<float>(tp::round_half_away(loaded.VF[t])));
    for (int w = 1; w <= tp::kWeeks; ++w) check(close_enough(back.SCORES[t][w], loaded.SCORES[t][w]));
  }
}

void second_file(std::string_view text) {
  tp::Season loaded;
  try {
    tp::read_da2(loaded, text, "1992.da2");
  } catch (const tp::FatalError&) {
    return;
  }
  std::string written = tp::da2_text(loaded, tp::ScheduleTexts{}, "1992.da2");
  tp::Season back;
  tp::read_da2(back, written, "1992.da2");
  check(back.WEEKLABEL == loaded.WEEKLABEL);
  check(back.SCHED == loaded.SCHED);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    first_file(text);
  } else {
    second_file(text);
  }
  return 0;
}

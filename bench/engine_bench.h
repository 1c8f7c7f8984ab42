#pragma once
// The rating engine timed with Google Benchmark.
#include <cstddef>
#include <string>
#include <vector>

#include "season/season.h"

namespace tp::bench {

struct EngineFigure {
  size_t season = 0;  // which of the seasons given
  std::string name;
  double microseconds = 0;  // per iteration, wall time
};
// The same figures for each season, all timed in one run of the benchmarks.
std::vector<EngineFigure> engine_figures(const std::vector<const Season*>& seasons);

// A season to time the engine on when the shipped 1992 cannot be read: 28 teams in a
// round robin, every week played.
Season synthetic_season();

}  // namespace tp::bench

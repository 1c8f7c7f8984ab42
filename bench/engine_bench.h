#pragma once
// The rating engine timed with Google Benchmark.
#include <string>
#include <vector>

#include "season/season.h"

namespace tp::bench {

struct EngineFigure {
  std::string name;
  double microseconds = 0;  // per iteration, wall time
};
std::vector<EngineFigure> engine_figures(const Season& season);

// A season to time the engine on when the shipped one cannot be read: 28 teams in a
// round robin, every week played.
Season synthetic_season();

}  // namespace tp::bench

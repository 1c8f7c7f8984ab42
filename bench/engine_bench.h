#pragma once
// The rating engine, and the reading of a season's files, timed with Google Benchmark.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "season/season.h"

namespace tp::bench {

struct EngineFigure {
  size_t season = 0;  // which of the seasons given
  std::string name;  // "engine: predict: ...", "season files: ..."
  double microseconds = 0;  // per iteration, wall time
};
// The same figures for each season, all timed in one run of the benchmarks; with the
// season folder a season was read from (`folders`, by season; an empty path for none),
// also load_season on that folder.
std::vector<EngineFigure> engine_figures(const std::vector<const Season*>& seasons,
                                         const std::vector<std::filesystem::path>& folders = {});

// A season to time the engine on when the shipped 1992 cannot be read: 28 teams in a
// round robin, every week played.
Season synthetic_season();

}  // namespace tp::bench

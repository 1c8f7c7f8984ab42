#include "engine_bench.h"

#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace tp::bench {

namespace {

// Keeps the results instead of printing them: they go into the one table.
class Capture : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      figures.push_back({run.benchmark_name(), run.GetAdjustedRealTime()});
    }
  }
  std::vector<EngineFigure> figures;
};

void week_page(benchmark::State& state, const Season* season, int week) {
  for (auto _ : state) {
    for (int team = 1; team <= kTeams; ++team) {
      Prediction prediction = predict(*season, team, week, static_cast<float>(week));
      benchmark::DoNotOptimize(prediction);
    }
  }
}

void strength_update(benchmark::State& state, const Season* season, int week) {
  for (auto _ : state) {
    auto ratings = updated_ratings(*season, week);
    benchmark::DoNotOptimize(ratings);
  }
}

}  // namespace

Season synthetic_season() {
  Season season;
  season.LASTWEEK = 17;
  for (int t = 1; t <= kTeams; ++t) {
    season.TEAMNAME[t] = "TEAM" + std::to_string(t);
    season.RATING[t] = static_cast<float>(10 + t % 13);
    season.HF[t] = static_cast<float>(t % 5);
    season.VF[t] = static_cast<float>(t % 3);
  }
  for (int w = 1; w <= kWeeks; ++w) {
    int round = (w - 1) % (kTeams - 1);
    for (int i = 0; i < kTeams / 2; ++i) {
      int a = i == 0 ? kTeams : (round + i) % (kTeams - 1) + 1;
      int b = (round + kTeams - 1 - i) % (kTeams - 1) + 1;
      int host = w % 2 == 0 ? a : b;
      int visitor = host == a ? b : a;
      season.SCHED[host][w] = static_cast<float>(visitor);
      season.SCHED[visitor][w] = -static_cast<float>(host);
      if (w <= 17) {
        season.SCORES[host][w] = static_cast<float>((host * 7 + w * 3) % 35);
        season.SCORES[visitor][w] = static_cast<float>((visitor * 5 + w * 11) % 31);
      }
    }
  }
  return season;
}

std::vector<EngineFigure> engine_figures(const Season& season) {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark("predict: week 10 page, 28 teams", week_page, &season, 10)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("predict: week 3 page, 28 teams", week_page, &season, 3)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("strength update of week 10", strength_update, &season, 10)
      ->Unit(benchmark::kMicrosecond);
  int argc = 2;
  char name[] = "tallypick_bench";
  char min_time[] = "--benchmark_min_time=0.2";
  char* argv[] = {name, min_time, nullptr};
  benchmark::Initialize(&argc, argv);
  Capture capture;
  benchmark::RunSpecifiedBenchmarks(&capture);
  return capture.figures;
}

}  // namespace tp::bench

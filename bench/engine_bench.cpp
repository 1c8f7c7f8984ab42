/*
 * Times the rating engine and the loading of season files, and can make up a season to time.
 * engine_figures registers a set of benchmarks for each season, with the season's index at the
 * front of the name, runs them together and returns what Capture collected. The index in the name
 * is the only link from a result back to its season.
 */
#include "engine_bench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/engine.h"
#include "season/season_file.h"

namespace tp::bench {

namespace {

// Keeps the results instead of printing them: they go into the one table. Each
// benchmark is registered as "<season>/<name>", so that the names of the seasons'
// figures differ.
class Capture : public benchmark::BenchmarkReporter {
 public:
  // Returning false would make the library skip the runs.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      // strtoul stops at the slash, so "2/engine: predict: week 10 page, 28 teams" gives season 2
      // and the rest as the name. The time is in the unit set at registration, so each benchmark
      // must be registered with kMicrosecond.
      figures.push_back({static_cast<size_t>(std::strtoul(name.c_str(), nullptr, 10)), name.substr(slash + 1),
                         run.GetAdjustedRealTime()});
    }
  }
  std::vector<EngineFigure> figures;
};

// One iteration predicts for every team, so the figure is the cost of a whole page and not of one
// call. DoNotOptimize keeps the compiler from dropping the unused result.
void week_page(benchmark::State& state, const Season* season, int week) {
  for (auto _ : state) {
    for (int team = 1; team <= season->league.teams; ++team) {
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

// Both season files read from the folder, as the program reads them when its title is left.
void season_load(benchmark::State& state, std::filesystem::path folder) {
  for (auto _ : state) {
    Season season = load_season(folder);
    benchmark::DoNotOptimize(season);
  }
}

}  // namespace

Season synthetic_season() {
  Season season;  // the 1992 league's shape: 28 teams, 21 weeks
  const int kTeams = season.league.teams, kWeeks = season.league.weeks();
  season.last_week = 17;
  for (int t = 1; t <= kTeams; ++t) {
    season.team_name[t] = "TEAM" + std::to_string(t);
    season.rating[t] = static_cast<float>(10 + t % 13);
    season.home_factor[t] = static_cast<float>(t % 5);
    season.visitor_factor[t] = static_cast<float>(t % 3);
  }
  for (int w = 1; w <= kWeeks; ++w) {
    // Pairs the teams by the circle method: the last team stays put while the others rotate. With
    // 28 teams, week 1 gives 28-1, 2-27, 3-26 and so on to 14-15. A pairing would come round again
    // only after 27 weeks, more than the 21 played.
    int round = (w - 1) % (kTeams - 1);
    for (int i = 0; i < kTeams / 2; ++i) {
      int a = i == 0 ? kTeams : (round + i) % (kTeams - 1) + 1;
      int b = (round + kTeams - 1 - i) % (kTeams - 1) + 1;
      // The host's entry is the visitor's number and the visitor's is the host's number negated:
      // in week 1 team 1 holds 28 and team 28 holds -1.
      int host = w % 2 == 0 ? a : b;
      int visitor = host == a ? b : a;
      season.schedule[host][w] = static_cast<int16_t>(visitor);
      season.schedule[visitor][w] = static_cast<int16_t>(-host);
      if (w <= 17) {
        // Scores come from arithmetic, not chance, so each run times the same data: in week 1 host
        // 1 gets 10 and visitor 28 gets 27.
        season.points[host][w] = static_cast<float>((host * 7 + w * 3) % 35);
        season.points[visitor][w] = static_cast<float>((visitor * 5 + w * 11) % 31);
      }
    }
  }
  return season;
}

std::vector<EngineFigure> engine_figures(const std::vector<const Season*>& seasons,
                                         const std::vector<std::filesystem::path>& folders) {
  // The library's list of benchmarks is global; without this a second call would time the first
  // call's seasons again.
  benchmark::ClearRegisteredBenchmarks();
  for (size_t i = 0; i < seasons.size(); ++i) {
    const Season* season = seasons[i];
    const std::string prefix = std::to_string(i) + "/";
    const std::string teams = std::to_string(season->league.teams) + " teams";
    benchmark::RegisterBenchmark((prefix + "engine: predict: week 10 page, " + teams).c_str(), week_page, season, 10)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "engine: predict: week 3 page, " + teams).c_str(), week_page, season, 3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "engine: strength update of week 10").c_str(), strength_update, season, 10)
        ->Unit(benchmark::kMicrosecond);
    // folders may be shorter than seasons, or hold an empty path; such a season gets no loading
    // figure.
    if (i < folders.size() && !folders[i].empty()) {
      benchmark::RegisterBenchmark((prefix + "season files: load_season (both files read from the folder)").c_str(),
                                   season_load, folders[i])
          ->Unit(benchmark::kMicrosecond);
    }
  }
  // Initialize reads its options from a command line, so one is made up here, in writable arrays
  // because it takes char**. Each benchmark is to run for at least 0.2 seconds.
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

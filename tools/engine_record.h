#pragma once
// The engine's record over a season's real results, for tools/engine_record.cpp and
// its test: each week is predicted as the program predicts it when the week is
// entered (the ratings from before it, statistics up to it), then its real points
// are stored and the ratings updated, as closing the week does.
#include <vector>

#include "engine/engine.h"
#include "season/facts.h"
#include "season/games.h"
#include "season/season.h"

namespace tp::record {

// One game as the engine called it and as it ended.
struct Call {
  int week = 0;
  int visitor = 0;
  int host = 0;    // the schedule's host, at the neutral site too
  int named = 0;   // the engine's winner
  int winner = 0;  // the real winner; 0 for a tie
  bool operator==(const Call&) const = default;
};

// Games, and those whose winner the engine and "the home team always wins" named.
struct Tally {
  int games = 0;
  int engine_right = 0;
  int home_right = 0;
  bool operator==(const Tally&) const = default;
};

struct SeasonRecord {
  Tally regular;
  Tally playoffs;
};

// The calls of every week in order, each week's games in the order games_of_week
// gives. Play stops before the first week with a game that has no result, as the
// program cannot close a week until all of it is entered.
inline std::vector<Call> play_through(Season season, const std::vector<Result>& results) {
  std::vector<Call> calls;
  for (int W = 1; W <= season.league.weeks(); ++W) {
    std::vector<Result> week;
    for (const Game& game : games_of_week(season, W)) {
      const Result* result = result_of(results, W, game);
      if (result == nullptr) return calls;
      week.push_back(*result);
    }
    for (const Result& game : week) {
      const bool host_named = predict(season, game.host, W, static_cast<float>(W)).signed_margin > 0;
      const int winner = game.host_points > game.visitor_points   ? game.host
                         : game.visitor_points > game.host_points ? game.visitor
                                                                  : 0;
      calls.push_back({W, game.visitor, game.host, host_named ? game.host : game.visitor, winner});
    }
    for (const Result& game : week) {
      season.points[game.host][W] = game.host_points;
      season.points[game.visitor][W] = game.visitor_points;
    }
    season.rating = updated_ratings(season, W);
    season.last_week = W;
  }
  return calls;
}

// The calls counted, the regular weeks apart from the playoffs; a tie is nobody's win.
inline SeasonRecord tally(const std::vector<Call>& calls, const League& league) {
  SeasonRecord record;
  for (const Call& call : calls) {
    Tally& part = call.week <= league.regular_weeks ? record.regular : record.playoffs;
    part.games += 1;
    part.engine_right += call.winner != 0 && call.named == call.winner;
    part.home_right += call.winner != 0 && call.host == call.winner;
  }
  return record;
}

}  // namespace tp::record

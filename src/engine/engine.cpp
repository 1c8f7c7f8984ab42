#include "engine/engine.h"

#include <cmath>
#include <optional>

#include "season/games.h"
#include "season/numbers.h"

namespace tp {

namespace {

// A whole-number field of 16 bits, clamped so that no stray value wraps around.
int16_t whole16(float value) {
  int number = whole(value);
  if (number > INT16_MAX) return INT16_MAX;
  if (number < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(number);
}

bool is_team(const Season& season, int team) { return team >= 1 && team <= season.league.teams; }
bool is_week(const Season& season, int week) { return week >= 1 && week <= season.league.weeks(); }

}  // namespace

TeamStats team_statistics(const Season& season, int T, float B) {
  TeamStats stats;
  if (!is_team(season, T)) return stats;
  // B may carry a fraction: every week w with w <= B - 1 counts, and the table ends at the season's last week.
  const float last = B - 1.0f;
  for (int w = 1; w <= season.league.weeks() && static_cast<float>(w) <= last; ++w) {
    std::optional<Game> game = game_of(season, T, w);
    if (!game) continue;
    const int opponent = game->opponent_of(T);
    if (game->hosted_by(T)) {
      stats.OHOME = stats.OHOME + season.SCORES[T][w];
      stats.DHOME = stats.DHOME + season.SCORES[opponent][w];
      stats.HOMEGAMES += 1;
    } else {
      stats.OAWAY = stats.OAWAY + season.SCORES[T][w];
      stats.DAWAY = stats.DAWAY + season.SCORES[opponent][w];
      stats.AWAYGAMES = static_cast<int16_t>(stats.AWAYGAMES + 1);
    }
  }
  stats.HOMENET = static_cast<float>(rounded_down(stats.OHOME - stats.DHOME));
  stats.AWAYNET = static_cast<int16_t>(rounded_down(stats.OAWAY - stats.DAWAY));
  stats.HO = stats.HOMEGAMES > 0 ? stats.HOMENET / static_cast<float>(stats.HOMEGAMES) : season.HF[T];
  stats.AW = stats.AWAYGAMES > 0 ? whole16(static_cast<float>(stats.AWAYNET) / static_cast<float>(stats.AWAYGAMES))
                                 : whole16(season.VF[T]);
  return stats;
}

Prediction predict(const Season& season, int T, int W, float B) {
  Prediction result;
  if (!is_team(season, T) || !is_week(season, W)) return result;
  const std::optional<Game> game = game_of(season, T, W);
  if (!game) return result;
  const int opponent = game->opponent_of(T);
  const int16_t OPP = static_cast<int16_t>(game->hosted_by(T) ? opponent : -opponent);
  result.OPP = OPP;
  result.opponent = opponent;

  // The championship game is played at a neutral site: no home or away share.
  const float site = W == season.league.neutral_week() ? 0.0f : 1.0f;
  const int HT = OPP > 0 ? T : opponent;
  const int VT = OPP > 0 ? opponent : T;

  // The home and away figures: last season's factors early on, this season's scoring later.
  float home_figure = 0;
  float visitor_figure = 0;
  if (static_cast<float>(W) < EARLYWEEKS) {
    home_figure = season.HF[HT];
    visitor_figure = season.VF[VT];
  } else {
    const TeamStats of_team = team_statistics(season, T, B);
    const TeamStats of_opponent = team_statistics(season, opponent, B);
    const TeamStats& home = HT == T ? of_team : of_opponent;
    const TeamStats& visitor = VT == T ? of_team : of_opponent;
    home_figure = home.HO;
    visitor_figure = static_cast<float>(visitor.AW);
  }
  const float home_strength = season.RATING[HT] + FACTORWEIGHT * site * home_figure;
  const float visitor_strength = season.RATING[VT] + FACTORWEIGHT * site * visitor_figure;

  float PS = HT == T ? home_strength - visitor_strength : visitor_strength - home_strength;
  float MARGIN = std::fabs(PS);
  if (MARGIN < 1.0f) {
    // Never a margin under one point: the unweighted figures name the winner.
    MARGIN = 1.0f;
    const bool visitor_wins = visitor_figure > home_figure;
    const int winner = visitor_wins ? VT : HT;
    PS = winner == T ? 1.0f : -1.0f;
  }
  result.PS = PS;
  result.MARGIN = MARGIN;
  return result;
}

float rating_change(float V, int W) {
  const int A = whole(std::fabs(V));
  const float S = V < 0 ? -1.0f : 1.0f;
  int steps = A / MARGINSTEP;
  if (steps >= 4) steps = W < 6 ? 4 : 3;
  return static_cast<float>(steps) * S;
}

TeamTable updated_ratings(const Season& season, int W, const std::function<void(int team)>& progress) {
  TeamTable NEWRATING = season.RATING;
  if (!is_week(season, W)) return NEWRATING;
  for (int T = 1; T <= season.league.teams; ++T) {
    // Predicted with the ratings from before the update: `season` is never changed here.
    const Prediction prediction = predict(season, T, W, static_cast<float>(W));
    if (prediction.OPP == 0) continue;
    if (progress) progress(T);
    const int16_t M = whole16(season.SCORES[T][W] - season.SCORES[prediction.opponent][W]);
    const float V = static_cast<float>(M) - prediction.PS;
    NEWRATING[T] = NEWRATING[T] + rating_change(V, W);
    if (NEWRATING[T] < 0.0f) NEWRATING[T] = 0.0f;
  }
  return NEWRATING;
}

}  // namespace tp

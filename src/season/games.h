#pragma once
// The season's games, read from schedule: schedule(t, w) names t's opponent in week w,
// positive when t is the host, negative when t plays away, 0 for a week off.
#include <optional>
#include <vector>

#include "season/season.h"

namespace tp {

// The most games a week of the largest league has.
constexpr int kMostWeekGames = kMostTeams / 2;

struct Game {
  int visitor;
  int host;
  bool operator==(const Game&) const = default;
  // The other team of the game.
  int opponent_of(int team) const { return team == visitor ? host : visitor; }
  bool hosted_by(int team) const { return team == host; }
};

// The game of a team in a week; none for a week off, a team or week outside the
// tables, or an entry that names no other team (rounded, it is 0, past the last
// team, or the team itself).
std::optional<Game> game_of(const Season& season, int team, int week);

// The games of a week, each once, in the order of their lower-numbered team. A game
// whose teams already stand in an earlier one is left out, so no team is listed twice
// even where the two entries of a game disagree.
std::vector<Game> games_of_week(const Season& season, int week);

}  // namespace tp

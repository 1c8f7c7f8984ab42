#pragma once
// Closing a week: its points stored from the score form's table, every rating moved
// by the strength update, the season file rewritten.
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "season/games.h"
#include "season/season.h"

namespace tp {

// The sides of a game in a score table.
constexpr int kVisitorSide = 1;
constexpr int kHostSide = 2;

// A week's points as the score form holds them: game g (1 to 16, on the form's row g)
// by side (kVisitorSide, kHostSide); game 0 is what a team without a game is given,
// always 0.
using ScoreTable = std::array<std::array<float, 3>, kMostWeekGames + 1>;

// Puts each team's points of the table into points(t, week): the visitor of games[g - 1]
// takes scores(g, visitor), its host scores(g, host); a team in none of the games gets
// scores(0, visitor), which is 0. Nothing changes for a week outside the season.
void store_typed_scores(Season& season, int week, const std::vector<Game>& games, const ScoreTable& typed_scores);

// Week last_week + 1 has its points stored: every rating moves by the change scale,
// last_week becomes that week and the season file in `folder` is rewritten.
// `progress` is called with each team whose rating is worked out. Nothing happens
// when the season has no such week. A failed save throws FatalError.
void close_entered_week(Season& season, const std::filesystem::path& folder,
                        const std::function<void(int team)>& progress = {});

// What storing the score form does, without a screen: the points of week
// last_week + 1 go into points, game g of the table being games[g - 1] (as the form
// lists the week's games), then the week is closed.
void close_week(Season& season, const std::filesystem::path& folder, const std::vector<Game>& games,
                const ScoreTable& typed_scores);

}  // namespace tp

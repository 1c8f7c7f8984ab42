#pragma once
// The standings: each team's won-lost record and point totals over the entered
// weeks, and the order of a division by its records.
#include <vector>

#include "engine/engine.h"
#include "season/league.h"
#include "season/season.h"

namespace tp {

struct TeamRecord {
  int won = 0, lost = 0, tied = 0;
};

// Won, lost and tied over the weeks with entered scores (1 to last_week), playoff
// weeks included; a week off counts nothing, whatever points it holds.
TeamRecord team_record(const Season& season, int team);

// A team's line of the standings: its record, and its points for and against at
// home and away over the entered weeks (team_statistics up to last_week + 1).
struct TeamStanding {
  int team = 0;
  TeamRecord record;
  TeamStats totals;
};

// The teams of a division by descending wins minus losses; equal differences keep
// ascending team number.
std::vector<TeamStanding> division_standing(const Season& season, const Division& division);

}  // namespace tp

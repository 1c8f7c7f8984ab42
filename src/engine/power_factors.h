#pragma once
// The teams' power factors and their ranking, as the ratings screen shows them.
#include <vector>

#include "season/season.h"

namespace tp {

// Each team's rating plus this season's home and away margins, weighted by the weeks
// still to come. `current_week` is the statistics limit's week: the main menu sets it
// to last_week before every screen, so the factors count every entered week.
TeamTable power_factors(const Season& season, float current_week);

// Team numbers by power factor, highest first; equal factors in ascending team number.
// A factor that is not a number ranks last, so the order stays well defined.
std::vector<int> power_ranking(const Season& season, const TeamTable& power);

}  // namespace tp

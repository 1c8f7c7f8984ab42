#pragma once
// The strength update that closes an entered week: on screen, and without one.
#include <filesystem>
#include <functional>
#include <vector>

#include "entry/score_form.h"
#include "shell/program.h"

namespace tp {

// Week last_week + 1 has its points stored: every rating moves by the change scale,
// last_week becomes that week and the season file in `folder` is rewritten.
// `progress` is called with each team whose rating is worked out. Nothing happens
// when the season has no such week. A failed save throws FatalError.
void close_entered_week(Season& season, const std::filesystem::path& folder,
                        const std::function<void(int team)>& progress = {});

// What storing the score form does, without a screen: the typed points of week
// last_week + 1 go into points, game g of the table being games[g - 1] (as the form
// lists the week's games), then the week is closed.
void close_week(Season& season, const std::filesystem::path& folder, const std::vector<Game>& games,
                const EntryTable& typed_scores);

// close_entered_week on the program's season and folder, showing each team's number
// while it works.
void strength_update(Program& program);

}  // namespace tp

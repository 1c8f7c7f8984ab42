#pragma once
// The project's data/ as the shipped seasons of a program in its build tree, for the
// tests of the commands that make season folders.
#include "app/season_folder.h"
#include "support/fixtures.h"

namespace tp::testing {

inline ShippedSeasons project_data() { return ShippedSeasons{source_data(), true}; }

}  // namespace tp::testing

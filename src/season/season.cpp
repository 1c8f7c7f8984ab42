/*
 * Sorts team numbers into conferences and divisions by fixed upper bounds.
 */
#include "season/season.h"

namespace tp {

Conference conference_of(int team) { return team <= 14 ? Conference::NFC : Conference::AFC; }

// The bounds are tested in ascending order: 12 fails two and is West.
Division division_of(int team) {
  if (team <= 5) return Division::East;
  if (team <= 10) return Division::Central;
  if (team <= 14) return Division::West;
  if (team <= 19) return Division::East;
  if (team <= 23) return Division::Central;
  return Division::West;
}

}  // namespace tp

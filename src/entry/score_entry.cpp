/*
 * Runs the score form for the current week and, only when it ends in a store, puts the scores into
 * the season before the strength update.
 */
#include "entry/entry.h"
#include "entry/score_form.h"
#include "entry/strength_update.h"
#include "season/numbers.h"

namespace tp {

void score_entry(Program& program) {
  const float current_week = program.session.current_week;
  FormResult typed = run_score_form(program, current_week, FormMode::Scores);
  if (typed.exit != FormExit::Store) return;
  store_typed_scores(program.season, round_half_even(current_week), typed.games, typed.typed_scores);
  strength_update(program);
}

}  // namespace tp

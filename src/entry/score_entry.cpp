#include "entry/entry.h"
#include "entry/score_form.h"
#include "entry/strength_update.h"
#include "season/numbers.h"

namespace tp {

void score_entry(Program& program) {
  const float CURWEEK = program.session.CURWEEK;
  FormResult typed = run_score_form(program, CURWEEK, FormMode::Scores);
  if (typed.exit != FormExit::Store) return;
  store_typed_scores(program.season, whole(CURWEEK), typed.SC);
  strength_update(program);
}

}  // namespace tp

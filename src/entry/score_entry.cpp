#include "entry/entry.h"
#include "entry/score_form.h"
#include "entry/strength_update.h"
#include "season/numbers.h"

namespace tp {

void score_entry(Program& program) {
  if (run_score_form(program) != FormExit::Store) return;
  store_typed_scores(program, whole(program.session.CURWEEK));
  strength_update(program);
}

}  // namespace tp

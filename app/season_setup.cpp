/*
 * Makes a season folder either from shipped files or from CSV facts, and returns the message for
 * the user. Both ways fill a StagedFolder, read it back with load_season and call put_in_place
 * last, so an exception before that leaves the target as it was. Facts aimed at a folder that
 * already holds a season take another path, rebuild_schedule, which stages nothing.
 */
#include "app/season_setup.h"

#include <vector>

#include "engine/real_weeks.h"
#include "season/facts.h"
#include "season/fatal_error.h"
#include "season/form_image.h"
#include "season/league.h"
#include "season/season_file.h"

namespace tp {

namespace fs = std::filesystem;

namespace {

// Shipped files copied into a staged folder, remembered so that an error in a copy
// names the shipped file it came from.
class ShippedCopies {
 public:
  explicit ShippedCopies(const fs::path& staged) : staged_(staged) {}

  // The file is remembered only once its copy has succeeded, so sources_ lists just what this
  // object put in the staged folder.
  void add(const fs::path& file) {
    copy_into(file, staged_);
    sources_.push_back(file);
  }

  // Runs the step and passes on its result. A BadContent error on 1992.da1 in the staged folder is
  // thrown again with the path that was given to add, so a file must be added before the step that
  // reads it.
  template <typename Step>
  auto named_as_shipped(Step step) {
    try {
      return step();
    } catch (const FatalError& error) {
      // Only what a file holds is the shipped file's fault; a failed write is the staged folder's.
      if (error.kind() != FatalError::Kind::BadContent) throw;
      for (const fs::path& source : sources_) {
        if (error.file() == staged_ / source.filename()) throw FatalError(error.kind(), source, error.problem());
      }
      throw;
    }
  }

 private:
  fs::path staged_;
  std::vector<fs::path> sources_;
};

}  // namespace

std::string make_new_folder(const std::optional<ShippedSeasons>& shipped, const std::string& year,
                            const fs::path& folder, std::optional<int> through) {
  if (!shipped) throw SetupRefused("the shipped seasons were not found beside the program");
  const std::optional<fs::path> da1 = shipped_file(*shipped, year, year + ".da1");
  const std::optional<fs::path> da2 = shipped_file(*shipped, year, year + ".da2");
  if (!da1 || !da2) throw SetupRefused("there is no shipped season " + year + " in " + shipped->folder.string());
  // Both season files have been found by now, so an unknown year is refused before anything is
  // made on disk.
  StagedFolder staged(folder);
  // The staged folder is gone when the command ends: a damaged file is named where it is shipped.
  ShippedCopies copies(staged.path());
  copies.add(*da1);
  copies.add(*da2);
  if (std::optional<fs::path> league = shipped_file(*shipped, year, league_file_name(year))) copies.add(*league);
  // The form to copy and the number of weeks both come from the league, so the season is loaded
  // before either is needed, and a league file has to be copied before this.
  Season season = copies.named_as_shipped([&] { return load_season(staged.path()); });
  copies.add(shipped_form(shipped, form_image_file(season.league)));
  // A results.csv in data/ itself would be of no year.
  const std::optional<fs::path> results = shipped_file(*shipped, year, std::string(kResultsFile));
  if (results && results->parent_path() != shipped->folder) copies.add(*results);
  std::string done = "made " + staged.target().string() + " from the shipped " + year + " season";
  if (through) {
    const int weeks = season.league.weeks();
    // With 21 weeks, 0 and 22 are refused; the exception also discards the files staged so far.
    if (*through < 1 || *through > weeks) {
      throw SetupRefused("--through " + std::to_string(*through) + ": the " + year + " season has weeks 1 to " +
                         std::to_string(weeks));
    }
    if (!results || results->parent_path() == shipped->folder) {
      throw SetupRefused("--through: no real results of " + year + " are shipped");
    }
    copies.named_as_shipped([&] {
      enter_real_weeks(season, staged.path(), *through, read_results(results->parent_path(), season), *results);
      return 0;
    });
    done += *through == 1 ? ", week 1 entered" : ", weeks 1 to " + std::to_string(*through) + " entered";
  }
  staged.put_in_place();
  return done + "\n" + start_hint(staged.target());
}

std::string build_folder(const std::optional<ShippedSeasons>& shipped, const fs::path& facts,
                         const std::optional<fs::path>& folder, const std::optional<fs::path>& from) {
  // Declared out here because read_season_facts is handed a pointer into it; without --from it
  // stays empty and the pointer is null.
  std::optional<Season> last;
  if (from && !is_folder(*from)) throw SetupRefused("--from " + from->string() + ": there is no such folder");
  if (from) last = load_season(*from);
  const SeasonFacts built = read_season_facts(facts, StrengthSource{true, last ? &*last : nullptr});
  const std::string& year = built.season.league.year;
  const fs::path target = plain_folder(folder.value_or(fs::path(year)));
  // This has to come before the StagedFolder below, whose constructor refuses a target that holds
  // a season.
  if (is_folder(target) && season_file_in(target)) return rebuild_schedule(shipped, built, target,
                            {"weeks.csv", "teams.csv", "schedule.csv", "the first game of " + (facts / "schedule.csv").string()});
  const fs::path form = shipped_form(shipped, form_image_file(built.season.league));
  StagedFolder staged(target);
  write_season_files(built, staged.path());
  copy_into(form, staged.path());
  load_season(staged.path());  // what was written must load, through the program's own reader
  staged.put_in_place();
  return "made " + staged.target().string() + ": the " + year + " season, " + std::to_string(built.season.league.teams) +
         " teams, " + std::to_string(built.season.league.weeks()) + " weeks\n" + start_hint(staged.target());
}

}  // namespace tp

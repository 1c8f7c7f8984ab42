#pragma once
// The program run in-process on a list of keys: the frames it shows, and how long a
// whole season takes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"

namespace tp::bench {

// frames[i] is the frame on view when the program asked for key i; the last entry
// is the frame left when the keys ran out (or the program ended).
struct Recording {
  std::vector<Screen> frames;
  bool ended = false;  // the program left by itself (exit prompt answered)
  std::string failure;  // a FatalError's message, or empty
};
Recording record(const std::filesystem::path& folder, const std::vector<Key>& keys);

struct SeasonRun {
  bool completed = false;  // every week entered and the program left through the exit prompt
  std::string note;        // why not, when not
  double milliseconds = 0;
  int weeks = 0;  // the season's, all entered
  int frames_shown = 0;
  int keys = 0;
};
// Every week of the season (21 for 1992) typed through the score form and every view
// opened and browsed, from a season with no week entered. `folder` holds the season
// as shipped.
SeasonRun whole_season(const std::filesystem::path& folder);

// A copy of a shipped season's files (its two season files, its league file and the
// score form its league needs) in a fresh temporary folder, removed with the object.
class SeasonFolder {
 public:
  SeasonFolder(const std::filesystem::path& data, std::string_view year);
  ~SeasonFolder();
  SeasonFolder(const SeasonFolder&) = delete;
  SeasonFolder& operator=(const SeasonFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool complete() const { return complete_; }
  std::string missing() const { return missing_; }

 private:
  std::filesystem::path path_;
  bool complete_ = true;
  std::string missing_;
};

}  // namespace tp::bench

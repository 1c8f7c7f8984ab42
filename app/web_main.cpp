// The program in a web page: the page (web/page.js) has made the season's folder
// ready in the browser's storage and starts the program on it; the program runs
// as on a terminal and tells the page how it ended. More calls serve the page
// while the program waits for a key: the key of a browser event, the check of an
// uploaded season file and the import of a games file.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "app/run_program.h"
#include "app/season_import.h"
#include "app/season_staging.h"
#include "console/web/browser_keys.h"
#include "console/web/web_backend.h"
#include "season/fatal_error.h"
#include "season/games_file.h"
#include "season/season_file.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

// The page shows the thanks lines, or the program's message, and a button to start again.
EM_JS(void, page_ended, (const char* text, int failed), { Module.page.ended(UTF8ToString(text), failed != 0); });

// Runs `call` in `folder`, so that the program's messages name the files as a user
// would there (./1992.da1, games.csv), and returns to where the program runs: empty
// when `call` went through, else the program's message.
std::string in_folder(const fs::path& folder, const std::function<void()>& call) {
  std::string problem;
  std::error_code ignored;
  const fs::path running_in = fs::current_path(ignored);
  try {
    if (chdir(folder.c_str()) != 0) throw tp::FatalError(tp::FatalError::Kind::NotFound, folder, "cannot be opened");
    call();
  } catch (const std::exception& error) {
    problem = error.what();
  }
  if (chdir(running_in.c_str()) != 0) problem = "the page lost its season folder";
  return problem;
}

// What the last import call said: the program's message, or what was done.
std::string said;

}  // namespace

extern "C" {

// The program's key (as a number, see console/web/browser_keys.h) for a keydown, or -1
// when the key is the browser's.
EMSCRIPTEN_KEEPALIVE int tp_browser_key(const char* code, const char* key, int modifier_bits) {
  return tp::browser_key_number(code, key, modifier_bits);
}

// Whether the season in `folder` loads as the program would load it at start-up:
// empty when it does, else the program's message. The page checks an uploaded file
// this way in a folder of its own, beside copies of the season's other files, before
// it replaces anything. The messages name the files as the program does (./1992.da1),
// so the check runs in that folder and returns to where the program runs.
EMSCRIPTEN_KEEPALIVE const char* tp_check_season(const char* folder) {
  static std::string problem;
  problem = in_folder(folder, [] { tp::load_season("."); });
  return problem.c_str();
}

// The latest season of the games file `file`, read as --import reads it: its year,
// or 0 with the program's message in tp_import_said(). The messages of this call
// and the next name the file as the user picked it, by its name alone.
EMSCRIPTEN_KEEPALIVE int tp_games_file_season(const char* file) {
  const fs::path games(file);
  int year = 0;
  said = in_folder(games.parent_path(), [&] { year = tp::read_games_file(games.filename()).seasons.back(); });
  return said.empty() ? year : 0;
}

// The latest season of the games file `file` taken into the season folder `folder`
// as `tallypick --import FILE FOLDER --through latest` takes it, from the shipped
// seasons the page has put in `shipped` (a folder per year, as installed ones are):
// 1 with what was done in tp_import_said(), or 0 with the program's message there
// and nothing changed. A folder holding the season has its schedule rebuilt and the
// weeks played since entered; else it is made. The page gives a folder in memory
// beside the games file, named as the season and holding a copy of the season's
// files if it has any, and copies it back into the season's storage itself: a file
// saved there is synced to the browser's storage, which waits, and a call from the
// page cannot wait.
EMSCRIPTEN_KEEPALIVE int tp_import_games(const char* file, const char* folder, const char* shipped) {
  const fs::path games(file);
  const tp::ImportRequest request{games.filename(), fs::path(folder).lexically_relative(games.parent_path()),
                                  std::nullopt, std::nullopt, true, std::nullopt};
  std::string done;
  said = in_folder(games.parent_path(), [&] { done = tp::import_folder(tp::ShippedSeasons{shipped, false}, request); });
  if (!said.empty()) return 0;
  // The page starts the program on the season itself.
  const std::string hint = tp::start_hint(*request.folder);
  if (done.ends_with(hint)) done.erase(done.size() - hint.size());
  said = done;
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* tp_import_said() { return said.c_str(); }

}  // extern "C"

int main(int argc, char** argv) {
  // Emscripten's C library starts with a umask of 0777; the files the program saves
  // get the modes a user's shell would give them.
  umask(022);
  if (argc != 2 || chdir(argv[1]) != 0) {
    page_ended("the page found no season folder to start in", 1);
    return 1;
  }
  try {
    tp::WebBackend page;
    tp::Program program(page, ".");
    tp::run_program(program);
  } catch (const std::exception& error) {  // FatalError among them: the program's own message
    page_ended(error.what(), 1);
    return 1;
  }
  page_ended(tp::farewell_text().c_str(), 0);
  return 0;
}

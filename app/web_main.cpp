// The program in a web page: the page (web/page.js) has made the season's folder
// ready in the browser's storage and starts the program on it; the program runs
// as on a terminal and tells the page how it ended. Two more calls serve the page
// while the program waits for a key: the key of a browser event, and the check of
// an uploaded season file.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>

#include "app/run_program.h"
#include "console/browser_keys.h"
#include "console/fatal_error.h"
#include "console/web/web_backend.h"
#include "season/season_file.h"
#include "shell/startup.h"

namespace {

// The page shows the thanks lines, or the program's message, and a button to start again.
EM_JS(void, page_ended, (const char* text, int failed), { Module.page.ended(UTF8ToString(text), failed != 0); });

}  // namespace

extern "C" {

// The program's key (as a number, see console/browser_keys.h) for a keydown, or -1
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
  problem.clear();
  std::error_code ignored;
  std::filesystem::path running_in = std::filesystem::current_path(ignored);
  try {
    if (chdir(folder) != 0) throw tp::FatalError(tp::FatalError::Kind::NotFound, folder, "cannot be opened");
    tp::load_season(".");
  } catch (const std::exception& error) {
    problem = error.what();
  }
  if (chdir(running_in.c_str()) != 0) problem = "the page lost its season folder";
  return problem.c_str();
}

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

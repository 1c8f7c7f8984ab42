// tallypick: the command. Checks what it is started with, keeps one program per
// season folder, runs the program on the terminal and reports how it ended once
// the terminal is back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/fatal_error.h"
#include "console/terminal/colours.h"
#include "console/terminal/terminal_backend.h"
#include "app/run_program.h"
#include "app/season_folder.h"
#include "shell/startup.h"

namespace {

constexpr std::string_view kUsage = "usage: tallypick [--help | --version | --colours=exact|terminal|mono]\n";
constexpr std::string_view kHelp =
    "TallyPick follows a professional-football season and predicts its games.\n"
    "\n"
    "usage: tallypick [--help | --version | --colours=exact|terminal|mono]\n"
    "\n"
    "Start it in a folder holding one season: its files YEAR.da1 and YEAR.da2, the\n"
    "score form (SCORES.BSV, or SCORES16.BSV for 30 to 32 teams) and, for a league\n"
    "not of 1992's shape, YEAR.league. The shipped seasons 1978-2020 are installed\n"
    "a folder per year under share/tallypick/seasons/; to play one, copy its folder:\n"
    "  cp /usr/share/tallypick/seasons/1985/* ~/football-1985/\n"
    "It needs a terminal of at least 80x25. Only one copy runs in a folder at a time.\n"
    "\n"
    "Alt-E or Ctrl-E at the main menu opens the score form; there Alt-S or Ctrl-S\n"
    "stores the week, Alt-Q or Ctrl-Q leaves without storing, and Alt-D or Ctrl-D\n"
    "ends your own picks. F1 or ? shows the help; Esc leaves.\n"
    "On the score form, Alt-R or Ctrl-R fills in the real scores of results.csv.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "  --colours=exact     the PC's own 16 colours (256-colour or 24-bit sequences)\n"
    "  --colours=terminal  the terminal's named colours, as its palette shows them\n"
    "  --colours=mono      no colours: reverse and bold\n"
    "\n"
    "Without --colours, TALLYPICK_COLOURS (the same words) decides, else NO_COLOR\n"
    "(set and not empty) means mono, else the terminal: exact where it has 256\n"
    "colours or more, named colours where it has 8 or 16, mono where it has none.\n";
constexpr std::string_view kColoursOption = "--colours=";

// A missing file also says where the season is looked for and how to make a season folder.
std::string with_season_hint(const tp::FatalError& error, const std::optional<tp::ShippedSeasons>& shipped) {
  std::string message = error.what();
  if (error.kind() != tp::FatalError::Kind::NotFound) return message;
  return message + "\ntallypick: " + tp::missing_season_hint(".", shipped);
}

struct Outcome {
  int status = 0;
  std::string message;  // for standard error, after the terminal is back
};

Outcome run_on_terminal(tp::ColourSetting colours, const std::optional<tp::ShippedSeasons>& shipped, bool read_only) {
  try {
    tp::TerminalBackend terminal(colours);
    tp::Program program(terminal, ".");
    program.read_only = read_only;
    tp::run_program(program);
  } catch (const tp::Interrupted& interrupted) {
    return Outcome{interrupted.signal == 0 ? 0 : 128 + interrupted.signal, ""};
  } catch (const tp::FatalError& error) {
    return Outcome{1, with_season_hint(error, shipped)};
  } catch (const std::exception& error) {  // TerminalUnusable among them
    return Outcome{1, error.what()};
  }
  std::cout << tp::farewell_text() << std::flush;
  return Outcome{};
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string_view> colours_word;
  if (argc > 1) {
    std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::cout << "tallypick " TALLYPICK_VERSION "\n";
      return 0;
    }
    if (argc == 2 && argument.starts_with(kColoursOption)) {
      colours_word = argument.substr(kColoursOption.size());
    } else {
      std::cerr << "tallypick: unknown argument '" << argument << "'\n" << kUsage;
      return 2;
    }
  }
  const char* colours_variable = std::getenv("TALLYPICK_COLOURS");
  tp::UserColourSetting colours = tp::user_colour_setting(
      colours_word, colours_variable == nullptr ? std::nullopt : std::optional<std::string_view>(colours_variable));
  if (!colours.error.empty()) {
    std::cerr << "tallypick: " << colours.error << "\n" << kUsage;
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "tallypick: standard " << (isatty(STDIN_FILENO) ? "output" : "input")
              << " is not a terminal; start tallypick in a terminal\n";
    return 1;
  }
  std::optional<tp::ShippedSeasons> shipped;
  if (std::optional<std::filesystem::path> program = tp::running_program()) shipped = tp::find_shipped_seasons(*program);
  tp::ClaimedFolder folder = tp::claim_season_folder(".", shipped);
  if (folder.use == tp::FolderUse::Refused) {
    std::cerr << "tallypick: " << folder.problem << "\n";
    return 1;
  }
  // The terminal is restored when run_on_terminal returns, before anything is printed.
  Outcome outcome = run_on_terminal(colours.setting, shipped, folder.use == tp::FolderUse::Browse);
  if (!outcome.message.empty()) std::cerr << "tallypick: " << outcome.message << "\n";
  return outcome.status;
}

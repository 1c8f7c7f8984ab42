// tallypick: the command. Checks what it is started with, keeps one program per
// season folder, runs the program on the terminal and reports how it ended once
// the terminal is back.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/fatal_error.h"
#include "console/terminal/colours.h"
#include "console/terminal/terminal_backend.h"
#include "app/run_program.h"
#include "app/season_folder.h"
#include "app/season_import.h"
#include "app/season_setup.h"
#include "shell/startup.h"

namespace {

// Goes to standard error after a command line that cannot be used, along with status 2. The same
// lines stand inside kHelp, so a changed option has to be changed in both texts.
constexpr std::string_view kUsage =
    "usage: tallypick [--help | --version | --colours=exact|terminal|mono]\n"
    "       tallypick --new YEAR [FOLDER] [--through WEEK]\n"
    "       tallypick --build CSV_FOLDER [FOLDER] [--from LAST_SEASON_FOLDER]\n"
    "       tallypick --import GAMES_FILE [FOLDER] [--season YEAR] [--through WEEK|latest]\n"
    "                 [--from LAST_SEASON_FOLDER]\n";
constexpr std::string_view kHelp =
    "TallyPick follows a professional-football season and predicts its games.\n"
    "\n"
    "usage: tallypick [--help | --version | --colours=exact|terminal|mono]\n"
    "       tallypick --new YEAR [FOLDER] [--through WEEK]\n"
    "       tallypick --build CSV_FOLDER [FOLDER] [--from LAST_SEASON_FOLDER]\n"
    "       tallypick --import GAMES_FILE [FOLDER] [--season YEAR] [--through WEEK|latest]\n"
    "                 [--from LAST_SEASON_FOLDER]\n"
    "\n"
    "Start it in a folder holding one season: its files YEAR.da1 and YEAR.da2, the\n"
    "score form (SCORES.BSV, or SCORES16.BSV for 30 to 32 teams) and, for a league\n"
    "not of 1992's shape, YEAR.league. The shipped seasons 1970-2020 are installed\n"
    "a folder per year under share/tallypick/seasons/; to play one, make a folder of\n"
    "it (tallypick --new 1985) or copy its folder:\n"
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
    "Season folders, made without a terminal:\n"
    "  --new YEAR [FOLDER]  a working folder (default: ./YEAR) of the shipped season\n"
    "                       YEAR: its season files, league file, score form and real\n"
    "                       results; a folder already holding a season is refused\n"
    "  --through WEEK       with --new: weeks 1 to WEEK entered from the real\n"
    "                       results, as storing them on the score form would\n"
    "  --build CSV_FOLDER [FOLDER]  a season folder (default: ./YEAR, the year of the\n"
    "                       first game) from teams.csv, weeks.csv and schedule.csv;\n"
    "                       on a folder holding that season, only its schedule is\n"
    "                       rewritten, keeping the weeks entered (see the manual)\n"
    "  --from FOLDER        with --build: ratings and factors left out of teams.csv\n"
    "                       from last season's folder (else 20, 0 and 0)\n"
    "  --import GAMES_FILE [FOLDER]  a season folder (default: ./YEAR) of a season of\n"
    "                       the public games file (the latest, or --season YEAR), its\n"
    "                       scores as results.csv; ratings carried from the shipped\n"
    "                       seasons, or with --from from last season's folder; run\n"
    "                       again with a newer file, it rebuilds the schedule and\n"
    "                       enters the weeks played since (--through latest)\n"
    "Status 2: the command line is wrong; 1: the folder could not be made.\n"
    "\n"
    "Without --colours, TALLYPICK_COLOURS (the same words) decides, else NO_COLOR\n"
    "(set and not empty) means mono, else the terminal: exact where it has 256\n"
    "colours or more, named colours where it has 8 or 16, mono where it has none.\n";
// The equals sign belongs to the prefix, so cutting the prefix off leaves the bare word:
// "--colours=mono" gives "mono", and "--colours=" an empty word that is still passed on to
// user_colour_setting.
constexpr std::string_view kColoursOption = "--colours=";

// A missing file also says where the season is looked for and how to make a season folder.
std::string with_season_hint(const tp::FatalError& error, const std::optional<tp::ShippedSeasons>& shipped) {
  // Just the NotFound kind gets the hint, which tells how to make a season folder. main puts
  // "tallypick: " before the first line alone, so the second line brings its own.
  std::string message = error.what();
  if (error.kind() != tp::FatalError::Kind::NotFound) return message;
  return message + "\ntallypick: " + tp::missing_season_hint(".", shipped);
}

// What a terminal run leaves for main to report. An empty message prints nothing on standard
// error, as after a normal exit or an interruption.
struct Outcome {
  int status = 0;
  std::string message;  // for standard error, after the terminal is back
};

Outcome run_on_terminal(tp::ColourSetting colours, const std::optional<tp::ShippedSeasons>& shipped, bool read_only) {
  try {
    // Both objects live inside the try block, so they are gone before a handler or the farewell
    // runs. program is declared second and is therefore destroyed first, while the terminal it was
    // given still exists.
    tp::TerminalBackend terminal(colours);
    tp::Program program(terminal, ".");
    // Has to be set before run_program, which hands its opposite to main_menu on every round of
    // the menu.
    program.read_only = read_only;
    tp::run_program(program);
  } catch (const tp::Interrupted& interrupted) {
    // A signal gives the shell's usual status, 128 plus its number: 15 ends with 143. Signal 0
    // counts as an ordinary end with status 0. Returning here passes over the farewell.
    return Outcome{interrupted.signal == 0 ? 0 : 128 + interrupted.signal, ""};
  } catch (const tp::FatalError& error) {
    // This handler has to stand before the one for std::exception, which would otherwise catch the
    // error first and lose its kind, and with it the hint.
    return Outcome{1, with_season_hint(error, shipped)};
  } catch (const std::exception& error) {  // TerminalUnusable among them
    return Outcome{1, error.what()};
  }
  std::cout << tp::farewell_text() << std::flush;
  return Outcome{};
}

// --new, --build and --import: their words after the first, or what is wrong with them.
struct SetupWords {
  std::vector<std::string> operands;  // YEAR, CSV_FOLDER or GAMES_FILE, then FOLDER
  // An empty optional means the option was not given, which also lets setup_words notice a second
  // use of it. The values stay raw text here; run_setup checks and converts them.
  std::optional<std::string> through;
  std::optional<std::string> from;
  std::optional<std::string> season;
  std::string error;
};

// Walks the words once, so options and operands may be mixed: "1985 --through 3 dir" gives the
// operands 1985 and dir, with through holding 3. The loop stops at the first error, and that is
// the one reported.
SetupWords setup_words(std::string_view mode, const std::vector<std::string>& words) {
  SetupWords out;
  for (size_t i = 0; i < words.size() && out.error.empty(); ++i) {
    const std::string& word = words[i];
    // An option counts only in the modes that take it. Elsewhere it falls through to the
    // unknown-argument branch, so --through with --build is refused by name.
    const bool through = word == "--through" && mode != "--build";
    const bool from = word == "--from" && mode != "--new";
    const bool season = word == "--season" && mode == "--import";
    if (through || from || season) {
      // One reference to the chosen slot lets the three options share the checks for a repeat and
      // a missing value. The repeat is tested first, so "--from a --from" is reported as given
      // twice.
      std::optional<std::string>& value = through ? out.through : from ? out.from : out.season;
      if (value) {
        out.error = word + " is given twice";
      } else if (i + 1 >= words.size()) {
        out.error = word + " needs " + (through ? "a week" : from ? "a folder" : "a year");
      } else {
        // Advancing i here keeps the value from being read again as an operand. The word is taken
        // as it stands, even when it begins with a dash.
        value = words[++i];
      }
    } else if (word.starts_with("-") && word != "-") {
      out.error = "unknown argument '" + word + "' with " + std::string(mode);
    } else {
      out.operands.push_back(word);
    }
  }
  const char* first = mode == "--new" ? "a year" : mode == "--build" ? "the folder of the CSV files" : "a games file";
  // After this check a result without an error holds at least one operand, which run_setup relies
  // on when it reads operands[0].
  if (out.error.empty() && out.operands.empty()) out.error = std::string(mode) + " needs " + first;
  if (out.error.empty() && out.operands.size() > 2) out.error = "too many arguments: '" + out.operands[2] + "'";
  return out;
}

// The length limit keeps the later std::stoi calls in range. Empty text is refused separately
// because all_of accepts an empty range. Shorter text passes, "85" with a limit of 4 for one, so a
// caller that wants exactly four digits also tests the size.
bool all_digits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// tallypick --new ... or --build ...: the status it ends with.
int run_setup(std::string_view mode, const std::vector<std::string>& words) {
  SetupWords setup = setup_words(mode, words);
  if (setup.error.empty() && mode == "--new" && (setup.operands[0].size() != 4 || !all_digits(setup.operands[0], 4))) {
    setup.error = "--new takes a year of four digits, not '" + setup.operands[0] + "'";
  }
  // "latest" is a word of --import alone; with --new it goes on to the digit test below and is
  // refused there.
  const bool through_latest = mode == "--import" && setup.through == "latest";
  // Checks the form alone: 0 and 999 both pass, whether or not the season has such a week.
  if (setup.error.empty() && setup.through && !through_latest && !all_digits(*setup.through, 3)) {
    setup.error = "--through takes a week number" + std::string(mode == "--import" ? " or latest" : "") + ", not '" +
                  *setup.through + "'";
  }
  if (setup.error.empty() && setup.season && (setup.season->size() != 4 || !all_digits(*setup.season, 4))) {
    setup.error = "--season takes a year of four digits, not '" + *setup.season + "'";
  }
  // Wrong words end here with status 2, before any folder is looked at; failures further down give
  // 1.
  if (!setup.error.empty()) {
    std::cerr << "tallypick: " << setup.error << "\n" << kUsage;
    return 2;
  }
  // Stays empty when the program's path cannot be read or no seasons are found from it. The empty
  // value is passed on, and import_folder, for one, refuses it.
  std::optional<tp::ShippedSeasons> shipped;
  if (std::optional<std::filesystem::path> program = tp::running_program()) shipped = tp::find_shipped_seasons(*program);
  std::optional<std::filesystem::path> folder;
  if (setup.operands.size() > 1) folder = setup.operands[1];
  try {
    if (mode == "--new") {
      std::optional<int> through;
      if (setup.through) through = std::stoi(*setup.through);
      // Without FOLDER the year itself is the path, relative to the current folder. The report
      // comes back as text, so a call that throws has printed nothing on standard output.
      std::cout << tp::make_new_folder(shipped, setup.operands[0], folder.value_or(setup.operands[0]), through);
    } else if (mode == "--build") {
      std::optional<std::filesystem::path> from;
      if (setup.from) from = *setup.from;
      // A missing folder is passed on as missing, because its default is the year of the first
      // game, which is not known before the CSV files are read.
      std::cout << tp::build_folder(shipped, setup.operands[0], folder, from);
    } else {
      // Filled by position, so the order of the fields in ImportRequest matters here. The three
      // left empty, season, through and from, are set by name below.
      tp::ImportRequest request{setup.operands[0], folder, std::nullopt, std::nullopt, through_latest, std::nullopt};
      if (setup.season) request.season = std::stoi(*setup.season);
      // "latest" has already become the flag, and std::stoi would throw on the word, so through
      // stays empty for it.
      if (setup.through && !through_latest) request.through = std::stoi(*setup.through);
      if (setup.from) request.from = *setup.from;
      std::cout << tp::import_folder(shipped, request);
    }
  } catch (const std::exception& error) {  // SetupRefused and FatalError: the folder is left as it was
    std::cerr << "tallypick: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string_view> colours_word;
  // Tested ahead of the colours, the terminal check and the folder's lock, so these modes also
  // work from a script. With nothing after the mode the vector is empty, and setup_words reports
  // the missing operand.
  if (argc > 1 && (std::string_view(argv[1]) == "--new" || std::string_view(argv[1]) == "--build" ||
                   std::string_view(argv[1]) == "--import")) {
    return run_setup(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc > 1) {
    std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      // The three pieces are joined at compile time, so TALLYPICK_VERSION has to expand to a
      // string literal.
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
  // getenv gives null for an unset variable, and a string_view must not be made from null, hence
  // the test. A variable set to nothing is passed on as empty text.
  const char* colours_variable = std::getenv("TALLYPICK_COLOURS");
  tp::UserColourSetting colours = tp::user_colour_setting(
      colours_word, colours_variable == nullptr ? std::nullopt : std::optional<std::string_view>(colours_variable));
  if (!colours.error.empty()) {
    std::cerr << "tallypick: " << colours.error << "\n" << kUsage;
    return 2;
  }
  // Input and output must both be terminals. When neither is, the message names the input.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "tallypick: standard " << (isatty(STDIN_FILENO) ? "output" : "input")
              << " is not a terminal; start tallypick in a terminal\n";
    return 1;
  }
  std::optional<tp::ShippedSeasons> shipped;
  if (std::optional<std::filesystem::path> program = tp::running_program()) shipped = tp::find_shipped_seasons(*program);
  // Claimed before the terminal is taken over, so a refusal appears as an ordinary line. The
  // result carries no lock object: the descriptor simply stays open in this process.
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

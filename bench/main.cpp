// The benchmarks: the real program in a pseudo-terminal (CPU and wakeups while it
// waits, bytes it sends, how fast it answers, its memory), a whole season run
// in-process, and the rating engine, each for 1992's league and one of 32 teams (or
// the shipped seasons named). Prints one table, the seasons' rows of a figure together.
//
//   tallypick_bench <path-to-tallypick> <the-project's-data-folder> [YEAR...]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/terminal/colours.h"
#include "engine_bench.h"
#include "in_process.h"
#include "pty_session.h"
#include "repaint_cost.h"
#include "season/season_file.h"
#include "support/shipped_season.h"

namespace tp::bench {

namespace {

// The seasons timed when none is named: 1992's league, and the largest, 32 teams on
// the 16-row score form.
constexpr const char* kDefaultYears[] = {"1992", "2010"};

// One line of the table.
struct Row {
  std::string figure;
  std::string season;  // the year, and its league's teams and weeks
  std::string goal;
  std::string measured = "n/a (not reached)";
  std::string verdict = "n/a";
};

class Table {
 public:
  // Returns the new row's index.
  size_t add(std::string figure, std::string season, std::string goal) {
    rows_.push_back(Row{std::move(figure), std::move(season), std::move(goal)});
    return rows_.size() - 1;
  }
  Row& operator[](size_t i) { return rows_[i]; }
  // The rows given that have no figure yet say why.
  void not_reached(const std::vector<size_t>& rows, const std::string& reason) {
    for (size_t i : rows) {
      if (rows_[i].verdict == "n/a" && rows_[i].measured == "n/a (not reached)") {
        rows_[i].measured = "n/a (" + reason + ")";
      }
    }
  }
  void print() const {
    size_t w0 = 6, ws = 6, w1 = 8, w2 = 4;
    for (const Row& row : rows_) {
      w0 = std::max(w0, row.figure.size());
      ws = std::max(ws, row.season.size());
      w1 = std::max(w1, row.measured.size());
      w2 = std::max(w2, row.goal.size());
    }
    auto line = [&](const std::string& a, const std::string& s, const std::string& b, const std::string& c,
                    const std::string& d) {
      std::printf("| %-*s | %-*s | %-*s | %-*s | %-6s |\n", static_cast<int>(w0), a.c_str(), static_cast<int>(ws),
                  s.c_str(), static_cast<int>(w1), b.c_str(), static_cast<int>(w2), c.c_str(), d.c_str());
    };
    line("figure", "season", "measured", "goal", "result");
    std::printf("|%s|%s|%s|%s|--------|\n", std::string(w0 + 2, '-').c_str(), std::string(ws + 2, '-').c_str(),
                std::string(w1 + 2, '-').c_str(), std::string(w2 + 2, '-').c_str());
    for (const Row& row : rows_) line(row.figure, row.season, row.measured, row.goal, row.verdict);
  }

 private:
  std::vector<Row> rows_;
};

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void judge(Row& row, bool ok, std::string measured) {
  row.measured = std::move(measured);
  row.verdict = ok ? "ok" : "MISSED";
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The process's share of a core (in %) and its wakeups a second between two samples.
struct Usage {
  double cpu = 0;
  double wakeups = 0;
  std::string text() const { return fixed(cpu, 3) + "% CPU, " + fixed(wakeups, 1) + " wakeups/s"; }
};
Usage usage_between(const ProcessSample& before, const ProcessSample& after) {
  double seconds = std::chrono::duration<double>(after.when - before.when).count();
  return Usage{100.0 * (after.cpu_seconds - before.cpu_seconds) / seconds,
               static_cast<double>(after.voluntary_switches - before.voluntary_switches) / seconds};
}

// Byte counts of several outputs, as "36 B median, 53 B worst of 16".
std::string byte_spread(const std::vector<double>& bytes) {
  double worst = *std::max_element(bytes.begin(), bytes.end());
  return fixed(median(bytes), 0) + " B median, " + fixed(worst, 0) + " B worst of " + std::to_string(bytes.size());
}

// One key of the terminal session: the bytes a terminal sends and the key the
// program sees, so the same keys can be run in-process.
struct Step {
  std::string bytes;
  Key key;
  std::string name;
};

Step ordinary(char c, std::string name) { return Step{std::string(1, c), ordinary_key(c), std::move(name)}; }
Step arrow(char letter, int scan_code, std::string name) {
  return Step{std::string("\x1b[") + letter, extended_key(scan_code), std::move(name)};
}
Step alt(char letter, int scan_code, std::string name) {
  return Step{std::string("\x1b") + letter, extended_key(scan_code), std::move(name)};
}

// The screen in the terminal shows the frame's text (PC characters outside plain
// ASCII are left out, the terminal draws them its own way), with at most `slack`
// cells different: the blinking cursor cell.
bool shows(const TerminalModel& terminal, const Screen& frame, int slack = 2) {
  int different = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      uint8_t ch = frame.at(row, col).ch;
      if (ch == 0 || ch == 255) ch = ' ';
      if (ch < 32 || ch > 126) continue;
      if (terminal.at(row, col) != static_cast<char32_t>(ch) && ++different > slack) return false;
    }
  }
  return true;
}

std::string screen_name(const Screen& frame) {
  for (int row = 1; row <= kRows; ++row) {
    std::string text = frame.row_text(row);
    size_t first = text.find_first_not_of(" \xb1");
    if (first == std::string::npos) continue;
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
  }
  return "an empty screen";
}

// One way of sending colours, as the program is started for it.
struct ColourRun {
  std::string name;  // as the table names it
  ColourMode mode;
  Launch launch;
  int bar_goal;  // bytes at most for one move of the menu bar
};

// The rows one run in the pseudo-terminal fills: the byte figures of its way of
// sending colours, and the others in one run only (none: not taken).
struct Rows {
  size_t blink_bytes, bar_bytes, page_bytes, form_bytes;
  std::optional<size_t> menu_cpu, form_cpu, latency, start, title_key, memory;
  std::vector<size_t> all() const {
    std::vector<size_t> rows{blink_bytes, bar_bytes, page_bytes, form_bytes};
    for (const auto& row : {menu_cpu, form_cpu, latency, start, title_key, memory}) {
      if (row) rows.push_back(*row);
    }
    return rows;
  }
};

void terminal_figures(Table& table, const Rows& rows, const ColourRun& run, const std::filesystem::path& binary,
                      const std::filesystem::path& data, const std::string& year) {
  SeasonFolder folder(data, year);
  if (!folder.complete()) {
    table.not_reached(rows.all(), "no shipped " + folder.missing());
    return;
  }
  if (!std::filesystem::exists(binary)) {
    table.not_reached(rows.all(), "no program at " + binary.string());
    return;
  }

  std::vector<Step> steps;
  steps.push_back(ordinary(' ', "title key"));
  for (int i = 0; i < 8; ++i) steps.push_back(arrow('B', scan::kDown, "Down"));
  for (int i = 0; i < 8; ++i) steps.push_back(arrow('A', scan::kUp, "Up"));
  const size_t menu_idle_after = steps.size();
  steps.push_back(ordinary('1', "menu 1"));
  steps.push_back(ordinary('5', "typed 5"));
  steps.push_back(ordinary('\r', "Enter at the prompt"));
  const size_t first_page_step = steps.size();
  for (int i = 0; i < 5; ++i) steps.push_back(arrow('C', scan::kRight, "Right"));
  steps.push_back(ordinary(' ', "space on a page"));
  steps.push_back(ordinary('\r', "Enter alone at the prompt"));
  const size_t form_step = steps.size();
  steps.push_back(alt('e', scan::kAltE, "Alt-E"));
  for (char digit : std::string("21141724")) steps.push_back(ordinary(digit, "digit"));
  steps.push_back(alt('q', scan::kAltQ, "Alt-Q"));
  const size_t esc_step = steps.size();
  steps.push_back(ordinary('\x1b', "Esc"));
  steps.push_back(ordinary('y', "y"));

  // What the program shows after each key, from the same keys run in-process.
  std::vector<Key> keys;
  for (const Step& step : steps) keys.push_back(step.key);
  Recording expected;
  {
    SeasonFolder scratch(data, year);
    expected = record(scratch.path(), keys);
  }
  if (!expected.failure.empty()) {
    table.not_reached(rows.all(), "in-process run failed: " + expected.failure);
    return;
  }
  auto frame_after = [&](size_t step) -> const Screen* {
    return step + 1 < expected.frames.size() ? &expected.frames[step + 1] : nullptr;
  };

  PtySession session(binary, folder.path(), run.launch);
  session.note("season " + year + ", colours: " + run.name);
  std::vector<double> latencies;
  std::string latency_worst_key;
  // Runs one key; false (and the rest n/a) when its screen does not come.
  auto run_key = [&](size_t i, Response* out = nullptr, int timeout_ms = 2000) {
    const Screen* frame = frame_after(i);
    if (frame == nullptr) {
      table.not_reached(rows.all(), "the program does not go on after \"" + steps[i].name + "\" yet");
      return false;
    }
    session.drain(PtySession::kSettleMs);
    session.note("step " + std::to_string(i) + ": " + steps[i].name);
    Response response = session.key(
        steps[i].bytes, [&](const TerminalModel& terminal) { return shows(terminal, *frame); }, timeout_ms);
    if (out) *out = response;
    session.note("settled after " + fixed(response.settled_ms, 3) + " ms, " + std::to_string(response.bytes) + " B");
    if (!response.reached) {
      table.not_reached(rows.all(), "\"" + screen_name(*frame) + "\" not shown after " + steps[i].name);
      return false;
    }
    bool timed = i != esc_step && i != esc_step + 1 && steps[i].name != "menu 1";
    if (timed && response.settled_ms >= 0) {
      if (latencies.empty() || response.settled_ms > *std::max_element(latencies.begin(), latencies.end())) {
        latency_worst_key = steps[i].name;
      }
      latencies.push_back(response.settled_ms);
    }
    return true;
  };

  // Start to title screen.
  Response title = session.await(
      session.started(), [&](const TerminalModel& terminal) { return shows(terminal, expected.frames[0]); }, 3000);
  if (!title.reached) {
    table.not_reached(rows.all(), session.alive() ? "title screen not shown" : "the program ended at once");
    return;
  }
  if (rows.start) judge(table[*rows.start], title.settled_ms < 10, fixed(title.settled_ms, 2) + " ms");

  Response menu;
  if (!run_key(0, &menu)) return;
  if (rows.title_key) judge(table[*rows.title_key], menu.settled_ms < 10, fixed(menu.settled_ms, 2) + " ms");
  latencies.clear();  // the title key is its own figure

  std::vector<double> bar_bytes;
  for (size_t i = 1; i < menu_idle_after; ++i) {
    Response bar;
    if (!run_key(i, &bar)) return;
    bar_bytes.push_back(static_cast<double>(bar.bytes));
  }
  double bar_worst = *std::max_element(bar_bytes.begin(), bar_bytes.end());
  judge(table[rows.bar_bytes], bar_worst <= run.bar_goal, byte_spread(bar_bytes));

  // Waiting at the main menu.
  if (rows.menu_cpu) {
    session.drain(200);
    ProcessSample before = session.sample();
    std::vector<Burst> menu_output = session.idle(10.0);
    Usage menu_wait = usage_between(before, session.sample());
    size_t menu_bytes = 0;
    for (const Burst& burst : menu_output) menu_bytes += burst.bytes;
    judge(table[*rows.menu_cpu], menu_wait.wakeups == 0 && menu_wait.cpu < 0.1,
          menu_wait.text() + ", " + std::to_string(menu_bytes) + " B sent");
  }

  // A browsing screen: week 5's schedule, then page after page.
  for (size_t i = menu_idle_after; i < first_page_step; ++i) {
    if (!run_key(i, nullptr, 3000)) return;
  }
  double worst_ratio = 0;
  std::string page_text;
  const ColourParams colours = colour_params(run.mode);
  for (size_t i = first_page_step; i < first_page_step + 5; ++i) {
    Response page;
    if (!run_key(i, &page)) return;
    RepaintCost optimal = optimal_repaint(expected.frames[i], expected.frames[i + 1], colours);
    double ratio = static_cast<double>(page.bytes) / std::max(1, optimal.bytes);
    session.note("page: " + std::to_string(page.bytes) + " B, optimal " + std::to_string(optimal.bytes) + " B, " +
                 std::to_string(optimal.changed_cells) + " cells");
    if (i == first_page_step) {
      page_text = std::to_string(page.bytes) + " B vs " + std::to_string(optimal.bytes) + " B optimal (" +
                  std::to_string(optimal.changed_cells) + " cells changed)";
    }
    worst_ratio = std::max(worst_ratio, ratio);
  }
  judge(table[rows.page_bytes], worst_ratio <= 1.2,
        page_text + "; worst of 5 pages x" + fixed(worst_ratio, 2));
  for (size_t i = first_page_step + 5; i < form_step; ++i) {
    if (!run_key(i)) return;
  }

  // The score form, drawn over the menu in many colours, then its cursor blinking.
  Response form;
  if (!run_key(form_step, &form)) return;
  RepaintCost form_optimal = optimal_repaint(expected.frames[form_step], expected.frames[form_step + 1], colours);
  double form_ratio = static_cast<double>(form.bytes) / std::max(1, form_optimal.bytes);
  judge(table[rows.form_bytes], form_ratio <= 1.2,
        std::to_string(form.bytes) + " B vs " + std::to_string(form_optimal.bytes) + " B optimal (" +
            std::to_string(form_optimal.changed_cells) + " cells changed), x" + fixed(form_ratio, 2));
  session.drain(PtySession::kSettleMs);
  ProcessSample before = session.sample();
  // The cursor stands in the first box (row 7, column 35) while nothing is typed.
  std::vector<Burst> blink = session.idle(10.0, 7, 35);
  Usage form_wait = usage_between(before, session.sample());
  // Flips counted from the output: bursts that change what the cursor cell shows.
  // The rate is taken between the first and the last flip: the first one comes
  // late, because the form opens with "_" shown and the blink turns it on first.
  std::vector<double> flip_bytes;
  std::vector<Clock::time_point> flip_times;
  int other_bursts = 0;
  for (const Burst& burst : blink) {
    if (burst.watched_cell_changed) {
      flip_bytes.push_back(static_cast<double>(burst.bytes));
      flip_times.push_back(burst.start);
    } else {
      ++other_bursts;
    }
  }
  double flips = flip_times.size() < 2
                     ? 0
                     : static_cast<double>(flip_times.size() - 1) /
                           std::chrono::duration<double>(flip_times.back() - flip_times.front()).count();
  bool flipping = flips >= 1.5 && flips <= 2.5;
  std::string form_text = form_wait.text() + ", " + fixed(flips, 2) + " flips/s";
  if (other_bursts > 0) form_text += ", " + std::to_string(other_bursts) + " other bursts";
  if (rows.form_cpu) {
    judge(table[*rows.form_cpu], form_wait.cpu < 0.1 && form_wait.wakeups <= 5 && flipping, form_text);
  }
  if (flip_bytes.empty()) {
    table[rows.blink_bytes].measured = "n/a (no flip seen)";
  } else {
    double worst = *std::max_element(flip_bytes.begin(), flip_bytes.end());
    judge(table[rows.blink_bytes], worst <= 16, byte_spread(flip_bytes));
  }
  for (size_t i = form_step + 1; i < esc_step; ++i) {
    if (!run_key(i)) return;
  }

  std::sort(latencies.begin(), latencies.end());
  double p90 = latencies[latencies.size() * 9 / 10];
  if (rows.latency) {
    judge(table[*rows.latency], median(latencies) < 1 && latencies.back() < 5,
          fixed(median(latencies), 2) + " ms median, " + fixed(p90, 2) + " ms p90, " + fixed(latencies.back(), 2) +
              " ms worst (" + latency_worst_key + "), " + std::to_string(latencies.size()) + " keys");
  }

  long peak = session.peak_rss_kb();
  if (peak > 0 && rows.memory) {
    judge(table[*rows.memory], peak < 8 * 1024, fixed(static_cast<double>(peak) / 1024.0, 1) + " MB");
  }

  if (!run_key(esc_step, nullptr, 3000)) return;
  session.drain(PtySession::kSettleMs);
  session.key(steps[esc_step + 1].bytes, {}, 1000);
  session.wait_exit(2000);
}

// A season as the table names it: the year and its league's shape.
std::string season_name(const std::filesystem::path& data, const std::string& year) {
  try {
    const League league = testing::shipped_league(data, year);
    return year + " (" + std::to_string(league.teams) + " teams, " + std::to_string(league.weeks()) + " weeks)";
  } catch (const std::exception&) {
    return year;
  }
}

// One row of a figure for each season, together; returns their indices by season.
std::vector<size_t> add_rows(Table& table, const std::string& figure, const std::vector<std::string>& seasons,
                             const std::string& goal) {
  std::vector<size_t> rows;
  for (const std::string& season : seasons) rows.push_back(table.add(figure, season, goal));
  return rows;
}

void whole_season_figure(Table& table, size_t row, const std::filesystem::path& data, const std::string& year) {
  std::vector<double> times;
  SeasonRun last;
  for (int i = 0; i < 5; ++i) {
    SeasonFolder folder(data, year);
    if (!folder.complete()) {
      last.note = "no shipped " + folder.missing();
      break;
    }
    last = whole_season(folder.path());
    if (!last.completed) break;
    times.push_back(last.milliseconds);
  }
  if (!last.completed) {
    table[row].measured = "n/a (" + last.note + ")";
    return;
  }
  judge(table[row], *std::max_element(times.begin(), times.end()) < 100,
        fixed(median(times), 1) + " ms median of 5 (" + std::to_string(last.weeks) + " weeks, " +
            std::to_string(last.keys) + " keys, " + std::to_string(last.frames_shown) + " frames)");
}

}  // namespace

int run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tallypick_bench <path-to-tallypick> <the-project's-data-folder> [YEAR...]\n";
    return 2;
  }
  std::filesystem::path binary = std::filesystem::absolute(argv[1]);
  std::filesystem::path data = std::filesystem::absolute(argv[2]);
  std::vector<std::string> years(argv + 3, argv + argc);
  if (years.empty()) years.assign(std::begin(kDefaultYears), std::end(kDefaultYears));
  std::vector<std::string> seasons;
  for (const std::string& year : years) seasons.push_back(season_name(data, year));

  // The program's ways of sending colours on an xterm-256color; the figures that do
  // not depend on colours are taken in the first run.
  const ColourRun runs[] = {
      {"exact, 24-bit", ColourMode::TrueColour, {{"--colours=exact"}, {{"COLORTERM", "truecolor"}}}, 100},
      {"exact, 256 colours", ColourMode::Palette256, {{"--colours=exact"}, {{"COLORTERM", std::nullopt}}}, 100},
      {"named colours", ColourMode::Sixteen, {{"--colours=terminal"}, {{"COLORTERM", std::nullopt}}}, 64},
  };
  // Each run's session adds its trace to the file, emptied here once.
  if (const char* trace = std::getenv("TALLYPICK_BENCH_TRACE"); trace && *trace) {
    if (FILE* file = std::fopen(trace, "w")) std::fclose(file);
  }
  Table table;
  // run_rows[run][season]: the rows one run in the pseudo-terminal fills.
  std::vector<std::vector<Rows>> run_rows(std::size(runs), std::vector<Rows>(years.size()));
  {
    const std::string in = " (" + runs[0].name + ")";
    auto first_run = [&](std::optional<size_t> Rows::*field, const std::string& figure, const std::string& goal) {
      std::vector<size_t> rows = add_rows(table, figure + in, seasons, goal);
      for (size_t s = 0; s < years.size(); ++s) run_rows[0][s].*field = rows[s];
    };
    first_run(&Rows::menu_cpu, "CPU waiting at the main menu, 10 s", "0 wakeups/s, < 0.1% of a core");
    first_run(&Rows::form_cpu, "CPU waiting at the score form, cursor blinking, 10 s",
              "< 0.1%, <= 5 wakeups/s, ~2 flips/s");
    first_run(&Rows::latency, "key to screen settled (all keys but a lone Esc)", "median < 1 ms, worst < 5 ms");
    first_run(&Rows::start, "start to title screen shown", "< 10 ms");
    first_run(&Rows::title_key, "title key to main menu shown", "< 10 ms");
    first_run(&Rows::memory, "peak memory (VmHWM)", "< 8 MB");
  }
  for (size_t r = 0; r < std::size(runs); ++r) {
    const ColourRun& run = runs[r];
    auto each_run = [&](size_t Rows::*field, const std::string& figure, const std::string& goal) {
      std::vector<size_t> rows = add_rows(table, figure + run.name, seasons, goal);
      for (size_t s = 0; s < years.size(); ++s) run_rows[r][s].*field = rows[s];
    };
    each_run(&Rows::blink_bytes, "terminal bytes for one blink flip, ", "<= 16 B");
    each_run(&Rows::bar_bytes, "terminal bytes for one move of the menu bar, ", "<= " + std::to_string(run.bar_goal) + " B");
    each_run(&Rows::page_bytes, "terminal bytes for one page change (week schedule), ", "<= 1.2 x optimal repaint");
    each_run(&Rows::form_bytes, "terminal bytes for the score form over the menu, ", "<= 1.2 x optimal repaint");
  }
  std::vector<size_t> season_rows =
      add_rows(table, "whole season in-process (every week entered, every view browsed)", seasons, "< 100 ms");

  for (size_t r = 0; r < std::size(runs); ++r) {
    for (size_t s = 0; s < years.size(); ++s) terminal_figures(table, run_rows[r][s], runs[r], binary, data, years[s]);
  }
  for (size_t s = 0; s < years.size(); ++s) whole_season_figure(table, season_rows[s], data, years[s]);

  // The engine on each shipped season; 1992's falls back to a made-up season of its
  // shape, any other's figures are n/a when its season cannot be read.
  std::vector<Season> loaded(years.size());
  std::vector<std::string> sources(years.size(), "shipped season");
  std::vector<std::string> unread(years.size());
  std::vector<const Season*> timed;
  std::vector<size_t> timed_year;  // by timed season, its index in years
  // The folders the shipped seasons were read from, kept for the timing of that read.
  std::vector<std::unique_ptr<SeasonFolder>> folders(years.size());
  std::vector<std::filesystem::path> timed_folders;
  for (size_t s = 0; s < years.size(); ++s) {
    try {
      folders[s] = std::make_unique<SeasonFolder>(data, years[s]);
      loaded[s] = load_season(folders[s]->path());
    } catch (const std::exception& error) {
      if (years[s] != tp::kFirstSeasonYear) {
        unread[s] = error.what();
        continue;
      }
      loaded[s] = synthetic_season();
      sources[s] = "synthetic season";
      folders[s].reset();
    }
    timed.push_back(&loaded[s]);
    timed_year.push_back(s);
    timed_folders.push_back(folders[s] ? folders[s]->path() : std::filesystem::path());
  }
  std::vector<std::vector<EngineFigure>> by_year(years.size());
  size_t per_season = 0;
  for (const EngineFigure& figure : engine_figures(timed, timed_folders)) {
    std::vector<EngineFigure>& figures = by_year[timed_year[figure.season]];
    figures.push_back(figure);
    per_season = std::max(per_season, figures.size());
  }
  for (size_t f = 0; f < std::max<size_t>(per_season, 1); ++f) {
    for (size_t s = 0; s < years.size(); ++s) {
      if (f < by_year[s].size()) {
        const EngineFigure& figure = by_year[s][f];
        Row& row = table[table.add(figure.name + " (" + sources[s] + ")", seasons[s], "reported")];
        row.measured = fixed(figure.microseconds, 2) + " us";
        row.verdict = "-";
      } else if (f == 0) {
        const std::string why = unread[s].empty() ? "not timed" : unread[s];
        table[table.add("engine", seasons[s], "reported")].measured = "n/a (" + why + ")";
      }
    }
  }

  table.print();
  return 0;
}

}  // namespace tp::bench

int main(int argc, char** argv) { return tp::bench::run(argc, argv); }

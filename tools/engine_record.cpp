// engine_record: how often the engine names the winner. Plays every season of
// data/seasons/ through its real results, a week at a time as the program does, and
// counts the games whose winner it named beside "the home team always wins".
//
//   engine_record                      print the README section
//   engine_record --update README.md   rewrite the section between the markers and
//                                      the chart, doc/engine-record.svg beside it
//   engine_record --check README.md    exit 1 when either differs
//
// The seasons are read from data/seasons/ beside the README unless --seasons FOLDER
// names another folder of YEAR folders.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine_record.h"
#include "readme_section.h"
#include "season/facts.h"
#include "season/safe_save.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBegin = "<!-- engine-record:begin -->";
constexpr std::string_view kEnd = "<!-- engine-record:end -->";
// The chart, from the README's folder; the README links to it by the same path.
constexpr std::string_view kChart = "doc/engine-record.svg";

struct Row {
  std::string year;
  tp::record::SeasonRecord record;
};

bool all_digits(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every YEAR folder with a schedule, in year order.
std::vector<Row> season_rows(const fs::path& seasons) {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(seasons)) {
    if (entry.is_directory() && all_digits(entry.path().filename().string()) &&
        fs::exists(entry.path() / "schedule.csv")) {
      folders.push_back(entry.path());
    }
  }
  if (folders.empty()) throw std::runtime_error(seasons.string() + " holds no season");
  std::sort(folders.begin(), folders.end());
  std::vector<Row> rows;
  for (const fs::path& folder : folders) {
    const tp::SeasonFacts facts = tp::read_season_facts(folder);
    const std::vector<tp::Result> results = tp::read_results(folder, facts.season);
    rows.push_back({folder.filename().string(),
                    tp::record::tally(tp::record::play_through(facts.season, results), facts.season.league)});
  }
  return rows;
}

// A share to one decimal, rounded half up in whole numbers so no float is printed.
std::string percent(int part, int whole) {
  if (whole == 0) return "–";
  const long tenths = (2L * 1000 * part + whole) / (2L * whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::string count_and_share(int part, int whole) { return std::to_string(part) + " (" + percent(part, whole) + ")"; }

std::string tally_cells(const tp::record::Tally& tally) {
  return std::to_string(tally.games) + " | " + count_and_share(tally.engine_right, tally.games) + " | " +
         count_and_share(tally.home_right, tally.games);
}

tp::record::Tally& operator+=(tp::record::Tally& sum, const tp::record::Tally& more) {
  sum.games += more.games;
  sum.engine_right += more.engine_right;
  sum.home_right += more.home_right;
  return sum;
}

std::string record_section(const std::vector<Row>& rows) {
  std::string out;
  out += kBegin;
  out += "\n<!-- Written by `build/engine_record --update README.md`; `make test` fails when they no longer match. -->\n\n";
  out += "![The engine's and the home team's share of the regular-season games, season by season](";
  out += kChart;
  out += ")\n\n";
  out += "| Season | Regular games | Engine right | Home team right | Playoff games | Engine right | Home team right |\n";
  out += "| :--- | ---: | ---: | ---: | ---: | ---: | ---: |\n";
  tp::record::SeasonRecord total;
  for (const Row& row : rows) {
    out += "| " + row.year + " | " + tally_cells(row.record.regular) + " | " + tally_cells(row.record.playoffs) + " |\n";
    total.regular += row.record.regular;
    total.playoffs += row.record.playoffs;
  }
  out += "| All " + std::to_string(rows.size()) + " | " + tally_cells(total.regular) + " | " +
         tally_cells(total.playoffs) + " |\n";
  out += "\n";
  out += kEnd;
  return out;
}

// A coordinate or share for the chart, one decimal.
std::string fixed1(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

double share(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

// The chart: the regular season's two shares, a line each, year by year.
std::string record_chart(const std::vector<Row>& rows) {
  constexpr int kWidth = 860, kHeight = 420;
  constexpr int kLeft = 64, kRight = 24, kTop = 64, kBottom = 56;
  constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
  const char* const kEngineColour = "#1f6fb4";
  const char* const kHomeColour = "#d9541e";

  // The axis spans whole tens around every share.
  double lowest = 100, highest = 0;
  for (const Row& row : rows) {
    const tp::record::Tally& t = row.record.regular;
    for (double value : {share(t.engine_right, t.games), share(t.home_right, t.games)}) {
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  }
  const int bottom = std::max(0, static_cast<int>(std::floor(lowest / 10)) * 10);
  const int top = std::min(100, std::max(bottom + 10, static_cast<int>(std::ceil(highest / 10)) * 10));
  const auto x_of = [&](size_t i) {
    return rows.size() < 2 ? kLeft + kPlotWidth / 2 : kLeft + kPlotWidth * static_cast<double>(i) / (rows.size() - 1);
  };
  const auto y_of = [&](double value) { return kTop + kPlotHeight * (top - value) / (top - bottom); };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "<title>The engine's record: regular-season games whose winner it named, beside the home team</title>\n";
  // A background of its own, so the chart reads the same on a dark page.
  svg << "<rect width=\"" << kWidth << "\" height=\"" << kHeight << "\" fill=\"#ffffff\"/>\n";
  svg << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#222222\">"
      << "Regular-season games whose winner was named, " << rows.front().year << "\xE2\x80\x93" << rows.back().year
      << "</text>\n";

  // The share axis: a grid line and a label every ten points.
  for (int value = bottom; value <= top; value += 10) {
    const std::string y = fixed1(y_of(value));
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << y
        << "\" stroke=\"" << (value == 50 ? "#888888" : "#dddddd") << "\"/>\n";
    svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << y << "\" dy=\"4\" text-anchor=\"end\" fill=\"#444444\">" << value
        << "%</text>\n";
  }
  svg << "<text transform=\"translate(18 " << fixed1(kTop + kPlotHeight / 2)
      << ") rotate(-90)\" text-anchor=\"middle\" fill=\"#444444\">games whose winner was named</text>\n";

  // The season axis: a tick every season, a label every fifth year and at both ends.
  const std::string axis_y = fixed1(kTop + kPlotHeight);
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << axis_y << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << axis_y
      << "\" stroke=\"#444444\"/>\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string x = fixed1(x_of(i));
    const bool labelled = i == 0 || i + 1 == rows.size() || std::stoi(rows[i].year) % 5 == 0;
    svg << "<line x1=\"" << x << "\" y1=\"" << axis_y << "\" x2=\"" << x << "\" y2=\""
        << fixed1(kTop + kPlotHeight + (labelled ? 6 : 3)) << "\" stroke=\"#444444\"/>\n";
    if (labelled) {
      svg << "<text x=\"" << x << "\" y=\"" << fixed1(kTop + kPlotHeight + 20) << "\" text-anchor=\"middle\" fill=\"#444444\">"
          << rows[i].year << "</text>\n";
    }
  }
  svg << "<text x=\"" << fixed1(kLeft + kPlotWidth / 2) << "\" y=\"" << kHeight - 12
      << "\" text-anchor=\"middle\" fill=\"#444444\">season</text>\n";

  // The two lines, a dot at every season.
  const auto line = [&](const char* colour, int tp::record::Tally::*right) {
    svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    for (size_t i = 0; i < rows.size(); ++i) {
      const tp::record::Tally& t = rows[i].record.regular;
      svg << (i == 0 ? "" : " ") << fixed1(x_of(i)) << "," << fixed1(y_of(share(t.*right, t.games)));
    }
    svg << "\"/>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
      const tp::record::Tally& t = rows[i].record.regular;
      svg << "<circle cx=\"" << fixed1(x_of(i)) << "\" cy=\"" << fixed1(y_of(share(t.*right, t.games)))
          << "\" r=\"2.5\" fill=\"" << colour << "\"><title>" << rows[i].year << ": " << percent(t.*right, t.games)
          << "</title></circle>\n";
    }
  };
  line(kHomeColour, &tp::record::Tally::home_right);
  line(kEngineColour, &tp::record::Tally::engine_right);

  // The legend, above the plot on the right.
  const int legend_x = kWidth - kRight - 330;
  svg << "<line x1=\"" << legend_x << "\" y1=\"44\" x2=\"" << legend_x + 24 << "\" y2=\"44\" stroke=\"" << kEngineColour
      << "\" stroke-width=\"2\"/>\n";
  svg << "<text x=\"" << legend_x + 30 << "\" y=\"48\" fill=\"#222222\">the engine</text>\n";
  svg << "<line x1=\"" << legend_x + 120 << "\" y1=\"44\" x2=\"" << legend_x + 144 << "\" y2=\"44\" stroke=\""
      << kHomeColour << "\" stroke-width=\"2\"/>\n";
  svg << "<text x=\"" << legend_x + 150 << "\" y=\"48\" fill=\"#222222\">the home team always wins</text>\n";
  svg << "</svg>\n";
  return svg.str();
}


int usage() {
  std::cerr << "usage: engine_record [--update README.md | --check README.md] [--seasons FOLDER]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<tp::readme::Command> command = tp::readme::read_command(argc, argv, "--seasons");
  if (!command) return usage();
  const std::string& mode = command->mode;
  const fs::path& readme = command->readme;
  const fs::path folder = command->folder.value_or(command->project_data() / "seasons");

  std::string section;
  std::string chart;
  try {
    const std::vector<Row> rows = season_rows(folder);
    section = record_section(rows);
    chart = record_chart(rows);
  } catch (const std::exception& error) {
    std::cerr << "engine_record: " << error.what() << "\n";
    return 1;
  }
  if (mode.empty()) {
    std::cout << section << "\n";
    return 0;
  }

  std::optional<tp::readme::Document> document = tp::readme::read_document("engine_record", readme, kBegin, kEnd);
  if (!document) return 1;
  const fs::path chart_path = readme.parent_path() / kChart;
  const std::string current = document->section();
  const bool section_same = current == section;
  const bool chart_same = tp::readme::read_file(chart_path) == chart;
  if (mode == "--check") {
    if (section_same && chart_same) return 0;
    std::cerr << "engine_record: " << (section_same ? chart_path.string() : readme.string())
              << " no longer matches the engine's record; run engine_record --update " << readme.string() << "\n";
    return 1;
  }
  try {
    // Never left half written: each new file goes beside the old one and replaces it whole.
    if (!chart_same) {
      fs::create_directories(chart_path.parent_path());
      tp::replace_file(chart_path, chart, tp::posix_file_steps());
    }
    if (!section_same) {
      tp::replace_file(readme, document->with_section(section), tp::posix_file_steps());
    }
  } catch (const std::exception& error) {
    std::cerr << "engine_record: cannot replace " << error.what() << "\n";
    return 1;
  }
  return 0;
}

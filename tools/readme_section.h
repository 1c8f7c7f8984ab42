#pragma once
// A section of README.md that a tool writes between two markers, for the tools that
// keep such sections (the screens, the engine's record).
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace tp::readme {

inline std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Region {
  size_t begin;  // at the begin marker
  size_t end;    // just after the end marker
};

// Where the section between the markers stands in `text`, markers included.
inline std::optional<Region> find_region(const std::string& text, std::string_view begin_marker,
                                         std::string_view end_marker) {
  size_t begin = text.find(begin_marker);
  if (begin == std::string::npos) return std::nullopt;
  size_t end = text.find(end_marker, begin);
  if (end == std::string::npos) return std::nullopt;
  return Region{begin, end + end_marker.size()};
}

// README's text and where its section stands; nothing, with the reason on standard
// error after the tool's name, when the file cannot be read or has no such section.
struct Document {
  std::string text;
  Region region;
  std::string section() const { return text.substr(region.begin, region.end - region.begin); }
  // The whole text with `section` in the place of the current one.
  std::string with_section(const std::string& section) const {
    std::string out = text;
    out.replace(region.begin, region.end - region.begin, section);
    return out;
  }
};

inline std::optional<Document> read_document(std::string_view tool, const std::filesystem::path& readme,
                                             std::string_view begin_marker, std::string_view end_marker) {
  std::optional<std::string> text = read_file(readme);
  if (!text) {
    std::cerr << tool << ": cannot read " << readme.string() << "\n";
    return std::nullopt;
  }
  std::optional<Region> region = find_region(*text, begin_marker, end_marker);
  if (!region) {
    std::cerr << tool << ": " << readme.string() << " has no " << begin_marker << " ... " << end_marker << " section\n";
    return std::nullopt;
  }
  return Document{*std::move(text), *region};
}

// The command line both tools take: [--update README.md | --check README.md] and one
// option naming a folder (`folder_option`, e.g. "--data"). Nothing when it is wrong.
struct Command {
  std::string mode;  // "--update", "--check", or empty: print the section
  std::filesystem::path readme;
  std::optional<std::filesystem::path> folder;

  // The project's data/ beside the README (data/ of the current folder without one).
  std::filesystem::path project_data() const {
    return readme.empty() ? std::filesystem::path("data") : readme.parent_path() / "data";
  }
};

inline std::optional<Command> read_command(int argc, char** argv, std::string_view folder_option) {
  Command command;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--update" || arg == "--check") && i + 1 < argc && command.mode.empty()) {
      command.mode = arg;
      command.readme = argv[++i];
    } else if (arg == folder_option && i + 1 < argc) {
      command.folder = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return command;
}

}  // namespace tp::readme

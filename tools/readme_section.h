#pragma once
// A section of README.md that a tool writes between two markers, for the tools that
// keep such sections (the screens, the engine's record).
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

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

}  // namespace tp::readme

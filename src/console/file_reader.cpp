/*
 * Loads a file into a string and cuts text into lines that are views of the caller's text, which
 * must stay alive and unchanged while they are used.
 */
#include "console/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "console/fatal_error.h"

namespace tp {

std::string read_file(const std::filesystem::path& file, size_t max_bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!stream) {
    if (errno == ENOENT) throw FatalError(FatalError::Kind::NotFound, file, "File not found");
    throw FatalError(FatalError::Kind::SystemError, file, std::strerror(errno));
  }
  std::string content;
  char buffer[8192];
  size_t count;
  // Each request shrinks to the room left: a limit of 10000 asks for 8192 bytes, then 1808.
  while (content.size() < max_bytes &&
         (count = std::fread(buffer, 1, std::min(sizeof buffer, max_bytes - content.size()), stream.get())) > 0) {
    content.append(buffer, count);
  }
  // fread returns 0 both at the end and on an error.
  if (std::ferror(stream.get())) throw FatalError(FatalError::Kind::SystemError, file, std::strerror(errno));
  return content;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // An unended last line takes all the rest; npos + 1 would wrap to 0 and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace tp

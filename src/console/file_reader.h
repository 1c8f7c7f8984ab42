#pragma once
// Reading a file into memory: the season files and the score form are read the
// same way and fail with the same messages.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The bytes of `file`: all of them, or its first `max_bytes` when it is longer (an
// empty file is fine). Throws FatalError naming the file: "File not found" (kind
// NotFound) when it is not there, the system's message (kind SystemError) when it
// cannot be opened or read.
std::string read_file(const std::filesystem::path& file, size_t max_bytes = std::numeric_limits<size_t>::max());

// The lines of a text as std::getline reads them: split at each '\n', a last line
// without one counted too, each without a '\r' before its end (files written on DOS).
std::vector<std::string_view> lines_of(std::string_view text);

}  // namespace tp

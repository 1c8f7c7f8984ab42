#pragma once
// What the targets of the folder readers share: a folder of their own, made once, the
// files an input becomes, and a check that stops the run naming what broke.
//
// An input holding several files has them one after the other, each ended by the
// separator line "%%" ("%%\n"); the last runs to the end of the input. A file for
// which no separator is left is not written at all, so a missing file is fuzzed too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/scratch_folder.h"

namespace tp::fuzz {

namespace fs = std::filesystem;

inline constexpr std::string_view kFileSeparator = "%%\n";

// Stops the run: a sanitizer report or an escaping exception is not the only finding.
inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// The `count` files of an input, in order; a file past the last separator is nothing.
inline std::vector<std::optional<std::string_view>> split_files(std::string_view input, size_t count) {
  std::vector<std::optional<std::string_view>> files(count);
  for (size_t i = 0; i < count; ++i) {
    if (i + 1 == count) {
      files[i] = input;
      break;
    }
    size_t end = input.find(kFileSeparator);
    if (end == std::string_view::npos) {
      files[i] = input;
      break;
    }
    files[i] = input.substr(0, end);
    input.remove_prefix(end + kFileSeparator.size());
  }
  return files;
}

using testing::ScratchFolder;
using testing::write_bytes;

// The run's own scratch folder.
inline const ScratchFolder& scratch() {
  static const ScratchFolder folder("tallypick-fuzz");
  return folder;
}

}  // namespace tp::fuzz

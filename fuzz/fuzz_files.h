#pragma once
// What the targets of the folder readers share: a folder of their own, made once,
// the files an input becomes, and a check that stops the run naming what broke.
//
// An input holding several files has them one after the other, each ended by the
// separator line "%%" ("%%\n"); the last runs to the end of the input. A file for
// which no separator is left is not written at all, so a missing file is fuzzed too.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

inline void write_bytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A private folder under TMPDIR (else /tmp), made once per run and removed at its end.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    const fs::path parent = tmpdir != nullptr && *tmpdir != '\0' ? fs::path(tmpdir) : fs::path("/tmp");
    std::string pattern = (parent / "tallypick-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + parent.string());
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

  // A folder inside, emptied: what the last input left there must not count for the next.
  fs::path fresh(const std::string& name) const {
    const fs::path folder = path_ / name;
    fs::remove_all(folder);
    fs::create_directory(folder);
    return folder;
  }

 private:
  fs::path path_;
};

// The run's own scratch folder.
inline const ScratchFolder& scratch() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace tp::fuzz

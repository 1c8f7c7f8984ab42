#pragma once
// A folder of one's own for files written over and over, and the write of a file's
// bytes. The fuzz targets and the key-stream runs share it; header-only, since the
// fuzzers have no test support.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tp::testing {

// Writes `bytes` as the whole of `file`; throws when it cannot.
inline void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A new folder named from `prefix`, removed with its files. It is made in memory when
// the system has a memory file system (/dev/shm), else under TMPDIR or /tmp: the
// program syncs every save to the disk, and a fuzzer saves thousands of times a second.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix = "tallypick") {
    std::error_code no_temp;
    for (const std::filesystem::path& parent :
         {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path(no_temp)}) {
      if (parent.empty()) continue;
      std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
      if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
        return;
      }
    }
    throw std::runtime_error("cannot make a scratch folder");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Every file in it removed: what one run left there must not count for the next.
  void clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
  }

  // A folder inside, emptied: what the last input left there must not count for the next.
  std::filesystem::path fresh(const std::string& name) const {
    const std::filesystem::path folder = path_ / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    return folder;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tp::testing

#pragma once
// Replacing a file so that it is never lost: the new content goes into a new file
// beside the old one, which is put in its place only once it is complete and on disk.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tp {

// The file steps of a safe replacement, POSIX calls by default. Each returns 0 or
// the errno value of its failure; a test overrides one step to make it fail.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // Creates a new, empty file in the folder of `target`, named after it; sets
  // `created` and `fd`.
  virtual int create_beside(const std::filesystem::path& target, std::filesystem::path& created, int& fd);
  // Writes some of the bytes (at least one when it succeeds); sets `written`.
  virtual int write(int fd, const char* data, size_t size, size_t& written);
  // Flushes the file's content to the disk.
  virtual int sync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Flushes the folder, so that the rename itself is on the disk.
  virtual int sync_folder(const std::filesystem::path& folder);
  virtual void remove(const std::filesystem::path& file);
};

// The POSIX steps.
FileSteps& posix_file_steps();

// Puts `content` in place of `target`. On any failure the new file is removed,
// `target` is left as it was and FatalError is thrown: "<target>: Disk full (the
// file is left as it was)" (of kind DiskFull) when the disk or quota is full, the
// system's message in place of "Disk full" (of kind SystemError) otherwise.
void replace_file(const std::filesystem::path& target, std::string_view content, FileSteps& steps);

}  // namespace tp

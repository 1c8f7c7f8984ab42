#include "season/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "season/fatal_error.h"

namespace tp {

namespace {

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The message also says that nothing was lost: the old file is always still whole here.
[[noreturn]] void fail(const std::filesystem::path& target, int error) {
  const std::string kept = " (the file is left as it was)";
  if (error == ENOSPC || error == EDQUOT) throw FatalError(FatalError::Kind::DiskFull, target, "Disk full" + kept);
  throw FatalError(FatalError::Kind::SystemError, target, std::strerror(error) + kept);
}

}  // namespace

int FileSteps::create_beside(const std::filesystem::path& target, std::filesystem::path& created, int& fd) {
  // A unique name: two saves at once never write into the same new file.
  std::string pattern = target.string() + ".new.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  created = name.data();
  // mkostemp makes the file private; the replacement keeps the old file's permissions.
  struct stat old{};
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  (void)::fchmod(fd, mode);
  return 0;
}

int FileSteps::write(int fd, const char* data, size_t size, size_t& written) {
  ssize_t count = ::write(fd, data, size);
  if (count < 0) return errno;
  written = static_cast<size_t>(count);
  return 0;
}

int FileSteps::sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileSteps::close(int fd) {
  // On Linux the descriptor is gone even when close is interrupted; the data was synced before.
  return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int FileSteps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSteps::sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

void FileSteps::remove(const std::filesystem::path& file) { ::unlink(file.c_str()); }

FileSteps& posix_file_steps() {
  static FileSteps steps;
  return steps;
}

void replace_file(const std::filesystem::path& target, std::string_view content, FileSteps& steps) {
  std::filesystem::path created;
  int fd = -1;
  if (int error = steps.create_beside(target, created, fd)) fail(target, error);

  auto abandon = [&](int error, bool still_open) {
    if (still_open) steps.close(fd);
    steps.remove(created);
    fail(target, error);
  };
  size_t done = 0;
  while (done < content.size()) {
    size_t written = 0;
    int error = steps.write(fd, content.data() + done, content.size() - done, written);
    if (error == EINTR) continue;
    if (error == 0 && written == 0) error = EIO;  // no progress: never loop for ever
    if (error) abandon(error, true);
    done += written;
  }
  if (int error = steps.sync(fd)) abandon(error, true);
  if (int error = steps.close(fd)) abandon(error, false);
  if (int error = steps.rename(created, target)) abandon(error, false);
  // The new file is complete and in place either way; a folder that cannot be
  // flushed (some file systems refuse) only leaves the rename to the system's own time.
  steps.sync_folder(folder_of(target));
}

}  // namespace tp

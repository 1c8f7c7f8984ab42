#pragma once
// The error that stops the program. The season's files report their failures with
// it, so it knows of no device: the program shows it once the terminal is restored.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tp {

// A failure that stops the program: a season file or the score form missing,
// unreadable, unwritable or not what the program can take. The message is
// "<file>: <problem>"; it is shown once the terminal has been restored.
class FatalError : public std::runtime_error {
 public:
  // What went wrong, so that callers never have to read it from the message.
  enum class Kind {
    NotFound,     // the file is not there
    SystemError,  // the system refused to read or write it for another reason
    DiskFull,     // the disk or the quota is full
    BadContent,   // what it holds cannot be read, or what it is to hold cannot be read back
  };

  FatalError(Kind kind, const std::filesystem::path& file, const std::string& problem)
      : std::runtime_error(file.string() + ": " + problem),
        kind_(kind),
        file_(std::make_shared<const std::filesystem::path>(file)),
        problem_(std::make_shared<const std::string>(problem)) {}

  Kind kind() const noexcept { return kind_; }
  const std::filesystem::path& file() const noexcept { return *file_; }
  // The message without the file's name.
  const std::string& problem() const noexcept { return *problem_; }

 private:
  Kind kind_;
  // Shared, so that copying the error (as throwing may) cannot itself throw.
  std::shared_ptr<const std::filesystem::path> file_;
  std::shared_ptr<const std::string> problem_;
};

static_assert(std::is_nothrow_copy_constructible_v<FatalError>);

}  // namespace tp

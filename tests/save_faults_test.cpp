// Saving the season never loses the previous file: every step of the replacement
// is made to fail in turn, and a saving process is killed at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "season/fatal_error.h"
#include "season/safe_save.h"
#include "season/season_file.h"
#include "support/fixtures.h"

namespace tp {
namespace {

// Every failed save says that the season file on disk is still the old one.
const std::string kLeftAsItWas = " (the file is left as it was)";
// A system error is told in the C library's words (glibc's "Input/output error" is musl's "I/O error").
const std::string kIoError = std::strerror(EIO);

using testing::file_bytes;
using testing::round_robin_season;
using testing::TempFolder;
using testing::write_file;

// A set, because directory_iterator gives the entries in no particular order.
std::set<std::string> folder_names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// None lets every step through. NoProgress is a write that reports success but takes no byte,
// which a caller could otherwise repeat for ever.
enum class Step { None, Create, Write, NoProgress, Sync, Close, Rename, SyncFolder };

// The POSIX steps with one of them failing; writes go in small pieces so that a
// failure can strike at any point of the file.
class FaultySteps : public FileSteps {
 public:
  // at_write counts calls of write from 1 and matters to Step::Write and Step::NoProgress only.
  FaultySteps(Step step, int error, int at_write = 1) : step_(step), error_(error), at_write_(at_write) {}

  int create_beside(const std::filesystem::path& target, std::filesystem::path& created, int& fd) override {
    // Failing before the real call means that no new file exists and that created and fd are not
    // set.
    if (step_ == Step::Create) return error_;
    return FileSteps::create_beside(target, created, fd);
  }
  int write(int fd, const char* data, size_t size, size_t& written) override {
    // Failed calls are counted too, so a write that is tried again has the next number and goes
    // through.
    ++writes;
    if (writes == at_write_ && step_ == Step::Write) return error_;
    if (writes == at_write_ && step_ == Step::NoProgress) {
      written = 0;
      return 0;
    }
    // At most 256 bytes are taken however many are offered, so the caller has to go on from what
    // written reports.
    return FileSteps::write(fd, data, std::min<size_t>(size, kPiece), written);
  }
  int sync(int fd) override { return step_ == Step::Sync ? error_ : FileSteps::sync(fd); }
  int close(int fd) override {
    int result = FileSteps::close(fd);  // the descriptor goes even when closing reports a failure
    return step_ == Step::Close ? error_ : result;
  }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return step_ == Step::Rename ? error_ : FileSteps::rename(from, to);
  }
  int sync_folder(const std::filesystem::path& folder) override {
    return step_ == Step::SyncFolder ? error_ : FileSteps::sync_folder(folder);
  }

  static constexpr size_t kPiece = 256;
  int writes = 0;

 private:
  Step step_;
  int error_;
  int at_write_;
};

// Differs from the round robin season in its last week, ratings and points, so the .da1 bytes tell
// which of the two was saved.
Season other_season() {
  Season season = round_robin_season();
  season.last_week = 3;
  for (int t = 1; t <= kTeams; ++t) {
    season.rating[t] = static_cast<float>(t);
    for (int w = 1; w <= 3; ++w) season.points[t][w] = static_cast<float>(t + w);
  }
  return season;
}

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with a whole season already on disk, saved through the default steps; its
    // bytes are what a failed save has to leave.
    save_season(round_robin_season(), folder.path());
    old_bytes = file_bytes(da1());
    ASSERT_FALSE(old_bytes.empty());
  }
  std::filesystem::path da1() const { return da1_path(folder.path(), "1992"); }

  // Saves through the faulty steps; the message of the failure, or "saved". A
  // failure always names the .da1 file; its kind is kept in `kind`.
  std::string save_through(FaultySteps& steps) {
    try {
      save_season(other_season(), folder.path(), steps);
    } catch (const FatalError& error) {
      EXPECT_EQ(error.file(), da1()) << error.what();
      kind = error.kind();
      return error.what();
    }
    return "saved";
  }
  // The folder listing shows that the half-made file was removed as well, not only that the old
  // one kept its bytes.
  void expect_old_file_alone() {
    EXPECT_EQ(file_bytes(da1()), old_bytes);
    EXPECT_EQ(folder_names(folder.path()), std::set<std::string>{"1992.da1"});
  }

  TempFolder folder;
  std::string old_bytes;
  FatalError::Kind kind{};
};

TEST_F(SaveFaults, EveryFailingStepLeavesTheOldFileAndNoNewOne) {
  struct Case {
    const char* name;
    Step step;
    int error;
    std::string message;
    FatalError::Kind kind;
  };
  constexpr FatalError::Kind kSystem = FatalError::Kind::SystemError;
  constexpr FatalError::Kind kFull = FatalError::Kind::DiskFull;
  // A full disk and an exceeded quota are told alike, as "Disk full" with their own kind; the
  // other errors keep the system's words. Rename is the last step at which a failure still leaves
  // the old file.
  const Case cases[] = {
      {"creating the new file", Step::Create, EACCES, std::strerror(EACCES), kSystem},
      {"creating on a full disk", Step::Create, ENOSPC, "Disk full", kFull},
      {"flushing to the disk", Step::Sync, EIO, kIoError, kSystem},
      {"flushing over the quota", Step::Sync, EDQUOT, "Disk full", kFull},
      {"closing", Step::Close, EIO, kIoError, kSystem},
      {"putting the new file in place", Step::Rename, EXDEV, std::strerror(EXDEV), kSystem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultySteps steps(c.step, c.error);
    EXPECT_EQ(save_through(steps), da1().string() + ": " + c.message + kLeftAsItWas);
    EXPECT_EQ(kind, c.kind);
    expect_old_file_alone();
  }
}

TEST_F(SaveFaults, AFailureAtAnyWriteLeavesTheOldFileAndNoNewOne) {
  // Rounded up to whole pieces: 1000 bytes would make (1000 + 255) / 256 = 3 full pieces and a
  // part, so 4 writes.
  size_t pieces = (da1_text(other_season(), "").size() + FaultySteps::kPiece - 1) / FaultySteps::kPiece;
  ASSERT_GT(pieces, 5u);
  for (int write = 1; write <= static_cast<int>(pieces); ++write) {
    SCOPED_TRACE(write);
    FaultySteps full(Step::Write, ENOSPC, write);
    EXPECT_EQ(save_through(full), da1().string() + ": Disk full" + kLeftAsItWas);
    EXPECT_EQ(kind, FatalError::Kind::DiskFull);
    expect_old_file_alone();
    // The override returns 0 here, so the error passed in is not used; the saver itself has to
    // turn a write without progress into an I/O error.
    FaultySteps stuck(Step::NoProgress, 0, write);
    EXPECT_EQ(save_through(stuck), da1().string() + ": " + kIoError + kLeftAsItWas);
    EXPECT_EQ(kind, FatalError::Kind::SystemError);
    expect_old_file_alone();
  }
}

TEST_F(SaveFaults, InterruptedWritesAreRetriedAndTheSaveCompletes) {
  // The second write is interrupted; its retry is the third call, which FaultySteps lets through.
  FaultySteps steps(Step::Write, EINTR, 2);
  EXPECT_EQ(save_through(steps), "saved");
  EXPECT_EQ(file_bytes(da1()), da1_text(other_season(), da1().string()));
  EXPECT_EQ(folder_names(folder.path()), std::set<std::string>{"1992.da1"});
}

TEST_F(SaveFaults, AFolderThatCannotBeFlushedStillHasTheNewFile) {
  // The folder is flushed after the rename, when the new file is already in place, so the failure
  // is not reported as a failed save.
  FaultySteps steps(Step::SyncFolder, EINVAL);
  EXPECT_EQ(save_through(steps), "saved");
  EXPECT_EQ(file_bytes(da1()), da1_text(other_season(), da1().string()));
}

TEST_F(SaveFaults, AnUnwritableSeasonNeverTouchesTheFolder) {
  Season season = other_season();
  // The quotes in the name make the season unwritable. With Step::None the refusal comes from the
  // season and not from a step, and it has to come before the first write.
  season.team_name[4] = "\"X\"";
  FaultySteps steps(Step::None, 0);
  EXPECT_THROW(save_season(season, folder.path(), steps), FatalError);
  EXPECT_EQ(steps.writes, 0);
  expect_old_file_alone();
}

TEST_F(SaveFaults, TheNewFileKeepsTheOldFilesPermissions) {
  ASSERT_EQ(::chmod(da1().c_str(), 0640), 0);
  save_season(other_season(), folder.path());
  struct stat status{};
  ASSERT_EQ(::stat(da1().c_str(), &status), 0);
  // The mask drops the file type bits of st_mode and leaves the nine permission bits.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(SaveKilled, TheFileIsAlwaysOneWholeSeason) {
  SKIP_IN_THE_WEB_BUILD("kills a saving child process, and wasm has no fork");
  TempFolder folder;
  const Season seasons[] = {round_robin_season(), other_season()};
  const std::string texts[] = {da1_text(seasons[0], ""), da1_text(seasons[1], "")};
  // Saved before the first fork, so that a child killed before its first rename still leaves a
  // whole file to read.
  save_season(seasons[0], folder.path());
  // Written once and not touched by the children, so that load_season finds both files of the
  // season below.
  write_file(da2_path(folder.path(), "1992"), da2_text(seasons[0], ScheduleTexts{}, ""));
  // A fixed seed repeats the same delays, though where in a save each kill falls still depends on
  // the machine.
  std::mt19937 random(12345);
  // A slow machine stops after 20 seconds with fewer than 30 kills; the check at the end wants at
  // least 10 of them.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0;
  while (kills < 30 && std::chrono::steady_clock::now() < deadline) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves for ever, alternating the two seasons, until it is killed.
      try {
        // The loop ends only by an exception, after which _exit leaves without running the test
        // program's own exit handlers in the child.
        for (int i = 0;; ++i) save_season(seasons[i % 2], folder.path());
      } catch (...) {
      }
      ::_exit(1);
    }
    // Between 1000 and 20999 microseconds, so the kills fall at different points of the saves.
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 20000));
    ::kill(child, SIGKILL);
    // waitpid also makes sure that the child is gone before its file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    ++kills;

    std::string bytes = file_bytes(da1_path(folder.path(), "1992"));
    ASSERT_TRUE(bytes == texts[0] || bytes == texts[1]) << "after kill " << kills;
    // Reading the file and writing it out again gives the same bytes, so it is a season that loads
    // and not only a familiar text.
    EXPECT_EQ(da1_text(load_season(folder.path()), ""), bytes);
  }
  EXPECT_GE(kills, 10);
}

}  // namespace
}  // namespace tp

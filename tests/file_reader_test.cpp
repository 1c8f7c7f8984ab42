// The one reader of the season files and the score form.
#include "season/file_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "season/fatal_error.h"
#include "support/fixtures.h"

namespace tp {
namespace {

using testing::TempFolder;

// Bytes that are never a text: every byte value, a NUL, CR LF and the old end-of-file mark.
std::string every_byte(size_t size) {
  std::string bytes(size, '\0');
  // The factor 37 is odd and so shares no divisor with 256: each run of 256 consecutive bytes
  // holds every value once, starting 11, 48, 85. After that the pattern repeats, so a chunk lost,
  // doubled or shifted by anything but a multiple of 256 bytes changes the content.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  return bytes;
}

TEST(FileReader, ReadsEveryByteUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The control bytes need the explicit length 5, since a string built from the bare literal would
  // end at its leading NUL and be empty.
  const Case cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"control bytes", std::string("\0\r\n\x1A\xFF", 5)},
      {"every byte value", every_byte(256)},
      {"longer than one read", every_byte(20000)},
  };
  TempFolder folder;
  std::filesystem::path file = folder.path() / "FILE.DAT";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::write_file(file, c.bytes);
    // The bound equals the file's size here, so this also pins that a file exactly at its limit is
    // accepted, down to 0 bytes for the empty one.
    EXPECT_EQ(read_file(file, c.bytes.size()), c.bytes);
  }
}

TEST(FileReader, ALongerFileIsReadOnlyAsFarAsAsked) {
  struct Case {
    size_t file_size;
    size_t max_bytes;
    // The count expected back, the smaller of file_size and max_bytes: 5000 bytes with a bound of
    // 4007 give 4007, while 4006 bytes give all 4006 without an error.
    size_t read;
  };
  const Case cases[] = {
      {4007, 4007, 4007},
      {4006, 4007, 4006},
      {5000, 4007, 4007},
      {20000, 9000, 9000},
      {100, 0, 0},
      {0, 10, 0},
  };
  TempFolder folder;
  std::filesystem::path file = folder.path() / "FILE.DAT";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.file_size) + " bytes, at most " + std::to_string(c.max_bytes));
    std::string bytes = every_byte(c.file_size);
    testing::write_file(file, bytes);
    // Comparing with the prefix, not just the length, shows that the bytes come from the start of
    // the file. Unlike read_file, read_file_start treats a file beyond the bound as normal.
    EXPECT_EQ(read_file_start(file, c.max_bytes), bytes.substr(0, c.read));
  }
}

TEST(FileReader, AFileThatCannotBeReadIsNamedWithTheReason) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "FOLDER");
  struct Case {
    std::filesystem::path file;
    FatalError::Kind kind;
    std::string problem;
  };
  // The last path ends in a separator, because appending an empty component adds one. The message
  // must repeat the path as it was given, separator included.
  const Case cases[] = {
      {folder.path() / "MISSING.DAT", FatalError::Kind::NotFound, "File not found"},
      {folder.path() / "NO-FOLDER" / "FILE.DAT", FatalError::Kind::NotFound, "File not found"},
      {folder.path() / "FOLDER", FatalError::Kind::SystemError, "Is a directory"},
      {folder.path() / "FOLDER" / "", FatalError::Kind::SystemError, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    try {
      read_file(c.file, 1000);
      // Reached only if read_file returns. ADD_FAILURE records the failure without throwing, so
      // the handler below cannot swallow it and the remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), c.file.string() + ": " + c.problem);
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_EQ(error.file(), c.file);
    }
  }
}

// What is no regular file is refused at once, never waited on or read without end;
// a file beyond its kind's bound is refused before it is read.
TEST(FileReader, OnlyARegularFileWithinItsBoundIsRead) {
  SKIP_IN_THE_WEB_BUILD("no FIFO or device files there");
  TempFolder folder;
  const std::filesystem::path fifo = folder.path() / "1992.da1";
  // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path zero_link = folder.path() / "results.csv";
  std::filesystem::create_symlink("/dev/zero", zero_link);
  const std::filesystem::path large = folder.path() / "teams.csv";
  // One byte over the bound of 1000 used below, the smallest size that must be refused.
  testing::write_file(large, std::string(1001, 'x'));
  struct Case {
    std::filesystem::path file;
    std::string problem;
  };
  const Case cases[] = {
      {fifo, "not a regular file"},
      {zero_link, "not a regular file"},
      {"/dev/null", "not a regular file"},
      {large, "too large: 1001 bytes, at most 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // The three special files must be refused by both readers. The large file goes through
    // read_file alone, as its problem text starts with "too" and not with "not".
    for (bool whole : {true, false}) {
      try {
        if (whole) read_file(c.file, 1000);
        else if (c.problem.starts_with("not")) read_file_start(c.file, 1000);
        else continue;  // the start of a large file is what is asked for
        ADD_FAILURE() << "read";
      } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()), c.file.string() + ": " + c.problem);
        EXPECT_EQ(error.kind(), FatalError::Kind::BadContent);
      }
    }
  }
  // The same file passes once the bound is 1001, so its refusal above came from the size alone.
  EXPECT_EQ(read_file(large, 1001).size(), 1001u);
}

// Input shown in a message: short, and nothing a terminal would act on.
TEST(FileReader, InputIsShownShortAndPrintable) {
  struct Case {
    std::string input;
    std::string shown;
  };
  // Each byte of a rejected sequence becomes its own question mark, so the three bytes of the
  // surrogate give three. Exactly 40 characters are shown whole; the 41st brings the ellipsis,
  // which stands inside the closing quote. The C1 case splits its literal because a hex escape
  // would otherwise take the following 2 as another digit.
  const Case cases[] = {
      {"DALLAS", "\"DALLAS\""},
      {"", "\"\""},
      {"\x1B]0;title\x07\x1B[2J", "\"?]0;title??[2J\""},
      {std::string("a\0b", 3), "\"a?b\""},
      {"caf\xC3\xA9 \xE2\x80\xA6", "\"caf\xC3\xA9 \xE2\x80\xA6\""},  // UTF-8 is kept
      {"\xC3", "\"?\""},                                           // cut short
      {"\xC0\xAF", "\"??\""},                                       // overlong
      {"\xED\xA0\x80", "\"???\""},                                  // a surrogate
      {"\xC2\x9B" "2J", "\"??2J\""},                                  // the C1 control CSI
      {"\xFF\xFE", "\"??\""},
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
      {std::string(1 << 20, 'x'), "\"" + std::string(40, 'x') + "…\""},
      {std::string(41, '\xE9'), "\"" + std::string(40, '?') + "…\""},
  };
  // The failure text is cut to 50 bytes, or the case of 1 << 20 characters would flood the output.
  for (const Case& c : cases) EXPECT_EQ(shown_input(c.input), c.shown) << ::testing::PrintToString(c.input.substr(0, 50));
}

TEST(FileReader, LinesEndInCrLfLfOrACrAlone) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  // An ending closes a line and opens none, so "one" and "one\n" both give one line and empty text
  // gives none. CR LF counts once, but LF CR counts twice: in "one\r\rtwo\n\r" the last CR closes
  // an empty fourth line. In "a\r\r\n" the first CR ends "a" and the CR LF pair ends an empty
  // line.
  const std::vector<Case> cases = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"\n\nthree\n", {"", "", "three"}},
      {"a\r\r\n", {"a", ""}},
      {"one\rtwo\rthree", {"one", "two", "three"}},  // saved on an old Mac
      {"one\r\rtwo\n\r", {"one", "", "two", ""}},
      {"\r\n", {""}},
      {"tail\r", {"tail"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << ::testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace tp

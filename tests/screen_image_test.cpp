// Screen image files: a 7-byte header, then bytes copied into the text memory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "season/fatal_error.h"
#include "season/screen_image.h"
#include "support/fixtures.h"

namespace tp {
namespace {

// Checks how load_screen_image copies an image into the text memory, and how it refuses one.
// image() builds the bytes by hand, numbers low byte first, and takes the length named in the
// header apart from the count of data bytes, so a test can make the two disagree. Successful loads
// are compared with a fresh Screen around the edges of the copied range. Refusals go through
// failure(), which returns the message for comparison. The last test loads from a path instead of
// bytes in memory.
std::vector<uint8_t> image(unsigned segment, unsigned offset, unsigned length, size_t data_bytes) {
  std::vector<uint8_t> bytes = {0xFD,
                                static_cast<uint8_t>(segment),
                                static_cast<uint8_t>(segment >> 8),
                                static_cast<uint8_t>(offset),
                                static_cast<uint8_t>(offset >> 8),
                                static_cast<uint8_t>(length),
                                static_cast<uint8_t>(length >> 8)};
  // The pattern runs 1, 8, 15, 22..., so neighbouring bytes differ and a copy shifted by one place
  // shows.
  for (size_t i = 0; i < data_bytes; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + 1));
  return bytes;
}

std::string failure(const std::vector<uint8_t>& bytes) {
  Screen screen;
  // Copied before the load, so that the handler can tell whether a refused image wrote part of its
  // data first.
  Screen before = screen;
  try {
    load_screen_image(screen, bytes, "FORM.BSV");
  } catch (const FatalError& error) {
    EXPECT_TRUE(screen == before) << "a refused image must leave the screen alone";
    EXPECT_EQ(error.kind(), FatalError::Kind::BadContent) << error.what();
    EXPECT_EQ(error.file(), "FORM.BSV") << error.what();
    return error.what();
  }
  // Reached when nothing was thrown; the empty text equals no expected message, so an accepted
  // image fails its case.
  return "";
}

TEST(ScreenImage, CopiesTheBytesUnchangedFromTheOffset) {
  Screen screen;
  // A row is 80 cells of 2 bytes, so offset 160 is row 2, column 1, and 6 bytes cover columns 1 to
  // 3.
  std::vector<uint8_t> bytes = image(0xB800, 160, 6, 6);
  bytes[0] = 0x00;  // the marker is not examined
  bytes.push_back(0x1A);  // nor is anything after the data
  load_screen_image(screen, bytes, "FORM.BSV");
  std::span<const uint8_t> memory = std::as_const(screen).memory();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(memory[160 + i], bytes[7 + i]) << i;
  EXPECT_EQ(screen.at(2, 1).ch, bytes[7]);
  EXPECT_EQ(screen.at(2, 1).attr, bytes[8]);
  EXPECT_EQ(screen.at(1, 80), Screen().at(1, 80));  // before the offset: untouched
  EXPECT_EQ(screen.at(2, 4), Screen().at(2, 4));    // after the length: untouched
}

TEST(ScreenImage, AWholeScreenFillsEveryCell) {
  Screen screen;
  load_screen_image(screen, image(0xB800, 0, kScreenBytes, kScreenBytes), "FORM.BSV");
  // The last data byte is 3999 * 7 + 1 = 27994, which is 90 in one byte; it lands in the attribute
  // of the last cell.
  EXPECT_EQ(screen.at(25, 80).attr, static_cast<uint8_t>((kScreenBytes - 1) * 7 + 1));
}

TEST(ScreenImage, RefusesHeadersThatDoNotFitTheTextScreen) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string message;
  };
  std::vector<uint8_t> header_only = image(0xB800, 0, 0, 0);
  // The range cases sit one byte over: 0 + 4001 and 3999 + 2 both make 4001. The image of length
  // 65535 has no data, yet the range message is expected, so the range must be checked before the
  // data is counted.
  const Case cases[] = {
      {{}, "FORM.BSV: shorter than its 7-byte header (0 bytes)"},
      {std::vector<uint8_t>(header_only.begin(), header_only.begin() + 6), "FORM.BSV: shorter than its 7-byte header (6 bytes)"},
      {image(0xB000, 0, 10, 10), "FORM.BSV: destination segment B000 is not the text screen (B800)"},
      {image(0xB800, 0, 4001, 4001), "FORM.BSV: offset 0 and length 4001 reach past the 4000 bytes of the text screen"},
      {image(0xB800, 3999, 2, 2), "FORM.BSV: offset 3999 and length 2 reach past the 4000 bytes of the text screen"},
      {image(0xB800, 0xFFFF, 0xFFFF, 0), "FORM.BSV: offset 65535 and length 65535 reach past the 4000 bytes of the text screen"},
      {image(0xB800, 0, 4000, 3999), "FORM.BSV: shorter than its length (4000 data bytes named, 3999 present)"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.bytes), c.message);
}

TEST(ScreenImage, AnEmptyImageChangesNothing) {
  Screen screen;
  // Offset 4000 is just past the last byte, but with length 0 the end is still 4000, so it is
  // accepted.
  load_screen_image(screen, image(0xB800, 4000, 0, 0), "FORM.BSV");
  EXPECT_TRUE(screen == Screen());
}

TEST(ScreenImage, FileIsReadAndAMissingFileIsNamed) {
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "SCORES.BSV";
  try {
    Screen screen;
    load_screen_image(screen, file);
    ADD_FAILURE() << "a missing file must stop";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), file.string() + ": File not found");
    EXPECT_EQ(error.kind(), FatalError::Kind::NotFound);
    EXPECT_EQ(error.file(), file);
  }
  std::vector<uint8_t> bytes = image(0xB800, 0, 4, 4);
  // 11 bytes are the 7 of the header and 4 of data, which fill the first two cells.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 11);
  Screen screen;
  load_screen_image(screen, file);
  EXPECT_EQ(screen.at(1, 2).ch, bytes[9]);
}

}  // namespace
}  // namespace tp

/*
 * Copies a saved text screen from a file or from bytes into a Screen. The file version reads the
 * bytes and passes them to the other, which checks the 7-byte header against the screen and the
 * data before copying, so a refused image leaves the screen unchanged.
 */
#include "season/screen_image.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "season/fatal_error.h"
#include "season/file_reader.h"

namespace tp {

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr unsigned kTextScreenSegment = 0xB800;

// The low byte comes first: 00 B8 gives B800. The caller must make sure that at + 1 is within the
// bytes.
unsigned little_endian(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

std::string hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

}  // namespace

void load_screen_image(Screen& screen, std::span<const uint8_t> bytes, const std::string& name) {
  // The marker byte is not examined.
  if (bytes.size() < kHeaderBytes) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     "shorter than its 7-byte header (" + std::to_string(bytes.size()) + " bytes)");
  }
  unsigned segment = little_endian(bytes, 1);
  unsigned offset = little_endian(bytes, 3);
  unsigned length = little_endian(bytes, 5);
  if (segment != kTextScreenSegment) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     "destination segment " + hex(segment) + " is not the text screen (B800)");
  }
  // Both values are at most 65535, so the sum cannot wrap. A part of the screen is allowed, as
  // long as it ends within it.
  if (offset + length > static_cast<unsigned>(kScreenBytes)) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     "offset " + std::to_string(offset) + " and length " + std::to_string(length) +
                         " reach past the 4000 bytes of the text screen");
  }
  // The header check above keeps this subtraction from going below zero. Bytes beyond the named
  // length are ignored.
  if (bytes.size() - kHeaderBytes < length) {
    throw FatalError(FatalError::Kind::BadContent, name,
                     "shorter than its length (" + std::to_string(length) + " data bytes named, " +
                         std::to_string(bytes.size() - kHeaderBytes) + " present)");
  }
  std::memcpy(screen.memory().data() + offset, bytes.data() + kHeaderBytes, length);
}

void load_screen_image(Screen& screen, const std::filesystem::path& file) {
  // More than a header and a whole screen is never needed: a longer file is read that far.
  std::string bytes = read_file_start(file, kHeaderBytes + kScreenBytes);
  // The span only borrows the string's bytes, which stay alive until the call ends.
  load_screen_image(screen, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), file.string());
}

}  // namespace tp

#pragma once
// Screen image files (the score form): a 7-byte header - marker, destination
// segment, offset and length, little-endian - then bytes for the text memory.
#include <cstdint>
#include <filesystem>
#include <span>

#include "console/screen.h"

namespace tp {

// Copies the image's bytes into the screen's text memory. Throws FatalError naming
// the file when it is missing or unreadable, when its header names another
// destination than the text screen, or when its length reaches past the screen;
// nothing is then written outside the screen.
void load_screen_image(Screen& screen, const std::filesystem::path& file);
// The same over bytes already in memory; `name` is used in messages.
void load_screen_image(Screen& screen, std::span<const uint8_t> bytes, const std::string& name);

}  // namespace tp

// The screen image loader over any bytes: it either refuses the image or copies
// exactly the data bytes to the offset the header names, and nothing else.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>

#include "season/fatal_error.h"
#include "season/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tp::Screen screen;
  const tp::Screen before = screen;
  try {
    tp::load_screen_image(screen, std::span<const uint8_t>(data, size), "SCORES.BSV");
  } catch (const tp::FatalError&) {
    if (!(screen == before)) std::abort();
    return 0;
  }
  size_t offset = data[3] | data[4] << 8;
  size_t length = data[5] | data[6] << 8;
  std::span<const uint8_t> memory = std::as_const(screen).memory();
  std::span<const uint8_t> old = before.memory();
  for (size_t i = 0; i < memory.size(); ++i) {
    bool copied = i >= offset && i < offset + length;
    if (memory[i] != (copied ? data[7 + i - offset] : old[i])) std::abort();
  }
  return 0;
}

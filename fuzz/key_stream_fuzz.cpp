// The whole program on any keys: ordinary keys of every byte, extended keys of every
// scan code, idle polls, type-ahead, very long typed lines and Esc, from one of the
// start seasons, shipped seasons of every shape of league at a few entered weeks (the
// first input byte picks it). Whatever the keys, nothing may crash and the season in
// memory and on disk must stay sound (tests/support/key_stream.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "../tests/support/key_stream.h"

namespace {

const tp::key_stream::Starts& starts() {
  // Built once: entering weeks through the program takes far longer than one input.
  static const tp::key_stream::Starts built =
      tp::key_stream::start_seasons(std::filesystem::path(TALLYPICK_SOURCE_DIR) / "data");
  return built;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  starts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string broken = tp::key_stream::run_and_check(starts(), std::span<const uint8_t>(data, size));
  if (!broken.empty()) {
    std::fprintf(stderr, "key stream: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}

// The key decoder over any bytes, fed in pieces with the escape wait running out
// now and then: never a crash, every key well formed, nothing held after a timeout.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/terminal/key_decoder.h"

namespace {

void check(tp::KeyDecoder& decoder) {
  while (auto key = decoder.take()) {
    bool ordinary = key->size() == 1 && (*key)[0] != '\0';
    if (!ordinary && !tp::is_extended(*key)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the locale and how the rest arrives.
  bool utf8 = data[0] & 1;
  size_t piece = 1 + ((data[0] >> 1) & 15);
  bool timeouts = data[0] & 0x20;
  tp::KeyDecoder decoder(utf8);
  decoder.add_sequence("\x1b[[[X", tp::extended_key(tp::scan::kF1));
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (size_t at = 0; at < bytes.size(); at += piece) {
    decoder.feed(bytes.substr(at, piece));
    check(decoder);
    if (timeouts) {
      decoder.time_out();
      if (decoder.holding()) std::abort();
      check(decoder);
    }
  }
  decoder.time_out();
  if (decoder.holding()) std::abort();
  check(decoder);
  return 0;
}

// The value of a typed answer, over any text: never a crash, never a NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float value = tp::typed_value(std::string_view(reinterpret_cast<const char*>(data), size));
  if (std::isnan(value)) std::abort();
  return 0;
}

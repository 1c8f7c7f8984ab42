/*
 * Both overloads throw FatalError with the given name in its message and leave the Screen as it
 * was.
 */
#include "console/screen_image.h"

#include "console/backend.h"

namespace tp {
// Placeholder until the loader lands.
void load_screen_image(Screen&, const std::filesystem::path& file) {
  throw FatalError(file.string() + ": File not found");
}
void load_screen_image(Screen&, std::span<const uint8_t>, const std::string& name) {
  throw FatalError(name + ": File not found");
}
}  // namespace tp

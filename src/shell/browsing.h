#pragma once
// Browsing: a page of one week or team at a time, the arrow keys stepping to the
// previous or next one, any other key leaving.
#include <functional>

#include "console/keys.h"

namespace tp {

// What the key read by an arrow-key footer asks for.
enum class Browse { Previous, Next, Leave };
Browse browse_step(const Key& key);

// What a step past the first or the last week or team does.
enum class AtTheEnds {
  Wrap,  // below 1 to the last, past the last to 1
  Stop,  // stays at the end and leaves browsing
};

// Shows `page` for `value` (current_week or current_team) and steps the value by the browsing
// step the page returns, within 1 to `last`, until the page or an end leaves.
void browse_pages(float& value, float last, AtTheEnds ends, const std::function<Browse()>& page);

}  // namespace tp

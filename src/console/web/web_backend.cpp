#include "console/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

#include "console/web/browser_keys.h"
#include "console/pc_charset.h"

namespace {

// The page's side, in web/page.js (Module.page). The waits are asynchronous: the
// program's stack is put aside until the page's promise settles.
EM_JS(void, page_start, (const uint8_t* palette, const char32_t* charset), {
  Module.page.start(HEAPU8.slice(palette, palette + 48), HEAPU32.slice(charset >> 2, (charset >> 2) + 256));
});
// The selected item too (row, first column, length; length 0 for none), which the
// page marks in the screen's text for a screen reader.
EM_JS(void, page_show, (const uint8_t* cells, int border, int cursor_shown, int row, int col, int selected_row,
                        int selected_col, int selected_length), {
  Module.page.show(HEAPU8.subarray(cells, cells + 4000), border, cursor_shown != 0, row, col,
                   { row: selected_row, col: selected_col, length: selected_length });
});
EM_JS(int, page_key_waiting, (), { return Module.page.keyWaiting() ? 1 : 0; });
// The next key's number, or -1 when `milliseconds` (negative: no limit) pass first.
EM_ASYNC_JS(int, page_next_key, (double milliseconds), { return await Module.page.nextKey(milliseconds); });
EM_ASYNC_JS(void, page_pause, (int milliseconds), { await Module.page.pause(milliseconds); });
// Whether the program has changed the season's files since the page last stored
// them, and the storing itself (asynchronous, so only called when there is something
// to store).
EM_JS(int, page_season_changed, (), { return Module.page.seasonChanged() ? 1 : 0; });
EM_ASYNC_JS(void, page_keep_season, (), { await Module.page.keepSeason(); });
// What the keys are for now: 0 the screens, 1 the score form, 2 the form with typed entries.
EM_JS(void, page_key_use, (int use), { Module.page.keyUse(use); });

// Before each wait, so what the program saved is in the browser's storage before
// the next key is taken.
void keep_what_was_saved() {
  if (page_season_changed() != 0) page_keep_season();
}

using Clock = std::chrono::steady_clock;

}  // namespace

namespace tp {

WebBackend::WebBackend() {
  std::array<uint8_t, 48> palette{};
  for (size_t i = 0; i < kPcRgb.size(); ++i) {
    palette[3 * i] = kPcRgb[i].r;
    palette[3 * i + 1] = kPcRgb[i].g;
    palette[3 * i + 2] = kPcRgb[i].b;
  }
  page_start(palette.data(), pc_charset_unicode().data());
}

void WebBackend::show(const Screen& screen) {
  const Selection& selected = screen.selection();
  page_show(screen.memory().data(), screen.border(), screen.cursor_visible() ? 1 : 0, screen.row(), screen.col(),
            selected.row, selected.col, selected.length);
}

bool WebBackend::key_waiting() { return page_key_waiting() != 0; }

void WebBackend::pause(int milliseconds) { page_pause(milliseconds); }

void WebBackend::key_use(KeyUse use) {
  int number = 0;
  switch (use) {
    case KeyUse::Screens: number = 0; break;
    case KeyUse::Boxes: number = 1; break;
    case KeyUse::TypedBoxes: number = 2; break;
  }
  page_key_use(number);
}

Key WebBackend::wait_device_key() {
  keep_what_was_saved();
  for (;;) {
    if (std::optional<Key> key = key_from_number(page_next_key(-1))) return *key;
  }
}

std::optional<Key> WebBackend::poll_device(int max_polls, int& empty_polls) {
  keep_what_was_saved();
  max_polls = std::max(1, max_polls);
  auto start = Clock::now();
  double limit = std::chrono::duration<double, std::milli>(max_polls * kPollTime).count();
  std::optional<Key> key = key_from_number(page_next_key(limit));
  empty_polls = empty_polls_in(Clock::now() - start, max_polls, key.has_value());
  return key;
}

}  // namespace tp

#pragma once
// The program's screen and keyboard in a web page: the program is compiled to
// WebAssembly and its waits yield to the browser (Asyncify), so it runs as it does
// on a terminal. The page's script (web/page.js) draws the cells, queues the keys
// and keeps the season in the browser's storage; this backend is the program's
// side of that, and nothing of the browser shows in this header.
#include "console/backend.h"

namespace tp {

class WebBackend final : public Backend {
 public:
  // Tells the page the PC's colours and characters, the ones it draws with.
  WebBackend();

  // Draws the cells that changed, the border and the cursor.
  void show(const Screen& screen) override;
  bool key_waiting() override;
  // The frame stays on view; keys pressed meanwhile wait in the page's queue.
  void pause(int milliseconds) override;
  // The page gives Tab to the program only in the score form, and asks before it is
  // left while the form holds typed scores.
  void key_use(KeyUse use) override;

 private:
  // Each wait first lets the page keep what the program has saved, then sleeps
  // until a key (or the poll's time) comes: nothing runs while the page is idle.
  Key wait_device_key() override;
  std::optional<Key> poll_device(int max_polls, int& empty_polls) override;
};

}  // namespace tp

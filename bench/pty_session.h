#pragma once
// The real program run in a pseudo-terminal of 80x25: keys are written to it, what
// it sends back is timed, counted and fed to a terminal model, and its process is
// watched through /proc (CPU time, context switches, peak memory).
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/terminal_model.h"

namespace tp::bench {

using Clock = std::chrono::steady_clock;
using testing::TerminalModel;

// What came back after a key, until the output settled.
struct Response {
  bool reached = false;    // the wanted screen was on view when the output settled
  size_t bytes = 0;        // bytes sent by the program after the key
  double first_ms = -1;    // key written to first byte
  double settled_ms = -1;  // key written to the last byte before the output settled
};

// Counters of the program's process at one moment.
struct ProcessSample {
  Clock::time_point when;
  double cpu_seconds = 0;   // user + system
  long voluntary_switches = 0;
  long involuntary_switches = 0;
};

// One burst of output (bytes arriving closer together than the settle gap).
struct Burst {
  Clock::time_point start, end;
  size_t bytes = 0;
  bool watched_cell_changed = false;  // the cell `idle` watches looks different after it
};

// How the program is started besides TERM and the locale: its arguments, and
// variables set (a value) or taken away (none).
struct Launch {
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

class PtySession {
 public:
  // Starts the binary in `folder` in a fresh 80x25 pseudo-terminal.
  PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder, const Launch& launch);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  Clock::time_point started() const { return started_; }
  pid_t pid() const { return pid_; }
  bool alive();
  const TerminalModel& terminal() const { return terminal_; }

  // Writes a key's bytes and waits until `wanted` holds on a settled screen (or the
  // timeout passes). `wanted` empty: the first settled output is enough.
  Response key(const std::string& bytes, const std::function<bool(const TerminalModel&)>& wanted = {},
               int timeout_ms = 2000);
  // Waits without a key, as `key` does (for the first screen).
  Response await(Clock::time_point since, const std::function<bool(const TerminalModel&)>& wanted,
                 int timeout_ms = 2000);
  // Reads output for a while; returns the bursts seen, each with whether it changed
  // the cell at `row`, `col`.
  std::vector<Burst> idle(double seconds, int row = 1, int col = 1);
  // Reads whatever output is pending until it has been quiet for `quiet_ms`.
  void drain(int quiet_ms = 50);

  ProcessSample sample() const;
  // Peak resident memory of the process so far, in kB (VmHWM); -1 if unknown.
  long peak_rss_kb() const;
  // Waits for the program to end; true if it ended by itself within the time.
  bool wait_exit(int timeout_ms);

  static constexpr int kSettleMs = 20;

  // With TALLYPICK_BENCH_TRACE set to a file name, every key and every read is
  // added there (times in ms from the start, bytes escaped), to see what was sent.
  void note(const std::string& text);

 private:
  // Reads what is there within `timeout_ms`; returns the bytes read.
  size_t read_some(int timeout_ms);

  FILE* trace_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  Clock::time_point started_;
  Clock::time_point last_byte_;
  size_t total_bytes_ = 0;
  TerminalModel terminal_;
  struct Read {
    Clock::time_point when;
    size_t bytes;
    char32_t watched;
  };
  std::vector<Read> reads_;  // kept while `idle` runs
  int watch_row_ = 1, watch_col_ = 1;
  bool recording_ = false;
};

}  // namespace tp::bench

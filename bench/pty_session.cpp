/*
 * Starts a program on the far side of a pseudo-terminal and turns the bytes it sends into timings,
 * bursts and a modelled screen. The master is read in one place, read_some, which stamps the time,
 * adds to the byte total and feeds the terminal model. Waiting for a key's answer, idling,
 * draining and waiting for the exit are loops around it, so output is taken in, and the model
 * moves on, only while one of them runs. The child is reaped through alive() or the destructor,
 * and the counters come from /proc while the process is there.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tp::bench {

namespace {

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The match is anchored at the start of the line, so asking for voluntary_ctxt_switches does not
// stop at the nonvoluntary_ctxt_switches line. atol skips the blanks after the colon and stops at
// a unit such as kB. A process that is gone has no status file and gives -1.
long status_field(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

}  // namespace

PtySession::PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder,
                       const Launch& launch) {
  // Made before the fork: the child only calls exec.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  // Taken before the fork, so times counted from the start include the fork and the exec.
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // _exit, not exit: the child holds copies of the parent's stdio buffers and exit handlers,
    // which must not run twice.
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    // A modern terminal speaks UTF-8; keep the user's locale if there is one.
    if (!getenv("LC_ALL") && !getenv("LC_CTYPE") && !getenv("LANG")) setenv("LANG", "C.UTF-8", 1);
    // Curses programs let these two override the window size, so inherited values could defeat the
    // 80x25 set above.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // Applied last, so a launch can also replace or remove TERM and the locale set above.
    for (const auto& [name, value] : launch.environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // Runs after the chdir, so a relative binary path is looked up from the session's folder.
    // execv returns only on failure, which then shows as exit status 127.
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  ioctl(master_, TIOCSWINSZ, &size);
  if (const char* trace = getenv("TALLYPICK_BENCH_TRACE"); trace && *trace) trace_ = std::fopen(trace, "a");
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  last_byte_ = started_;
}

// Asks with SIGTERM first and keeps reading output for up to a second, then kills. The blocking
// waitpid after SIGKILL reaps the child so that no zombie is left.
PtySession::~PtySession() {
  if (alive()) {
    kill(pid_, SIGTERM);
    wait_exit(1000);
    if (alive()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (master_ >= 0) close(master_);
  if (trace_) std::fclose(trace_);
}

void PtySession::note(const std::string& text) {
  if (!trace_) return;
  std::fprintf(trace_, "%10.3f %s\n", ms_between(started_, Clock::now()), text.c_str());
}

// A successful waitpid reaps the child, after which its pid may be reused. exited_ remembers that,
// so the pid is neither waited for nor signalled again.
bool PtySession::alive() {
  if (exited_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
  return !exited_;
}

size_t PtySession::read_some(int timeout_ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return 0;
  char buffer[65536];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) {
    // The program has gone (EIO on the master): wait as if the output were quiet.
    if (n < 0 && errno == EAGAIN) return 0;
    // Once the other end is closed, poll returns at once with a hang-up; without this sleep the
    // loops of the callers would spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return 0;
  }
  last_byte_ = Clock::now();
  total_bytes_ += static_cast<size_t>(n);
  terminal_.feed(std::string_view(buffer, static_cast<size_t>(n)));
  if (trace_) {
    std::string text = std::to_string(n) + " B: ";
    for (ssize_t i = 0; i < n; ++i) {
      auto u = static_cast<unsigned char>(buffer[i]);
      // Control bytes are shown in caret form by flipping bit 64: 13 becomes 77, ^M, and 127
      // becomes 63, ^?.
      if (u == 0x1B) text += "\\e";
      else if (u < 32 || u == 127) text += "^" + std::string(1, static_cast<char>(u ^ 64));
      else text += static_cast<char>(u);
    }
    note(text);
  }
  // Recorded after the feed, so the watched cell is the one these bytes left behind.
  if (recording_) reads_.push_back(Read{last_byte_, static_cast<size_t>(n), terminal_.at(watch_row_, watch_col_)});
  return static_cast<size_t>(n);
}

// Output still unread from before the key counts towards its response, so drain first. A failed or
// partial write gives a default Response: not reached, times of -1.
Response PtySession::key(const std::string& bytes, const std::function<bool(const TerminalModel&)>& wanted,
                         int timeout_ms) {
  note("key " + std::to_string(bytes.size()) + " B");
  Clock::time_point written = Clock::now();
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
  return await(written, wanted, timeout_ms);
}

Response PtySession::await(Clock::time_point since, const std::function<bool(const TerminalModel&)>& wanted,
                           int timeout_ms) {
  Response response;
  size_t bytes_before = total_bytes_;
  Clock::time_point deadline = since + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    size_t before = total_bytes_;
    if (read_some(kSettleMs) > 0) {
      // The total still equals its starting value only before the first successful read, so this
      // is set once.
      if (before == bytes_before) response.first_ms = ms_between(since, last_byte_);
      continue;
    }
    bool got_output = total_bytes_ > bytes_before;
    // Tested only after kSettleMs without output, never on a half-drawn screen. A screen that
    // already fits counts as reached with 0 bytes and settled_ms left at -1.
    bool done = wanted ? wanted(terminal_) : got_output;
    if (done) {
      response.reached = true;
      break;
    }
    if (Clock::now() > deadline || !alive()) break;
  }
  response.bytes = total_bytes_ - bytes_before;
  if (response.bytes > 0) response.settled_ms = ms_between(since, last_byte_);
  return response;
}

std::vector<Burst> PtySession::idle(double seconds, int row, int col) {
  reads_.clear();
  watch_row_ = row;
  watch_col_ = col;
  char32_t watched = terminal_.at(row, col);
  recording_ = true;
  Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
  while (Clock::now() < end) {
    // Rounded up: with 0.4 ms left a plain cast would poll with 0 and spin until the end.
    int left = static_cast<int>(ms_between(Clock::now(), end)) + 1;
    read_some(left);
  }
  recording_ = false;
  std::vector<Burst> bursts;
  char32_t before = watched;
  for (const Read& read : reads_) {
    // A gap of over 10 ms starts a new burst: reads at 0, 4 and 30 ms make two, 0 to 4 and 30
    // alone. Here watched still holds the cell as the previous burst left it, so that burst is
    // judged now, and the last one after the loop.
    if (bursts.empty() || ms_between(bursts.back().end, read.when) > 10) {
      if (!bursts.empty()) {
        bursts.back().watched_cell_changed = watched != before;
        before = watched;
      }
      bursts.push_back(Burst{read.when, read.when, 0});
    }
    bursts.back().end = read.when;
    bursts.back().bytes += read.bytes;
    watched = read.watched;
  }
  if (!bursts.empty()) bursts.back().watched_cell_changed = watched != before;
  return bursts;
}

void PtySession::drain(int quiet_ms) {
  while (read_some(quiet_ms) > 0) {
  }
}

ProcessSample PtySession::sample() const {
  ProcessSample sample;
  sample.when = Clock::now();
  std::string proc = "/proc/" + std::to_string(pid_);
  // schedstat gives the time on the CPU in nanoseconds; stat only in clock ticks.
  std::ifstream schedstat(proc + "/schedstat");
  long long on_cpu_ns = -1;
  if (schedstat >> on_cpu_ns) {
    sample.cpu_seconds = static_cast<double>(on_cpu_ns) / 1e9;
  } else {
    std::ifstream stat(proc + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold spaces or brackets, so fields are counted
    // from the last ')'. Skipping it and the space makes the first word field 3, with utime at 14
    // and stime at 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::atoll(field.c_str());
      if (i == 15) stime = std::atoll(field.c_str());
    }
    sample.cpu_seconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  sample.voluntary_switches = status_field(pid_, "voluntary_ctxt_switches");
  sample.involuntary_switches = status_field(pid_, "nonvoluntary_ctxt_switches");
  return sample;
}

// Ask while the program runs: an ended process has no VmHWM line.
long PtySession::peak_rss_kb() const { return status_field(pid_, "VmHWM"); }

// Keeps reading while it waits, since a program blocked on a full terminal buffer could not end.
bool PtySession::wait_exit(int timeout_ms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    if (!alive()) return true;
    read_some(10);
  }
  return !alive();
}

}  // namespace tp::bench

/*
 * Reads a regular file into a string under a byte limit, and splits or quotes text for parsing and
 * messages. Each read goes through an OpenFile, which owns the descriptor; the file's type is
 * checked before its first byte is read, so a folder or device is refused early. Failures leave as
 * FatalError carrying the path. The text helpers keep no state, and lines_of returns views into
 * its argument's characters, which must outlive them.
 */
#include "season/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "season/fatal_error.h"

namespace tp {

namespace {

// An open file, closed however the read ends.
class OpenFile {
 public:
  // Keeps a reference to the path for later messages, so the path must outlive this object. When
  // opening fails the constructor throws and the destructor does not run, so close never gets a
  // negative descriptor.
  explicit OpenFile(const std::filesystem::path& file) : file_(file) {
    // Without O_NONBLOCK opening a FIFO waits for a writer, for ever.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT) throw FatalError(FatalError::Kind::NotFound, file, "File not found");
      throw FatalError(FatalError::Kind::SystemError, file, std::strerror(errno));
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(fd_); }

  // The file's size; only a regular file has one worth reading.
  size_t regular_size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw FatalError(FatalError::Kind::SystemError, file_, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) throw FatalError(FatalError::Kind::SystemError, file_, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) throw FatalError(FatalError::Kind::BadContent, file_, "not a regular file");
    return static_cast<size_t>(status.st_size);
  }

  // Up to `most_bytes` bytes from the start.
  std::string read(size_t most_bytes) const {
    std::string content;
    char buffer[8192];
    while (content.size() < most_bytes) {
      const size_t wanted = std::min(sizeof buffer, most_bytes - content.size());
      const ssize_t count = ::read(fd_, buffer, wanted);
      // A signal can interrupt the read before a byte arrives; nothing is lost, so the same read
      // is tried again.
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) throw FatalError(FatalError::Kind::SystemError, file_, std::strerror(errno));
      if (count == 0) break;
      content.append(buffer, static_cast<size_t>(count));
    }
    return content;
  }

 private:
  const std::filesystem::path& file_;
  int fd_ = -1;
};

FatalError too_large(const std::filesystem::path& file, size_t size, size_t most_bytes) {
  return FatalError(FatalError::Kind::BadContent, file,
                    "too large: " + std::to_string(size) + " bytes, at most " + std::to_string(most_bytes));
}

}  // namespace

std::string read_file(const std::filesystem::path& file, size_t most_bytes) {
  const OpenFile open(file);
  const size_t size = open.regular_size();
  if (size > most_bytes) throw too_large(file, size, most_bytes);
  // A file that grows while it is read is still held to its bound.
  std::string content = open.read(most_bytes + 1);
  // The one byte asked for beyond the limit reveals growth since the size check. The message then
  // gives the limit plus one, not the file's full size.
  if (content.size() > most_bytes) throw too_large(file, content.size(), most_bytes);
  return content;
}

std::string read_file_start(const std::filesystem::path& file, size_t bytes) {
  const OpenFile open(file);
  // Called for its checks alone; the size is dropped because read stops at the end of the file by
  // itself.
  open.regular_size();
  return open.read(bytes);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    // CR LF is taken as one end, or each DOS line would be followed by an empty one. LF CR still
    // counts as two.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

namespace {

// The length of the UTF-8 sequence at the start of `text` when it is a whole, valid
// one of a printable character; 0 otherwise.
size_t printable_sequence(std::string_view text) {
  // Byte 0 is read without a check, so `text` must not be empty.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  size_t length = 0;
  unsigned int code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // The smallest code each length may carry, indexed by length: E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  const unsigned int least[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = code < least[length];
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool c1_control = code >= 0x80 && code < 0xA0;
  if (overlong || surrogate || c1_control || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string shown_input(std::string_view text, size_t most_chars) {
  std::string out = "\"";
  size_t chars = 0;
  while (!text.empty()) {
    // Tested only while text remains, so a text of exactly `most_chars` characters gets no
    // ellipsis.
    if (chars == most_chars) return out + "…\"";
    const size_t length = printable_sequence(text);
    out += length > 0 ? text.substr(0, length) : std::string_view("?");
    // A bad byte is skipped alone, so a valid character right after it is still shown.
    text.remove_prefix(length > 0 ? length : 1);
    ++chars;
  }
  return out + "\"";
}

}  // namespace tp

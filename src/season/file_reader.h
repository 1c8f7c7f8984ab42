#pragma once
// Reading a file into memory: the season files, the league file, the CSV facts and
// the score form are read the same way and fail with the same messages.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The most each kind of file may hold: room for the largest league with long texts
// and blanks to spare, and a bound on what a damaged or hostile file can make us read.
inline constexpr size_t kMostSeasonFileBytes = 256 * 1024;
inline constexpr size_t kMostLeagueFileBytes = 64 * 1024;
inline constexpr size_t kMostFactsFileBytes = 4 * 1024 * 1024;

// The bytes of the regular file `file`, which may hold at most `most_bytes` (an empty
// file is fine). Throws FatalError naming the file: "File not found" (kind NotFound)
// when it is not there; "not a regular file" (a folder, a device, a FIFO) or "too
// large: N bytes, at most M" (kind BadContent); the system's message (kind
// SystemError) when it cannot be opened or read. A FIFO or device is never waited on.
std::string read_file(const std::filesystem::path& file, size_t most_bytes);

// The first `bytes` bytes of the regular file `file`, or all of it when it is shorter;
// fails as read_file does.
std::string read_file_start(const std::filesystem::path& file, size_t bytes);

// The lines of a text: split at each line end, CR LF, LF or a CR alone (files written
// on DOS, Unix or old Macs), a last line without one counted too.
std::vector<std::string_view> lines_of(std::string_view text);

// A piece of outside input for a message, in double quotes: at most `most_chars`
// characters, then "…"; a control byte or a byte that is not UTF-8 shown as "?", so
// that the message stays short and cannot drive the terminal it is printed on.
std::string shown_input(std::string_view text, size_t most_chars = 40);

}  // namespace tp

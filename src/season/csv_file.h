#pragma once
// CSV files with a header line, read by column name: the season's facts, its real
// results and the public games file. Every error names the file, the line and the
// column, and shows what it found short and printable.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "season/fatal_error.h"
#include "season/file_reader.h"

namespace tp {

// A line of a CSV file: its fields by column name and where it stands in the file.
struct CsvRow {
  std::map<std::string, std::string> fields;
  int line = 0;
  size_t count(const std::string& column) const { return fields.count(column); }
  auto find(const std::string& column) const { return fields.find(column); }
  auto end() const { return fields.end(); }
};

// The rows of `file` after its header line, blank lines passed over; a field in
// double quotes may hold commas ("" is a quote); a byte-order mark at the start is
// passed over, and lines may end in CR LF, LF or CR. Every column in `needed` must
// be in the header. Throws FatalError naming the file: "cannot be read" (NotFound)
// when it is not there, as read_file does when it is too large or no regular file,
// and with the line when a line has more or fewer fields than the header.
std::vector<CsvRow> read_csv(const std::filesystem::path& file, const std::vector<std::string>& needed,
                             size_t most_bytes = kMostFactsFileBytes);

// Problems of a file, one of its lines, or one field of a row (kind BadContent).
FatalError bad(const std::filesystem::path& file, const std::string& problem);
FatalError bad_line(const std::filesystem::path& file, int line, const std::string& problem);
FatalError bad_field(const std::filesystem::path& file, const CsvRow& row, const std::string& column,
                     const std::string& problem);
std::string at_line(int line);
// A column the header line lacks.
FatalError no_column(const std::filesystem::path& file, const std::string& column);

// A column's field.
const std::string& field(const CsvRow& row, const std::string& column, const std::filesystem::path& file);
// A field that is a whole number from `low` to `high`.
int whole_field(const CsvRow& row, const std::string& column, int low, int high, const std::filesystem::path& file);
// A field that goes into the season files as a text: they hold no double quote and
// no control character, and at most `longest` bytes.
const std::string& text_field(const CsvRow& row, const std::string& column, size_t longest,
                              const std::filesystem::path& file);

// Whether `text` is a day of the calendar written YYYY-MM-DD, the year four digits.
bool is_date(std::string_view text);

}  // namespace tp

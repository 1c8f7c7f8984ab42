/*
 * Turns CSV text into rows keyed by column name and checks single fields of them. read_csv loads
 * the whole file, takes the first line that is not blank as the header and pairs the fields of
 * each later line with it by position. The field readers then look a column up by name in such a
 * row, and use the file's path only for their errors. A failure is thrown as a FatalError, so no
 * partial list of rows comes back.
 */
#include "season/csv_file.h"

#include <algorithm>
#include <cstdlib>

namespace tp {

namespace {

// The fields of one CSV line; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> csv_fields(const std::string& line) {
  // Starting with one empty field keeps fields.back() valid and gives one field more than there
  // are separating commas: a,,b makes three, the middle one empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // This look-ahead must come before the closing test, or the first of two quotes would end
      // the field; ++i passes over the second.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

FatalError bad(const std::filesystem::path& file, const std::string& problem) {
  return FatalError(FatalError::Kind::BadContent, file, problem);
}

// The header line is line 1 of every file.
FatalError no_column(const std::filesystem::path& file, const std::string& column) {
  return bad_line(file, 1, "no column " + column);
}

std::string at_line(int line) { return "line " + std::to_string(line); }

// A problem of one line, or of one field of it.
FatalError bad_line(const std::filesystem::path& file, int line, const std::string& problem) {
  return bad(file, at_line(line) + ": " + problem);
}
FatalError bad_field(const std::filesystem::path& file, const CsvRow& row, const std::string& column,
                     const std::string& problem) {
  return bad(file, at_line(row.line) + ", column " + column + ": " + problem);
}

std::vector<CsvRow> read_csv(const std::filesystem::path& file, const std::vector<std::string>& needed,
                             size_t most_bytes) {
  std::string text;
  try {
    text = read_file(file, most_bytes);
  } catch (const FatalError& error) {
    // Only a file that is not there gets the new wording; the other kinds go on unchanged.
    if (error.kind() != FatalError::Kind::NotFound) throw;
    throw FatalError(FatalError::Kind::NotFound, file, "cannot be read");
  }
  // Spreadsheets often begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  int number = 0;
  for (std::string_view view : lines_of(text)) {
    // Counted before blank lines are skipped, so row.line is the line's true place in the file.
    ++number;
    if (view.empty()) continue;
    std::string line(view);
    std::vector<std::string> fields = csv_fields(line);
    // csv_fields returns at least one field, so an empty header means that none has been read yet.
    if (header.empty()) {
      header = fields;
      for (const std::string& column : needed) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
          throw no_column(file, column);
        }
      }
      continue;
    }
    if (fields.size() != header.size()) {
      throw bad_line(file, number, "has " + std::to_string(fields.size()) + " fields, not " +
                                       std::to_string(header.size()) + ": " + shown_input(line));
    }
    CsvRow row;
    row.line = number;
    for (size_t i = 0; i < header.size(); ++i) row.fields[header[i]] = fields[i];
    rows.push_back(row);
  }
  if (header.empty()) throw bad(file, "no header line");
  return rows;
}

const std::string& field(const CsvRow& row, const std::string& column, const std::filesystem::path& file) {
  auto found = row.find(column);
  if (found == row.end()) throw no_column(file, column);
  return found->second;
}

int whole_field(const CsvRow& row, const std::string& column, int low, int high, const std::filesystem::path& file) {
  const std::string& text = field(row, column, file);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use: 12x leaves end on the x and is refused. A
  // number too large for long comes back as the limit of long, which a range such as 0 to 999
  // refuses too. The range test also keeps the cast to int from losing anything.
  if (text.empty() || *end != '\0' || value < low || value > high) {
    throw bad_field(file, row, column,
                    shown_input(text) + " is not a whole number " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int>(value);
}

const std::string& text_field(const CsvRow& row, const std::string& column, size_t longest,
                              const std::filesystem::path& file) {
  const std::string& text = field(row, column, file);
  for (char c : text) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and count as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') throw bad_field(file, row, column, shown_input(text) + " holds a double quote, which a season file cannot hold");
    if (byte < ' ' || byte == 0x7F) throw bad_field(file, row, column, shown_input(text) + " holds a control character");
  }
  if (text.size() > longest) {
    throw bad_field(file, row, column, shown_input(text) + " is longer than " + std::to_string(longest) + " characters");
  }
  return text;
}

// Whether `text` is a day of the calendar written YYYY-MM-DD, the year four digits.
bool is_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // With these eight positions known to be digits, std::stoi below cannot throw.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto number = [&](size_t from, size_t digits) { return std::stoi(std::string(text.substr(from, digits))); };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  // So 1992 and 2000 are leap years and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days_in_month[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested first because it indexes the table: month 0 or 13 ends the test before the
  // lookup.
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month[month - 1];
}

}  // namespace tp

#pragma once
// The season facts' CSV files, as the tests read and rewrite them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tp::testing {

// A CSV file as text: its header line and the lines after it, each split at its
// commas (the facts quote no field); a CR before a line end is dropped.
struct Csv {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // Where a column is in the header; -1 when it is not there.
  int column(std::string_view name) const;
  // A row's field in the named column; "" when there is no such row, column or field.
  std::string field(size_t row, std::string_view name) const;
};

// No header and no rows when the file cannot be read.
Csv read_csv(const std::filesystem::path& file);
// The header and the rows, each line ended by `line_end`.
void write_csv(const std::filesystem::path& file, const Csv& csv, std::string_view line_end = "\n");

}  // namespace tp::testing

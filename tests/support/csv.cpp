/*
 * Turns comma-separated text into a header and rows of strings and back, with lookup by column
 * name. Reading takes the first line as the header and splits each line at its commas; writing
 * joins the fields again without quoting, so a field holding a comma would come back as two.
 */
#include "support/csv.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/fixtures.h"

namespace tp::testing {
namespace {

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline drops an empty last field; a line ending in a comma still has it.
  if (line.empty() || line.back() == ',') fields.emplace_back();
  return fields;
}

}  // namespace

int Csv::column(std::string_view name) const {
  auto found = std::find(header.begin(), header.end(), name);
  return found == header.end() ? -1 : static_cast<int>(found - header.begin());
}

std::string Csv::field(size_t row, std::string_view name) const {
  int at = column(name);
  // Rows may be shorter than the header. The row number is tested before rows[row] is used.
  if (at < 0 || row >= rows.size() || static_cast<size_t>(at) >= rows[row].size()) return "";
  return rows[row][static_cast<size_t>(at)];
}

Csv read_csv(const std::filesystem::path& file) {
  Csv csv;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty first line still fills the header, as split gives it one empty field, so the next
    // line becomes a row.
    if (csv.header.empty()) {
      csv.header = split(line);
    } else {
      csv.rows.push_back(split(line));
    }
  }
  return csv;
}

void write_csv(const std::filesystem::path& file, const Csv& csv, std::string_view line_end) {
  std::string text;
  auto add = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) text += (i == 0 ? "" : ",") + fields[i];
    text += line_end;
  };
  add(csv.header);
  for (const auto& row : csv.rows) add(row);
  write_file(file, text);
}

}  // namespace tp::testing

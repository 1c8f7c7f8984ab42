// Builds a score form, a screen image of 80x25 character and colour cells, from its
// readable source: form.txt (the rows as UTF-8 text), colours.txt (a letter per
// cell) and legend.txt (what each letter means). SCORES.BSV has the 14 game rows of
// 1992's league; given a number of rows, the tool reads formN.txt and coloursN.txt
// instead (SCORES16.BSV, for leagues of 16 games a week), with the same legend.
//
//   make_score_form <folder with form.txt, colours.txt, legend.txt> <output file> [<rows>]
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen.h"
#include "season/safe_save.h"

namespace {

std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// UTF-8 to the PC character set (code page 437).
std::string to_pc_characters(const std::string& text, const std::string& where) {
  iconv_t convert = iconv_open("CP437", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no UTF-8 to CP437 conversion here");
  std::string out(text.size(), '\0');
  char* in_ptr = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  size_t result = iconv(convert, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(convert);
  if (result == static_cast<size_t>(-1)) {
    throw std::runtime_error(where + ": a character has no place in the PC character set");
  }
  out.resize(out.size() - out_left);
  return out;
}

struct Legend {
  std::array<int, 256> attr{};
  Legend() { attr.fill(-1); }
};

Legend read_legend(const std::filesystem::path& file) {
  Legend legend;
  for (const std::string& line : read_lines(file)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    char letter = 0;
    int fg = -1, bg = -1;
    if (!(fields >> letter >> fg >> bg) || fg < 0 || fg > 15 || bg < 0 || bg > 7) {
      throw std::runtime_error(file.string() + ": not a letter, foreground 0-15 and background 0-7: " + line);
    }
    legend.attr[static_cast<unsigned char>(letter)] = tp::make_attr(fg, bg);
  }
  return legend;
}

// `rows` names the source files of a form with other than 14 game rows; "" for SCORES.BSV's.
std::string form_image(const std::filesystem::path& source, const std::string& rows) {
  const std::string form_name = "form" + rows + ".txt";
  const std::string colours_name = "colours" + rows + ".txt";
  std::vector<std::string> text = read_lines(source / form_name);
  std::vector<std::string> colours = read_lines(source / colours_name);
  Legend legend = read_legend(source / "legend.txt");
  if (text.size() != tp::kRows) throw std::runtime_error(form_name + " must have 25 rows");
  if (colours.size() != tp::kRows) throw std::runtime_error(colours_name + " must have 25 rows");

  // The header: marker, segment B800 (the colour text screen), offset 0, length 4000.
  std::string image = {'\xFD', '\x00', '\xB8', '\x00', '\x00', static_cast<char>(tp::kScreenBytes & 0xFF),
                       static_cast<char>(tp::kScreenBytes >> 8)};
  for (int row = 0; row < tp::kRows; ++row) {
    std::string where = form_name + " row " + std::to_string(row + 1);
    std::string characters = to_pc_characters(text[row], where);
    if (characters.size() > static_cast<size_t>(tp::kCols)) throw std::runtime_error(where + " is wider than 80");
    characters.resize(tp::kCols, ' ');
    if (colours[row].size() != static_cast<size_t>(tp::kCols)) {
      throw std::runtime_error(colours_name + " row " + std::to_string(row + 1) + " must have 80 letters");
    }
    for (int col = 0; col < tp::kCols; ++col) {
      int attr = legend.attr[static_cast<unsigned char>(colours[row][col])];
      if (attr < 0) {
        throw std::runtime_error(colours_name + " row " + std::to_string(row + 1) + ": letter not in legend.txt");
      }
      image += characters[col];
      image += static_cast<char>(attr);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <folder with form.txt, colours.txt, legend.txt> <output file> [<rows>]\n",
                 argv[0]);
    return 2;
  }
  const std::string rows = argc == 4 ? argv[3] : "";
  // Only digits: the rows name files in the source folder and nothing else.
  if (rows.find_first_not_of("0123456789") != std::string::npos) {
    std::fprintf(stderr, "%s: the rows must be a number, not %s\n", argv[0], rows.c_str());
    return 2;
  }
  try {
    tp::replace_file(argv[2], form_image(argv[1], rows), tp::posix_file_steps());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

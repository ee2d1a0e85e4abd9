// SPDX-License-Identifier: MIT
#include "golden_screen.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace gv {
namespace {

// Turns a page into comparable text lines and reads or writes such lines as files. GoldenLines
// puts the glyph rows first, then a separator, then the attribute rows made by HexRow.
std::string HexRow(const PageCells& cells, int row) {
  std::string out;
  // Two hex digits and the terminating zero.
  char buf[3];
  for (int col = 1; col <= kScreenCols; ++col) {
    // Rows and columns count from 1 but cells from 0, row after row: with 80 columns, row 2,
    // column 1 is cell 80.
    std::snprintf(buf, sizeof buf, "%02X", cells[(row - 1) * kScreenCols + col - 1].attr);
    out += buf;
  }
  return out;
}

}  // namespace

std::vector<std::string> GoldenLines(const PageCells& cells) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string bytes;
    for (int col = 1; col <= kScreenCols; ++col)
      bytes.push_back(static_cast<char>(cells[(row - 1) * kScreenCols + col - 1].ch));
    // A glyph may take several bytes in UTF-8, so the length of a line is not its number of
    // columns.
    lines.push_back(Cp437ToUtf8(bytes));
  }
  lines.push_back("--");
  for (int row = 1; row <= kScreenRows; ++row) lines.push_back(HexRow(cells, row));
  return lines;
}

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadGoldenFile(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteGoldenFile(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  // Each line ends in a newline, so ReadGoldenFile gets the same list back.
  for (const auto& line : lines) out << line << '\n';
}

}  // namespace gv

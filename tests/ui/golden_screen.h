// SPDX-License-Identifier: MIT
#pragma once
// Golden screens: a page as 25 rows of its glyphs in UTF-8, a "--" line, then 25 rows of its
// attributes, two hex digits per cell.
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace gv {

std::vector<std::string> GoldenLines(const PageCells& cells);
std::vector<std::string> ReadGoldenFile(const std::string& path);
void WriteGoldenFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace gv

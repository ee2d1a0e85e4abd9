// SPDX-License-Identifier: MIT
#pragma once
// Which cells of a page differ from the page the terminal shows: the terminal is sent only these.
#include <vector>

#include "platform/terminal.h"

namespace gv {

// A stretch of cells on one row (0-based row and column).
struct CellRun {
  int row = 0;
  int col = 0;
  int length = 0;
  bool operator==(const CellRun&) const = default;
};

// The runs of consecutive cells that differ between the two pages, row by row, left to right.
std::vector<CellRun> ChangedRuns(const PageCells& shown, const PageCells& wanted);

// Every row whole: for a terminal whose contents are unknown (start, resize, resume).
std::vector<CellRun> AllRuns();

}  // namespace gv

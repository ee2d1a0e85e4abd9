// SPDX-License-Identifier: MIT
#include "platform/cell_diff.h"

namespace gv {

// Compares pages cell by cell to find what must be redrawn. Scanning restarts at column 0 on each
// row, so no run crosses a row end.
std::vector<CellRun> ChangedRuns(const PageCells& shown, const PageCells& wanted) {
  std::vector<CellRun> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    const int base = row * kScreenCols;
    int col = 0;
    while (col < kScreenCols) {
      if (shown[base + col] == wanted[base + col]) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < kScreenCols && !(shown[base + col] == wanted[base + col])) ++col;
      // Differences in columns 3 to 5 leave col at 6, giving length 3.
      runs.push_back({row, start, col - start});
    }
  }
  return runs;
}

std::vector<CellRun> AllRuns() {
  std::vector<CellRun> runs;
  runs.reserve(kScreenRows);
  for (int row = 0; row < kScreenRows; ++row) runs.push_back({row, 0, kScreenCols});
  return runs;
}

}  // namespace gv

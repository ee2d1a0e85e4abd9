// SPDX-License-Identifier: MIT
#include "platform/cell_diff.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// Builds pages of character and attribute cells, alters chosen cells, and checks which horizontal
// runs the comparison reports. A run is a row, a starting column and a length, and the expected
// lists are ordered by row and then column. The uniform starting page makes each altered cell a
// known difference, so whole run lists can be compared.
PageCells Filled(std::uint8_t ch, std::uint8_t attr) {
  PageCells page;
  page.fill(Cell{ch, attr});
  return page;
}

// Cells lie row after row and nothing checks the range: row 24, column 79 gives 24 * 80 + 79 =
// 1999, the last cell.
void Put(PageCells& page, int row, int col, Cell cell) { page[row * kScreenCols + col] = cell; }

TEST(CellDiff, SamePageSendsNothing) {
  const PageCells page = Filled(176, 0x70);
  EXPECT_TRUE(ChangedRuns(page, page).empty());
}

TEST(CellDiff, RunsCoverExactlyTheChangedCells) {
  const PageCells before = Filled(176, 0x70);
  PageCells after = before;
  for (int c = 10; c < 20; ++c) Put(after, 3, c, Cell{'x', 0x70});           // character changed
  // Columns 20 and 21 stay unchanged, so this cell must form its own run and not extend the one
  // over columns 10 to 19.
  Put(after, 3, 22, Cell{176, 0x1F});                                        // colour changed only
  Put(after, 0, 0, Cell{'a', 0x70});                                         // first cell
  Put(after, 24, 79, Cell{'z', 0x70});                                       // last cell
  for (int c = 0; c < kScreenCols; ++c) Put(after, 12, c, Cell{' ', 0x07});  // a whole row
  const std::vector<CellRun> expected = {
      {0, 0, 1}, {3, 10, 10}, {3, 22, 1}, {12, 0, 80}, {24, 79, 1}};
  EXPECT_EQ(ChangedRuns(before, after), expected);
}

TEST(CellDiff, MenuBarMoveChangesOnlyTheTwoMenuLines) {
  PageCells menu = Filled(176, 0x70);
  auto line = [&](PageCells& page, int row, bool bar) {
    for (int c = 30; c < 50; ++c)
      Put(page, row, c, Cell{'m', bar ? std::uint8_t{0x0F} : std::uint8_t{0x17}});
    // This has to follow the loop, which would otherwise overwrite the marker in column 30.
    if (bar) Put(page, row, 30, Cell{175, 0x0F});
  };
  for (int r = 5; r < 12; ++r) line(menu, r, r == 5);
  PageCells moved = menu;
  // Both lines switch attribute in all of columns 30 to 49, hence one unbroken run of 20 cells for
  // each.
  line(moved, 5, false);
  line(moved, 6, true);
  const std::vector<CellRun> expected = {{5, 30, 20}, {6, 30, 20}};
  EXPECT_EQ(ChangedRuns(menu, moved), expected);
}

TEST(CellDiff, AllRunsCoverTheWholePage) {
  int cells = 0;
  for (const CellRun& run : AllRuns()) {
    EXPECT_EQ(run.col, 0);
    cells += run.length;
  }
  EXPECT_EQ(cells, kScreenRows * kScreenCols);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/screen.h"

#include <algorithm>

namespace gv {

void Screen::SetPages(int shown, int write) {
  shown_ = std::clamp(shown, 0, kScreenPages - 1);
  write_ = std::clamp(write, 0, kScreenPages - 1);
}

// Unlike SetPages this does not clamp, so both numbers must be from 0 to kScreenPages - 1.
void Screen::CopyPage(int from, int to) { pages_[to] = pages_[from]; }

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kScreenRows);
  col_ = std::clamp(col, 1, kScreenCols);
}

void Screen::ShowCursor(int startLine, int stopLine) {
  look_ = (stopLine - startLine <= 1 && startLine >= 5) ? CursorLook::Thin : CursorLook::Block;
}

void Screen::SetColor(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  // Keeps the low three bits, so 8 wraps to 0 instead of being held at 7.
  bg_ = bg & 7;
}

void Screen::PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  // A cell off the screen is dropped, whereas Locate moves a position to the nearest edge.
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
  pages_[write_][Index(row, col)] = Cell{ch, attr};
}

void Screen::Print(std::string_view text) {
  const std::uint8_t attr = Attr();
  for (char c : text) {
    pages_[write_][Index(row_, col_)] = Cell{static_cast<std::uint8_t>(c), attr};
    // In the last cell the cursor stays put, so further characters overwrite that cell; nothing
    // scrolls.
    if (col_ < kScreenCols) {
      ++col_;
    } else if (row_ < kScreenRows) {
      col_ = 1;
      ++row_;
    }
  }
}

void Screen::PrintLine(std::string_view text) {
  Print(text);
  // Text that fills a row to column 80 has already wrapped in Print, so this moves down one row
  // more.
  col_ = 1;
  if (row_ < kScreenRows) ++row_;
}

void Screen::Clear() {
  pages_[write_].fill(Cell{' ', Attr()});
  row_ = 1;
  col_ = 1;
}

std::string Screen::ShownRowText(int row) const {
  std::string out;
  for (int c = 1; c <= kScreenCols; ++c)
    out.push_back(static_cast<char>(pages_[shown_][Index(row, c)].ch));
  return out;
}

void Screen::Flush() {
  CursorState cursor{row_, col_, look_};
  // A cursor change alone is enough to present again.
  if (everPresented_ && presentedPage_ == shown_ && presented_ == pages_[shown_] &&
      presentedCursor_ == cursor)
    return;
  terminal_->Present(pages_[shown_], cursor);
  presented_ = pages_[shown_];
  presentedCursor_ = cursor;
  presentedPage_ = shown_;
  everPresented_ = true;
}

}  // namespace gv

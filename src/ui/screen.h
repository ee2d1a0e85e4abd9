// SPDX-License-Identifier: MIT
#pragma once
// The text screen: eight display pages of 80x25 cells, one shown and one written, a cursor and
// the current colours. Drawing is a plain array write; the shown page reaches the terminal when
// the program next waits for a key (Flush), so a window is never seen half drawn.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace gv {

inline constexpr int kScreenPages = 8;

class Screen {
 public:
  explicit Screen(Terminal& terminal) : terminal_(&terminal) {}

  Terminal& terminal() { return *terminal_; }

  // Pages.
  int ShownPage() const { return shown_; }
  int WritePage() const { return write_; }
  void SetPages(int shown, int write);
  void CopyPage(int from, int to);
  const PageCells& Page(int p) const { return pages_[p]; }

  // Cursor position (1-based) and look.
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  void HideCursor() { look_ = CursorLook::Hidden; }
  // Shows the cursor with the given first and last scan lines (0 top, 7 bottom) of a cell:
  // a cursor of one or two lines at the bottom is thin, anything taller is a block.
  void ShowCursor(int startLine, int stopLine);
  CursorLook cursorLook() const { return look_; }

  // Colours: foreground 0-15 (16 or more blinks with foreground - 16), background 0-7.
  void SetColor(int fg, int bg);
  void SetForeground(int fg) { SetColor(fg, bg_); }
  int Fg() const { return fg_; }
  int Bg() const { return bg_; }
  std::uint8_t Attr() const { return MakeAttr(fg_ & 15, bg_, fg_ >= 16); }

  // Writes cp437 text at the cursor in the current colours and moves the cursor right; text
  // that reaches column 80 goes on at column 1 of the next row, and stops at the last cell.
  void Print(std::string_view text);
  // Print, then the cursor goes to column 1 of the next row.
  void PrintLine(std::string_view text);
  void PrintAt(int row, int col, std::string_view text) {
    Locate(row, col);
    Print(text);
  }
  // One cell of the write page, cursor unmoved.
  void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // Blanks the write page in the current colours; cursor to row 1, column 1.
  void Clear();

  // Reading back the write page.
  std::uint8_t CharAt(int row, int col) const { return CellAt(row, col).ch; }
  std::uint8_t AttrAt(int row, int col) const { return CellAt(row, col).attr; }
  Cell CellAt(int row, int col) const { return pages_[write_][Index(row, col)]; }
  // Row of the shown page as cp437 text.
  std::string ShownRowText(int row) const;

  // Sends the shown page and the cursor to the terminal when they changed since last time.
  void Flush();

 private:
  static int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

  Terminal* terminal_;
  std::array<PageCells, kScreenPages> pages_{};
  int shown_ = 0;
  int write_ = 0;
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  CursorLook look_ = CursorLook::Hidden;
  bool everPresented_ = false;
  PageCells presented_{};
  CursorState presentedCursor_{};
  int presentedPage_ = -1;
};

}  // namespace gv

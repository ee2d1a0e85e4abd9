// SPDX-License-Identifier: MIT
#pragma once
// Turns the cells that changed into the fewest bytes this writer knows for the terminal: the
// shortest cursor move to each stretch of changed cells (or rewriting a short gap instead of
// moving over it), one combined colour change where the look changes and none where it does
// not (the terminal keeps its colours from one refresh to the next), a run of one glyph sent
// once and repeated where the terminal can repeat, blanks erased where that is shorter.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/term_codes.h"
#include "platform/terminal.h"

namespace gv {

// How a cell is shown: the colour numbers for the terminal's setaf and setab (-1: none), and
// the attributes that stand in for colours or blink.
struct Look {
  int fg = -1;
  int bg = -1;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

class ScreenWriter {
 public:
  // `glyphs[b]` is the UTF-8 text of cp437 byte b, one column wide; `looks[a]` the look of DOS
  // attribute a.
  ScreenWriter(TermCodes codes, const std::array<std::string, 256>& glyphs,
               const std::array<Look, 256>& looks);

  // Where the page sits on the terminal and how wide the terminal is.
  void Place(int rowOffset, int colOffset, int terminalCols);
  // The terminal's cursor and colours are unknown from now on (start, resize, resume, or
  // anything else that wrote to it).
  void Forget();

  // Appends what makes the terminal show `wanted` where it shows `shown` (every cell when
  // `all`).
  void Cells(std::string& out, const PageCells& shown, const PageCells& wanted, bool all);
  // Appends the shortest move of the cursor to page cell (row, col), both from 0.
  void MoveTo(std::string& out, int row, int col);
  // Appends the terminal's clear with its default colours; the cursor is then at the top left.
  void Clear(std::string& out);
  // Appends plain text at terminal position (row, col), from 0, in `look`.
  void Text(std::string& out, int row, int col, std::string_view text, const Look& look);

 private:
  struct Position {
    int row = -1;  // terminal row and column; -1: unknown
    int col = -1;
  };
  struct State {
    Position at;
    std::optional<Look> look;
  };

  std::string Move(const Position& from, int row, int col) const;
  std::string RowMove(int fromCol, int toCol) const;
  std::string ColumnMove(int fromRow, int toRow) const;
  void SetLook(std::string& out, State& state, const Look& look) const;
  void Span(std::string& out, State& state, const PageCells& page, int row, int from, int to) const;
  void Advance(State& state, int cells) const;

  TermCodes codes_;
  const std::array<std::string, 256>& glyphs_;
  const std::array<Look, 256>& looks_;
  int rowOffset_ = 0;
  int colOffset_ = 0;
  int terminalCols_ = kScreenCols;
  State state_;
};

// Parameters of SGR sequences ("\x1b[...m") run together into one where several follow one
// another: "\x1b[37m\x1b[44m" becomes "\x1b[37;44m". Other sequences pass unchanged.
std::string JoinSgr(std::string_view sequences);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The text terminal as the rest of the program sees it: a page of 80x25 cp437 cells with DOS
// colour attributes goes out, key codes come in.
#include <array>
#include <cstdint>

namespace gv {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// One screen cell: a cp437 character and a DOS text attribute
// (bits 0-3 foreground, bits 4-6 background, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using PageCells = std::array<Cell, kScreenRows * kScreenCols>;

inline constexpr std::uint8_t MakeAttr(int fg, int bg, bool blink) {
  return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | (blink ? 0x80 : 0));
}

enum class CursorLook { Hidden, Thin, Block };

struct CursorState {
  int row = 1;  // 1-based
  int col = 1;
  CursorLook look = CursorLook::Hidden;
  bool operator==(const CursorState&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Makes the terminal show these cells and this cursor.
  virtual void Present(const PageCells& cells, const CursorState& cursor) = 0;
  // Returns the next key code (character code, or extended scan code * 256); 0 when no key
  // arrives within timeoutMs. A negative timeout waits for a key.
  virtual int ReadKey(int timeoutMs) = 0;
  // The terminal bell (stands in for the two tunes).
  virtual void Beep() = 0;
};

}  // namespace gv

// SPDX-License-Identifier: MIT
// gv_keyprobe LOGFILE: a fixture for the terminal tests. Runs the real terminal, writes every key
// code it reads to LOGFILE ("key N", one a line, after a first line "ready pid=P colours=C") and
// shows the last one on screen. A backquote and a letter are commands: `p draws the test
// pattern, `t `b `h make the cursor thin, block or hidden, `x crashes (abort), `q quits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/curses_terminal.h"

namespace {

using gv::Cell;
using gv::CursorLook;
using gv::CursorState;
using gv::kScreenCols;
using gv::MakeAttr;
using gv::PageCells;

void Put(PageCells& page, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  page[(row - 1) * kScreenCols + (col - 1)] = Cell{ch, attr};
}

void PutText(PageCells& page, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) <= kScreenCols; ++i)
    Put(page, row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

// Rows 3-10: all 256 glyphs, 32 a row, grey on black. Rows 12-19: background 0-7, each with the
// sixteen foregrounds as the letters a-p. Row 21: blinking yellow on blue.
void DrawPattern(PageCells& page) {
  PutText(page, 1, 1, "KEYPROBE PATTERN", MakeAttr(15, 1, false));
  for (int b = 0; b < 256; ++b)
    Put(page, 3 + b / 32, 1 + b % 32, static_cast<std::uint8_t>(b), MakeAttr(7, 0, false));
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg)
      Put(page, 12 + bg, 1 + fg, static_cast<std::uint8_t>('a' + fg), MakeAttr(fg, bg, false));
  PutText(page, 21, 1, "BLINK", MakeAttr(14, 1, true));
}

void ShowStatus(PageCells& page, const std::string& text) {
  PutText(page, 25, 1, text + std::string(40, ' '), MakeAttr(7, 0, false));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gv_keyprobe LOGFILE\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  gv::CursesTerminal terminal;
  std::fprintf(log, "ready pid=%d colours=%d\n", static_cast<int>(getpid()),
               terminal.ColourCount());
  std::fflush(log);

  PageCells page;
  page.fill(Cell{' ', MakeAttr(7, 0, false)});
  PutText(page, 1, 1, "KEYPROBE READY", MakeAttr(15, 1, false));
  CursorState cursor{24, 10, CursorLook::Hidden};
  bool command = false;
  int count = 0;
  for (;;) {
    terminal.Present(page, cursor);
    const int key = terminal.ReadKey(-1);
    std::fprintf(log, "key %d\n", key);
    std::fflush(log);
    ShowStatus(page, "keys " + std::to_string(++count) + " last " + std::to_string(key));
    if (command) {
      command = false;
      switch (key) {
        case 'p': DrawPattern(page); break;
        case 't': cursor.look = CursorLook::Thin; break;
        case 'b': cursor.look = CursorLook::Block; break;
        case 'h': cursor.look = CursorLook::Hidden; break;
        case 'x': std::abort();
        case 'q': return 0;
        default: break;
      }
    } else {
      command = key == '`';
    }
  }
}

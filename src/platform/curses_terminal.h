// SPDX-License-Identifier: MIT
#pragma once
// The real terminal through the curses library (ncursesw). It shows every cp437 byte as its
// Unicode glyph, draws 16 foreground and 8 background colours and blink, sends only the cells
// that changed since the last page, shapes the cursor, decodes keys into the system's codes,
// centres the page on a larger terminal, and restores the terminal on every way out (see
// TerminalGuard). While the terminal is smaller than 80x25 the program shows how to enlarge it
// (and at the start asks the terminal to grow, the xterm window-size request) and ReadKey waits
// until it is large enough again, whatever its time-out: the program cannot be seen meanwhile.
// Esc, q or Ctrl+C on that notice end the program (ProgramExit, status 2). Ctrl+Z suspends the
// program in a shell with job control; `fg` draws the page again whole.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/terminal.h"

namespace gv {

class CursesTerminal : public Terminal {
 public:
  // The program's own terminal: standard output and input, of the type $TERM names.
  CursesTerminal();
  // A terminal on the given streams, of the given type (for example a pseudo-terminal in tests
  // and benchmarks); an empty type means $TERM. Throws std::runtime_error when the curses
  // library cannot drive that terminal.
  CursesTerminal(std::FILE* out, std::FILE* in, const std::string& termType);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const PageCells& cells, const CursorState& cursor) override;
  int ReadKey(int timeoutMs) override;
  void Beep() override;

  // Colours the terminal is drawn with: 16, or 8 (bright foregrounds then show as bold), or 0
  // (no colour: bright is bold, a coloured background is reverse video).
  int ColourCount() const;
  // The terminal is smaller than 80x25 and shows the request to enlarge it.
  bool TooSmall() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gv

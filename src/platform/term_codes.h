// SPDX-License-Identifier: MIT
#pragma once
// The control sequences of the terminal in use, taken from its terminfo description: cursor
// moves, colours, erasing and repeating. Each Param call fills in a parameterised sequence; a
// sequence the terminal lacks is empty.
#include <string>

namespace gv {

struct TermCodes {
  // Cursor: absolute, within the row or column, relative by n, relative by one, return.
  std::string cup, hpa, vpa, cuf, cub, cud, cuu, cuf1, cub1, cud1, cuu1, cr;
  // Rendition: all off, colours (0-15 foreground, 0-7 background), blink, bold, reverse.
  std::string sgr0, setaf, setab, blink, bold, rev;
  // The preceding character n times more; n blanks without moving; blanks to the end of line.
  std::string rep, ech, el;
  std::string civis, cnorm, cvvis, clear;
  bool backColourErase = false;  // erasing fills with the current background colour
  bool newlineGlitch = false;    // after the last column the cursor waits for the next character

  // The terminal set up by the curses library. `plainLineFeed` tells whether a line feed only
  // moves down (the tty does not turn it into a return and a line feed).
  static TermCodes FromTerminfo(bool plainLineFeed);

  // `capability` with its parameters filled in (cup takes row and column, from 0).
  static std::string Param(const std::string& capability, int a, int b = 0);
};

}  // namespace gv

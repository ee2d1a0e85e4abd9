// SPDX-License-Identifier: MIT
#include "ui/fatal_programming.h"

#include <string>

#include "ui/keyboard.h"
#include "ui/numtext.h"

namespace gv {
namespace {

constexpr int kPrintZone = 14;

// Prints blanks up to the start of the next print zone, or goes to the next row past the last.
void NextPrintZone(Screen& screen) {
  const int col = ((screen.CursorCol() - 1) / kPrintZone + 1) * kPrintZone + 1;
  if (col > kScreenCols)
    screen.PrintLine("");
  else
    screen.Print(std::string(static_cast<std::size_t>(col - screen.CursorCol()), ' '));
}

}  // namespace

void ShowProgrammingError(Ui& ui, const ProgrammingError& error) {
  Screen& screen = ui.screen;
  screen.SetPages(0, 0);
  if (!error.waitForKey) {
    screen.PrintLine(error.what());
    screen.Flush();
    return;
  }
  screen.Print(error.what());
  NextPrintZone(screen);
  screen.Print(PrintNumber(error.top));
  NextPrintZone(screen);
  screen.PrintLine(PrintNumber(error.left));
  WaitKey(screen);
}

}  // namespace gv

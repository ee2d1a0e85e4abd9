// SPDX-License-Identifier: MIT
#include "ui/fatal_programming.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Provokes real errors by opening impossible windows and passes them to ShowProgrammingError, then
// reads the message from the terminal's last page. Where the message lands is set beforehand with
// Locate. One error is shown without waiting, the other waits for a key.
class FatalProgrammingTest : public ::testing::Test {
 protected:
  FatalProgrammingTest() { ResetWindowStyles(ui); }

  ProgrammingError ErrorOfWindow(int top, int left, int lineCount) {
    // Works on a copy, so the shared info style keeps its position.
    WindowSpec s = ui.styles.info;
    s.top = static_cast<std::int16_t>(top);
    s.left = static_cast<std::int16_t>(left);
    std::vector<std::string> lines(static_cast<std::size_t>(lineCount), "abc");
    try {
      Windows(ui, s, lines);
    } catch (const ProgrammingError& e) {
      return e;
    }
    // Thrown outside the try block, so an unexpected success fails the calling test.
    throw std::logic_error("the window opened");
  }

  ScriptedTerminal term;
  Ui ui{term};
};

TEST_F(FatalProgrammingTest, TheMessageAppearsOnTheBasePageWithoutWaiting) {
  std::vector<std::string> lines{"open"};
  Windows(ui, ui.styles.info, lines);
  ui.screen.Locate(10, 1);
  // Zero lines is what makes Windows refuse this one; the position itself fits the screen.
  const ProgrammingError error = ErrorOfWindow(5, 5, 0);
  ShowProgrammingError(ui, error);  // no key queued: a wait would throw
  EXPECT_EQ(WindowDepth(ui), 0);
  EXPECT_EQ(ui.screen.WritePage(), 0);
  EXPECT_EQ(term.RowText(10).substr(0, 51), "Error: Windows - text array dimensioned incorrectly");
}

TEST_F(FatalProgrammingTest, OffScreenShowsTheAskedPositionInPrintZonesAndWaits) {
  // Dots reveal which cells the message overwrites. Text, gaps and numbers take 45 + 11 + 4 + 10 +
  // 3 = 73 columns, so seven dots survive.
  ui.screen.PrintAt(4, 1, std::string(80, '.'));
  ui.screen.Locate(4, 1);
  const ProgrammingError error = ErrorOfWindow(24, 5, 2);
  term.PushKey('x');
  ShowProgrammingError(ui, error);
  EXPECT_EQ(term.PendingKeys(), 0u);
  // The 45-character text, then zones at columns 57 and 71, reached by printing blanks.
  EXPECT_EQ(term.RowText(4), "Error: Windows - part of window is off screen" +
                                 std::string(11, ' ') + " 24 " + std::string(10, ' ') + " 5 " +
                                 std::string(7, '.'));
}

}  // namespace
}  // namespace gv

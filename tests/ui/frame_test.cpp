// SPDX-License-Identifier: MIT
#include "ui/frame.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Checks that ClearScreen brings the screen back to its base page, frame, cursor and colours after
// windows were opened, and that DrawBox draws in whatever colours are current. The constructor
// runs ResetWindowStyles first, and the windows opened here take their look from ui.styles.
// Results are read straight from ui.screen, with rows and columns counted from 1.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { ResetWindowStyles(ui); }
  ScriptedTerminal term;
  Ui ui{term};
};

TEST_F(FrameTest, ClearScreenDrawsTheFrameOnTheBasePage) {
  // Two windows are opened first, so that depth 0 and page 0 below are the work of ClearScreen and
  // not just the starting state.
  std::vector<std::string> lines{"a window"};
  Windows(ui, ui.styles.alert, lines);
  Windows(ui, ui.styles.alert, lines);
  ui.errorContextName = "News Letter";
  ClearScreen(ui, "  Gridvane Test League ", "Sunday, September 8, 1996");

  Screen& s = ui.screen;
  EXPECT_EQ(WindowDepth(ui), 0);
  EXPECT_EQ(s.WritePage(), 0);
  // A failure on the screen is named by the command that cleared it: the toolkit names none.
  EXPECT_EQ(ui.errorContextName, "News Letter");
  for (int row = 3; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(s.CharAt(row, col), 176) << row << "," << col;
      ASSERT_EQ(s.AttrAt(row, col), 0x70) << row << "," << col;
    }
  // Banner trimmed and centred: 20 characters, 30 blanks on each side.
  EXPECT_EQ(s.ShownRowText(1),
            std::string(30, ' ') + "Gridvane Test League" + std::string(30, ' '));
  // Date + 32 blanks + "F1=Help" is 64 characters once its trailing blank is trimmed.
  EXPECT_EQ(s.ShownRowText(2), std::string(8, ' ') + "Sunday, September 8, 1996" +
                                   std::string(32, ' ') + "F1=Help" + std::string(8, ' '));
  for (int col = 1; col <= 80; ++col) {
    // Foreground 15 on background 1, the same pair that is left as the current colours.
    EXPECT_EQ(s.AttrAt(1, col), 0x1F) << col;
    EXPECT_EQ(s.AttrAt(2, col), 0x1F) << col;
  }
  EXPECT_EQ(s.CursorRow(), 3);
  EXPECT_EQ(s.CursorCol(), 1);
  EXPECT_EQ(s.Fg(), 15);
  EXPECT_EQ(s.Bg(), 1);
}

TEST_F(FrameTest, DrawBoxUsesDoubleLinesAndTheCurrentColours) {
  Screen& s = ui.screen;
  // The cursor is made visible first, so that finding it hidden at the end shows DrawBox hid it.
  s.ShowCursor(6, 7);
  s.SetColor(14, 4);
  DrawBox(s, 2, 3, 5, 8);
  const auto row = [&](int r) {
    std::string out;
    for (int c = 3; c <= 8; ++c) out.push_back(static_cast<char>(s.CharAt(r, c)));
    return out;
  };
  EXPECT_EQ(row(2), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(row(3), "\xBA    \xBA");
  EXPECT_EQ(row(4), "\xBA    \xBA");
  EXPECT_EQ(row(5), "\xC8\xCD\xCD\xCD\xCD\xBC");
  // A cell inside the box: background 4 is the high digit and foreground 14 the low one, giving
  // 0x4E.
  EXPECT_EQ(s.AttrAt(4, 5), 0x4E);
  EXPECT_EQ(s.CharAt(3, 9), ' ');
  EXPECT_EQ(s.cursorLook(), CursorLook::Hidden);
}

}  // namespace
}  // namespace gv

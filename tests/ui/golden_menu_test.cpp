// SPDX-License-Identifier: MIT
// A menu window with shadow, title and caption over the screen frame, every cell checked.
#include <gtest/gtest.h>

#include <filesystem>

#include "golden_screen.h"
#include "support/scripted_terminal.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Opens a menu over the frame, picks its second line with scripted keys and compares the last page
// shown with a stored golden file. On a mismatch the actual page is saved in the build directory
// and the differing lines are reported one by one.
TEST(GoldenScreen, MenuWithShadowTitleAndCaptionOverTheFrame) {
  ScriptedTerminal term;
  Ui ui(term);
  ResetWindowStyles(ui);
  ClearScreen(ui, "Gridvane Demo League", "Sunday, September 8, 1996");
  WindowSpec& menu = ui.styles.menu;
  menu.top = 6;
  menu.left = 30;
  menu.shadow = 1;
  std::vector<std::string> lines{"View Roster", "Trade Players", "Free Agents"};
  term.PushKeys({key::kDown, key::kEnter});
  Windows(ui, menu, lines, " Options ", " Esc=Back ");
  ASSERT_EQ(menu.result, 2);

  const std::string golden = std::string(GV_SOURCE_DIR) + "/tests/ui/golden/menu_over_frame.txt";
  const auto expected = ReadGoldenFile(golden);
  const auto actual = GoldenLines(term.LastPage());
  if (actual != expected) {
    const std::string out = std::string(GV_BINARY_DIR) + "/menu_over_frame.actual.txt";
    WriteGoldenFile(out, actual);
    ADD_FAILURE() << "screen differs from " << golden << "; actual written to " << out;
  }
  // A golden file that cannot be opened reads as no lines and stops here, before the loop indexes
  // expected.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace gv

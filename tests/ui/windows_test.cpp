// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv {
namespace {

// Runs Windows, CloseWindow and CloseAllWindows on one Ui backed by a scripted terminal, and
// compares the drawn cells, results, cursor and errors with fixed values. A window's style goes in
// as a spec, and its result and used-up shadow request come back in that same spec. Prompts and
// menus read their keys inside the call, so keys have to be queued beforehand. Windows stay open
// when the call returns, so tests that loop over cases close them or reset the pages before the
// next case.
constexpr char kBarLeft = static_cast<char>(175), kBarRight = static_cast<char>(174);

class WindowsTest : public ::testing::Test {
 protected:
  // Adjacent cells get different letters, so a picture shifted by one cell would not compare
  // equal. The colour 0x70 also differs from the 0x07 that a shadow leaves.
  WindowsTest() {
    ResetWindowStyles(ui);
    // A base screen of letters, so that covered and dimmed cells are easy to tell apart.
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col)
        ui.screen.PutCell(row, col, static_cast<std::uint8_t>('a' + (row + col) % 26), 0x70);
  }

  // Rows and columns count from 1. Only characters are compared here; colours need AttrAt or
  // CellAt.
  std::string RowAt(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c)
      out.push_back(static_cast<char>(ui.screen.CharAt(row, c)));
    return out;
  }

  // Runs a three-entry menu on the given keys and returns its outcome.
  int RunMenu(std::initializer_list<int> keys) {
    // The menu takes its keys while Windows runs, so they must be queued first, and the list has
    // to finish with a key that ends the menu.
    term.PushKeys(keys);
    // Built afresh for each run, because a menu pads the caller's strings in place and a reused
    // list would grow wider each time.
    std::vector<std::string> lines{"One", "Two", "Three"};
    ui.styles.menu.top = 4;
    ui.styles.menu.left = 10;
    Windows(ui, ui.styles.menu, lines);
    return ui.styles.menu.result;
  }

  // Declared before ui, which is constructed from it; members are initialised in this order and
  // destroyed in reverse.
  ScriptedTerminal term;
  Ui ui{term};
};

TEST_F(WindowsTest, ResetGivesTheFourStylesTheirLooksAndKeepsPositionAndShadow) {
  // Wipes what the fixture's own reset put there, so the looks checked below must come from the
  // second reset.
  ui.styles.menu = WindowSpec{};
  ui.styles.menu.top = 9;
  ui.styles.menu.left = 12;
  ui.styles.menu.shadow = 1;
  ResetWindowStyles(ui);
  struct Case {
    const WindowSpec& s;
    // Action 0 draws and returns, 1 waits for one key, 2 runs a menu. In each colour pair the
    // foreground comes first.
    std::array<int, 12> fields;  // action, edge, then the five colour pairs
  } cases[] = {
      {ui.styles.alert, {0, 3, 14, 4, 15, 4, 0, 0, 14, 4, 14, 4}},
      {ui.styles.prompt, {1, 2, 0, 2, 15, 2, 0, 0, 15, 2, 15, 2}},
      {ui.styles.menu, {2, 2, 15, 1, 7, 1, 15, 0, 14, 7, 14, 7}},
      {ui.styles.info, {0, 3, 15, 3, 15, 3, 0, 0, 15, 3, 15, 3}},
  };
  for (const auto& c : cases) {
    const WindowSpec& s = c.s;
    EXPECT_EQ((std::array<int, 12>{s.action, s.edge, s.edgeFg, s.edgeBg, s.textFg, s.textBg,
                                   s.barFg, s.barBg, s.titleFg, s.titleBg, s.footFg, s.footBg}),
              c.fields);
  }
  EXPECT_EQ(ui.styles.menu.top, 9);
  EXPECT_EQ(ui.styles.menu.left, 12);
  EXPECT_EQ(ui.styles.menu.shadow, 1);
}

TEST_F(WindowsTest, AWindowIsFourColumnsWiderThanItsLongestLineAndDrawnOnANewPage) {
  std::vector<std::string> lines{"0123456789", "ab"};
  WindowSpec& s = ui.styles.alert;
  s.top = 5;
  s.left = 20;
  // A copy, not a reference, so it still holds the old cells after the window is drawn.
  const PageCells base = ui.screen.Page(0);
  Windows(ui, s, lines);

  EXPECT_EQ(WindowDepth(ui), 1);
  EXPECT_EQ(ui.screen.WritePage(), 1);
  EXPECT_EQ(ui.screen.Page(0), base);
  EXPECT_EQ(s.result, 0);
  // The longest line has 10 characters, so the window is 14 wide, columns 20 to 33: two corners
  // and 12 edge cells.
  const std::string top = "\xD5" + std::string(12, '\xCD') + "\xB8";
  EXPECT_EQ(RowAt(5, 20, 14), top);
  EXPECT_EQ(RowAt(6, 20, 14), "\xB3 0123456789 \xB3");
  EXPECT_EQ(RowAt(7, 20, 14), "\xB3 ab         \xB3");
  EXPECT_EQ(RowAt(8, 20, 14), "\xD4" + std::string(12, '\xCD') + "\xBE");
  // Page cells are stored row by row from 0, so row 5, column 34 is index 4 * 80 + 33 = 353.
  // CellAt reads the new page, which must therefore carry a copy of what lay beneath.
  EXPECT_EQ(ui.screen.CellAt(5, 34), ui.screen.Page(0)[4 * 80 + 33]);  // column 34 untouched
  EXPECT_EQ(ui.screen.CellAt(9, 20), ui.screen.Page(0)[8 * 80 + 19]);  // row 9 untouched
  // An attribute is background * 16 + foreground: 4 and 14 give 0x4E.
  EXPECT_EQ(ui.screen.AttrAt(5, 33), 0x4E);                            // frame yellow on red
  EXPECT_EQ(ui.screen.AttrAt(6, 20), 0x4E);
  EXPECT_EQ(ui.screen.AttrAt(6, 21), 0x4F);  // text white on red, blanks included
  EXPECT_EQ(ui.screen.AttrAt(7, 32), 0x4F);
}

TEST_F(WindowsTest, EveryEdgeStyleHasItsCorners) {
  struct Case {
    int edge;
    std::string corners;  // top-left, top-right, bottom-left, bottom-right, vertical, horizontal
  } cases[] = {
      {0, "      "},
      {1, "\xDA\xBF\xC0\xD9\xB3\xC4"},
      {2, "\xC9\xBB\xC8\xBC\xBA\xCD"},
      {3, "\xD5\xB8\xD4\xBE\xB3\xCD"},
      {4, "\xCB\xCB\xC8\xBC\xBA\xCD"},
  };
  for (const auto& c : cases) {
    // A copy, so the edge and position set here do not reach the shared style.
    WindowSpec s = ui.styles.info;
    s.edge = static_cast<std::int16_t>(c.edge);
    s.top = 3;
    s.left = 3;
    std::vector<std::string> lines{"x"};
    Windows(ui, s, lines);  // rows 3 to 5, columns 3 to 7
    const Screen& sc = ui.screen;
    const std::string got{static_cast<char>(sc.CharAt(3, 3)), static_cast<char>(sc.CharAt(3, 7)),
                          static_cast<char>(sc.CharAt(5, 3)), static_cast<char>(sc.CharAt(5, 7)),
                          static_cast<char>(sc.CharAt(4, 3)), static_cast<char>(sc.CharAt(3, 4))};
    EXPECT_EQ(got, c.corners) << "edge " << c.edge;
    CloseWindow(ui);
  }
}

TEST_F(WindowsTest, TitleAndCaptionAreCentredOnTheEdges) {
  WindowSpec& s = ui.styles.alert;
  s.top = 3;
  s.left = 10;
  std::vector<std::string> lines{std::string(16, 'x')};  // columns 10 to 29
  Windows(ui, s, lines, "ab", "xyz");
  // The literal is split because a hex escape takes in every hex digit that follows it, and a and
  // b are hex digits.
  EXPECT_EQ(RowAt(3, 18, 4),
            "\xCD"
            "ab\xCD");  // (10 - 2 + 29 + 1) \ 2 = 19
  EXPECT_EQ(ui.screen.AttrAt(3, 19), 0x4E);
  // The exact middle is 37 / 2 = 18.5; the half is dropped, so the caption starts at column 18.
  EXPECT_EQ(RowAt(5, 17, 5), "\xCDxyz\xCD");  // (10 - 3 + 29 + 1) \ 2 = 18
}

TEST_F(WindowsTest, TheShadowDimsTheCellsLeftAndBelowKeepingTheirCharacters) {
  WindowSpec& s = ui.styles.info;
  s.top = 5;
  s.left = 10;
  s.shadow = 1;
  std::vector<std::string> lines{"abc", "de"};  // rows 5 to 8, columns 10 to 16
  const PageCells base = ui.screen.Page(0);
  Windows(ui, s, lines);
  // The shadow is a request for one window only and is cleared once used.
  EXPECT_EQ(s.shadow, 0);
  const auto baseCell = [&](int row, int col) { return base[(row - 1) * 80 + (col - 1)]; };
  // The window covers rows 5 to 8 and columns 10 to 16. Its shadow is that rectangle moved one row
  // down and one column left, less the part the window hides.
  std::vector<std::pair<int, int>> shadowed;
  for (int row = 6; row <= 8; ++row) shadowed.push_back({row, 9});
  for (int col = 9; col <= 15; ++col) shadowed.push_back({9, col});
  for (auto [row, col] : shadowed) {
    EXPECT_EQ(ui.screen.CharAt(row, col), baseCell(row, col).ch) << row << "," << col;
    EXPECT_EQ(ui.screen.AttrAt(row, col), 0x07) << row << "," << col;
  }
  // These cells lie just past the ends of the shadow and must keep both character and colour.
  for (auto [row, col] : {std::pair{5, 9}, {9, 16}, {4, 9}, {9, 8}})
    EXPECT_EQ(ui.screen.CellAt(row, col), baseCell(row, col)) << row << "," << col;

  // Without a new request the next window has no shadow.
  std::vector<std::string> more{"abc", "de"};
  // The second window covers rows 12 to 15, so a shadow would have dimmed row 14, column 9.
  s.top = 12;
  Windows(ui, s, more);
  EXPECT_EQ(ui.screen.CellAt(14, 9), baseCell(14, 9));
}

TEST_F(WindowsTest, APromptWaitsForOneKeyAndPutsTheCursorBack) {
  ui.errorContextName = "Player Trades";
  ui.screen.Locate(20, 7);
  term.PushKey('y');
  std::vector<std::string> lines{"Continue?"};
  ui.styles.prompt.top = 10;
  ui.styles.prompt.left = 10;
  Windows(ui, ui.styles.prompt, lines);
  EXPECT_EQ(ui.styles.prompt.result, 'y');
  EXPECT_EQ(term.PendingKeys(), 0u);
  // Nothing here calls Flush, so finding the window on the terminal shows that Windows sent it out
  // itself. RowText counts from 0, so offset 9 is column 10.
  EXPECT_EQ(term.RowText(11).substr(9, 13), "\xBA Continue? \xBA");  // shown complete
  EXPECT_EQ(ui.screen.CursorRow(), 20);
  EXPECT_EQ(ui.screen.CursorCol(), 7);
  // A failure while the window waits is named by the command that opened it.
  EXPECT_EQ(ui.errorContextName, "Player Trades");
}

TEST_F(WindowsTest, MenuKeysMoveTheBarWithWrapAndEndTheMenu) {
  using namespace key;
  // Entries count from 1 and the bar starts on 1, so Up wraps to 3 and three Downs come back to 1.
  // Esc gives -1. With bar mode 1, Left and Right end the menu with -2 and -3.
  struct Case {
    int barMode;
    std::initializer_list<int> keys;
    int result;
  } cases[] = {
      {0, {kEnter}, 1},
      {0, {kUp, kEnter}, 3},
      {0, {kDown, kDown, kDown, kEnter}, 1},
      {0, {kDown, kEnter}, 2},
      {0, {kEsc}, -1},
      {0, {kLeft, kRight, 'x', kHome, kEnter}, 1},  // Left and Right do nothing
      {1, {kDown, kLeft}, -2},
      {1, {kRight}, -3},
  };
  for (const auto& c : cases) {
    ui.menuBarMode = c.barMode;
    EXPECT_EQ(RunMenu(c.keys), c.result);
    // No key may be left over, or the next case would read it first.
    EXPECT_EQ(term.PendingKeys(), 0u);
    // RunMenu leaves its window open, and only seven fit; the eighth case would throw without
    // this.
    CloseAllWindows(ui);
  }
}

TEST_F(WindowsTest, TheBarFramesTheEntryWithoutMovingItsText) {
  std::vector<std::string> lines{"One", "Two", "Three"};
  EXPECT_EQ(RunMenu({key::kDown, key::kEnter}), 2);
  // The menu window spans columns 10 to 22; entries start at column 12.
  EXPECT_EQ(RowAt(5, 10, 13), "\xBA   One     \xBA");
  // The marks replace the outer blanks of the padding, so the text stays at column 14. The right
  // mark follows this entry's own text, while the bar colour runs on to column 20, the width of
  // the longest entry.
  EXPECT_EQ(RowAt(6, 10, 13), std::string("\xBA ") + kBarLeft + " Two " + kBarRight + "   \xBA");
  EXPECT_EQ(ui.screen.AttrAt(5, 12), 0x17);  // repainted in text colours
  EXPECT_EQ(ui.screen.AttrAt(6, 11), 0x17);
  for (int col = 12; col <= 20; ++col) EXPECT_EQ(ui.screen.AttrAt(6, col), 0x0F) << col;
  EXPECT_EQ(ui.screen.AttrAt(6, 21), 0x17);
}

TEST_F(WindowsTest, AMenuGivesTheCallersLinesTwoBlanksOnEachSide) {
  term.PushKey(key::kEnter);
  std::vector<std::string> lines{"Solo"};
  ui.styles.menu.top = 2;
  ui.styles.menu.left = 2;
  Windows(ui, ui.styles.menu, lines);
  // The padding is written into the caller's own strings, but the bar marks appear only on the
  // screen.
  EXPECT_EQ(lines, std::vector<std::string>{"  Solo  "});
  EXPECT_EQ(ui.styles.menu.result, 1);
  EXPECT_EQ(RowAt(3, 4, 8), std::string(1, kBarLeft) + " Solo " + kBarRight);
}

TEST_F(WindowsTest, KeepSelectionChoosesTheStartAndFollowsTheBar) {
  // Entries count from 1 here too; 0 turns the feature off, as the last part of this test shows.
  ui.keepSelection = 3;
  EXPECT_EQ(RunMenu({key::kEnter}), 3);
  EXPECT_EQ(ui.keepSelection, 3);
  CloseAllWindows(ui);

  ui.keepSelection = 4;  // beyond the menu: starts on entry 1
  EXPECT_EQ(RunMenu({key::kEnter}), 1);
  EXPECT_EQ(ui.keepSelection, 1);
  CloseAllWindows(ui);

  // Written back after every key, the last one included.
  std::vector<int> seen;
  ui.showHelp = [&] { seen.push_back(ui.keepSelection); };
  ui.keepSelection = 2;
  // From 2, Down gives 3 (seen), Down wraps to 1 (seen), Up wraps to 3, and Esc leaves 3 stored
  // although the result is -1.
  EXPECT_EQ(RunMenu({key::kDown, key::kF1, key::kDown, key::kF1, key::kUp, key::kEsc}), -1);
  EXPECT_EQ(seen, (std::vector<int>{3, 1}));
  EXPECT_EQ(ui.keepSelection, 3);
  CloseAllWindows(ui);

  ui.keepSelection = 0;
  EXPECT_EQ(RunMenu({key::kDown, key::kEnter}), 2);
  EXPECT_EQ(ui.keepSelection, 0);
}

TEST_F(WindowsTest, F1SetsTheTopicFromTheMenuContextAndShowsHelp) {
  struct Case {
    int context, downs, topic;
  } cases[] = {
      {1, 1, 51},
      {2, 0, 52},
      {3, 2, 61},
      {4, 0, 67},
      {5, 0, 89},
      {6, 0, 73},
      {7, 0, 86},
      {8, 0, 95},
      {9, 1, 104},
      {12, 0, 138},
      {0, 1, 777},  // no menu context: the
                    // caller's topic stands
      {10, 0, 777},
  };
  int shown = 0;
  int topicAtHelp = 0;
  // The topic is read inside the callback because it must already be set when the viewer opens.
  ui.showHelp = [&] {
    ++shown;
    topicAtHelp = ui.helpTopic;
  };
  for (const auto& c : cases) {
    ui.menuContext = c.context;
    // A value that none of the menu contexts produces, so an untouched topic can be told from a
    // computed one.
    ui.helpTopic = 777;
    // These go into the queue ahead of the keys RunMenu adds, so the bar has moved before F1 is
    // read.
    for (int i = 0; i < c.downs; ++i) term.PushKey(key::kDown);
    EXPECT_EQ(RunMenu({key::kF1, key::kEnter}), c.downs + 1);  // the menu goes on after help
    EXPECT_EQ(topicAtHelp, c.topic) << "context " << c.context;
    EXPECT_EQ(ui.helpTopic, c.topic);
    CloseAllWindows(ui);
  }
  EXPECT_EQ(shown, 12);
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(WindowsTest, F1WithoutAHelpViewerSoundsTheErrorSignal) {
  ui.menuContext = 1;
  EXPECT_EQ(RunMenu({key::kF1, key::kEnter}), 1);
  // The topic is set even with no viewer to show it. Context 1 gives 50 on entry 1 and 51 on entry
  // 2.
  EXPECT_EQ(ui.helpTopic, 50);
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(WindowsTest, AltCShowsTheNoticeUntilAKeyThenTheMenuGoesOn) {
  // The Down is the key that closes the notice, so the bar stays on entry 1.
  EXPECT_EQ(RunMenu({key::kAltC, key::kDown, key::kEnter}), 1);
  EXPECT_EQ(WindowDepth(ui), 1);
  // The menu is on page 1 and the notice was on page 2. That page keeps its cells after the notice
  // closes, but RowAt no longer reaches them, hence the lambda below.
  const PageCells& notice = ui.screen.Page(2);
  const auto text = [&](int row, int col, int n) {
    std::string out;
    for (int c = col; c < col + n; ++c)
      out.push_back(static_cast<char>(notice[(row - 1) * 80 + c - 1].ch));
    return out;
  };
  EXPECT_EQ(text(16, 10, 1), "\xD5");  // an info window at row 16, column 10
  EXPECT_EQ(text(17, 10, 64).find("Gridvane"), 9u);
  EXPECT_EQ(text(16, 73, 1), "\xB8");  // two lines of 60 columns
  EXPECT_EQ(text(19, 10, 1), "\xD4");
  // Index 16 * 80 + 11 is row 17, column 12, the first text cell: white 15 on cyan 3.
  EXPECT_EQ(notice[16 * 80 + 11].attr, 0x3F);
}

TEST_F(WindowsTest, SevenWindowsFitAndAnEighthIsAProgrammingError) {
  std::vector<std::string> lines{"x"};
  // Each window takes a page of its own above base page 0, so seven windows use pages 1 to 7.
  for (int i = 1; i <= 7; ++i) {
    Windows(ui, ui.styles.info, lines);
    EXPECT_EQ(WindowDepth(ui), i);
  }
  try {
    Windows(ui, ui.styles.info, lines);
    FAIL() << "no error";
  } catch (const ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "Error: Windows - not enough video pages");
    EXPECT_FALSE(e.waitForKey);
  }
}

TEST_F(WindowsTest, MisuseEndsInTheEngineMessages) {
  // Position errors wait for a key and carry the window's top and left; the other two kinds do
  // neither check here. "abcd" makes a window 8 wide, so left 74 ends at column 81.
  struct Case {
    int top, left, edge, lineCount;
    std::string message;
    bool waits;
  } cases[] = {
      {1, 1, 2, 0, "Error: Windows - text array dimensioned incorrectly", false},
      {0, 5, 2, 1, "Error: Windows - part of window is off screen", true},
      {5, 0, 2, 1, "Error: Windows - part of window is off screen", true},
      {23, 5, 2, 2, "Error: Windows - part of window is off screen", true},  // bottom 26
      {5, 74, 2, 1, "Error: Windows - part of window is off screen", true},  // right 81
      {5, 5, 5, 1, "Error: Windows - Edge line type incorrect", false},
      {5, 5, -1, 1, "Error: Windows - Edge line type incorrect", false},
  };
  for (const auto& c : cases) {
    WindowSpec s = ui.styles.info;
    s.top = static_cast<std::int16_t>(c.top);
    s.left = static_cast<std::int16_t>(c.left);
    s.edge = static_cast<std::int16_t>(c.edge);
    std::vector<std::string> lines(static_cast<std::size_t>(c.lineCount), "abcd");
    try {
      Windows(ui, s, lines);
      ADD_FAILURE() << "no error for top " << c.top << " left " << c.left;
    } catch (const ProgrammingError& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.waitForKey, c.waits);
      if (c.waits) {
        EXPECT_EQ(e.top, c.top);
        EXPECT_EQ(e.left, c.left);
      }
    }
    // Puts drawing and display back on page 0, so no case depends on what the failed call left
    // selected.
    ui.screen.SetPages(0, 0);
  }
}

TEST_F(WindowsTest, AWindowMayTouchTheLastRowAndColumn) {
  std::vector<std::string> lines{"abcd"};  // 8 columns wide
  WindowSpec& s = ui.styles.info;
  s.top = 23;
  s.left = 73;
  Windows(ui, s, lines);
  // One line from row 23 ends at row 25, and 8 columns from 73 end at 80, so the bottom-right
  // corner lands on the last cell.
  EXPECT_EQ(ui.screen.CharAt(25, 80), 0xBE);
}

TEST_F(WindowsTest, ClosingGivesBackTheScreenExactlyAsItWas) {
  // Closing with nothing open is allowed: it returns 0 and changes nothing.
  EXPECT_EQ(CloseWindow(ui), 0);
  EXPECT_EQ(WindowDepth(ui), 0);
  ui.screen.Flush();
  const PageCells base = term.LastPage();

  std::vector<std::string> first{"first"}, second{"second window"};
  ui.styles.info.top = 3;
  ui.styles.info.left = 3;
  ui.styles.info.shadow = 1;
  Windows(ui, ui.styles.info, first);
  // This goes to the first window's page, so it must reappear when the second window closes and
  // vanish with the first.
  ui.screen.PrintAt(20, 20, "drawn over the window");
  ui.screen.Flush();
  const PageCells withFirst = term.LastPage();
  ui.styles.alert.top = 4;
  ui.styles.alert.left = 6;
  Windows(ui, ui.styles.alert, second);

  // The return value is the number of the window just closed, counted before the depth drops.
  EXPECT_EQ(CloseWindow(ui), 2);
  ui.screen.Flush();
  EXPECT_EQ(term.LastPage(), withFirst);
  EXPECT_EQ(ui.screen.WritePage(), 1);
  EXPECT_EQ(CloseWindow(ui), 1);
  ui.screen.Flush();
  EXPECT_EQ(term.LastPage(), base);

  Windows(ui, ui.styles.info, first);
  Windows(ui, ui.styles.alert, second);
  CloseAllWindows(ui);
  EXPECT_EQ(WindowDepth(ui), 0);
  EXPECT_EQ(ui.screen.WritePage(), 0);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/flush_point_terminal.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Runs the modal dialogs against a fake terminal whose keys are queued before the call, then
// checks the answer, the page last shown and the window state left behind. A flush point in the
// queue separates keys typed ahead from keys typed once the question is up. The terminal keeps the
// last page it was given, so a dialog's look can still be read after its windows have closed. Both
// fixtures start from freshly reset window styles.
constexpr int kRow = 8, kCol = 27;
constexpr std::uint8_t kDblTL = 201;

class VerifyTest : public ::testing::Test {
 protected:
  VerifyTest() { ResetWindowStyles(ui); }

  // Asks with the keys typed after the question appeared.
  int Ask(int answer, std::initializer_list<int> keys) {
    // The mark must go in before the keys: Verify drops what was queued ahead of it.
    term.PushFlushPoint();
    term.PushKeys(keys);
    return Verify(ui, kRow, kCol, "Correct?", "", answer);
  }

  test::FlushPointTerminal term;
  // Built from term, so term has to be declared first; members are constructed in declaration
  // order.
  Ui ui{term};
};

// Choice 1 is YES and 2 is NO, and a start of 0 acts as 1. With two choices each arrow wraps: Left
// from 1 gives 2, a second Left gives 1 again. In the last row Esc, 'n' and Down change nothing,
// so Enter still answers 1.
TEST_F(VerifyTest, LeftAndRightMoveBetweenYesAndNoAndWrap) {
  using namespace key;
  struct Case {
    int start;
    std::initializer_list<int> keys;
    int answer;
  } cases[] = {
      {0, {kEnter}, 1},
      {1, {kEnter}, 1},
      {2, {kEnter}, 2},
      {1, {kLeft, kEnter}, 2},
      {1, {kLeft, kLeft, kEnter}, 1},
      {1, {kRight, kEnter}, 2},
      {2, {kRight, kEnter}, 1},
      {2, {kLeft, kEnter}, 1},
      {1, {kEsc, 'n', kDown, kEnter}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.start, c.keys), c.answer) << "start " << c.start;
    // Nothing may be left over, or it would leak into the next case on the same terminal.
    EXPECT_EQ(term.PendingKeys(), 0u);
  }
}

TEST_F(VerifyTest, StartingOnNoFramesNo) {
  EXPECT_EQ(Ask(2, {key::kEnter}), 2);
  // The page shown while the key was awaited.
  EXPECT_EQ(term.CellAt(kRow + 3, kCol + 13).ch, kDblTL);
  EXPECT_EQ(term.CellAt(kRow + 3, kCol + 13).attr, MakeAttr(15, 2, false));
  EXPECT_EQ(term.RowText(kRow + 4).substr(kCol + 15, 2), "NO");
  // The box surrounds one choice at a time, so the corner of the YES box must be absent.
  EXPECT_NE(term.CellAt(kRow + 3, kCol + 4).ch, kDblTL);
}

TEST_F(VerifyTest, QuestionIsAGreenWindowWithShadow) {
  term.PushFlushPoint();
  term.PushKey(key::kEnter);
  Verify(ui, kRow, kCol, "Back Up Data Files?", "", 1);
  // RowText is indexed from 0 and CellAt from 1: index kCol + 1 is column kCol + 2, the cell
  // checked next.
  EXPECT_EQ(term.RowText(kRow + 1).substr(kCol + 1, 21), " Back Up Data Files? ");
  EXPECT_EQ(term.CellAt(kRow + 1, kCol + 2).attr, MakeAttr(0, 2, false));
  EXPECT_EQ(term.CellAt(kRow, kCol).attr, MakeAttr(0, 2, false));
  // The YES/NO line with the box around YES.
  EXPECT_EQ(term.RowText(kRow + 4).substr(kCol + 1, 21), "  \xBA  YES  \xBA   NO     ");
  EXPECT_EQ(term.CellAt(kRow + 3, kCol + 4).ch, kDblTL);
  // One column left of the window lies its shadow, grey on black.
  EXPECT_EQ(term.CellAt(kRow + 1, kCol - 1).attr, MakeAttr(7, 0, false));
}

TEST_F(VerifyTest, TypeAheadIsDiscarded) {
  // If these keys were kept, Left would move to NO and Enter would answer 2.
  term.PushKeys({key::kLeft, key::kEnter});
  EXPECT_EQ(Ask(1, {key::kEnter}), 1);
}

TEST_F(VerifyTest, ClosesEveryWindowAndRestoresTheStyles) {
  std::vector<std::string> lines{"the caller's window"};
  ui.styles.info.top = 3;
  ui.styles.info.left = 3;
  Windows(ui, ui.styles.info, lines);
  // Confirms that a caller's window is open, so the later depth of 0 proves that Verify closes
  // windows it did not open.
  ASSERT_EQ(WindowDepth(ui), 1);
  Ask(1, {key::kRight, key::kEnter});
  EXPECT_EQ(WindowDepth(ui), 0);
  EXPECT_EQ(ui.screen.WritePage(), 0);
  EXPECT_EQ(ui.styles.alert.edgeBg, 4);
  EXPECT_EQ(ui.styles.prompt.edgeFg, 0);
}

TEST_F(VerifyTest, HelpKeyShowsHelpThenAsksAgain) {
  std::vector<int> depths;
  ui.helpTopic = 77;
  // Packs depth and topic into one number: 2077 is two open windows with topic 77. Equal entries
  // for both F1 presses show that asking again does not stack up more windows.
  ui.showHelp = [&] { depths.push_back(WindowDepth(ui) * 1000 + ui.helpTopic); };
  EXPECT_EQ(Ask(2, {key::kF1, key::kF1, key::kEnter}), 2);
  EXPECT_EQ(depths, (std::vector<int>{2077, 2077}));
}

TEST_F(VerifyTest, TheBoxStaysWhiteOnGreenAfterHelpRestoredTheStyles) {
  ui.helpTopic = 77;
  // Changes the styles while the question is open; the box redrawn afterwards must keep its own
  // colours.
  ui.showHelp = [&] { ResetWindowStyles(ui); };
  EXPECT_EQ(Ask(1, {key::kF1, key::kEnter}), 1);
  EXPECT_EQ(term.CellAt(kRow + 3, kCol + 4).ch, kDblTL);
  EXPECT_EQ(term.CellAt(kRow + 3, kCol + 4).attr, MakeAttr(15, 2, false));
  EXPECT_EQ(term.CellAt(kRow + 4, kCol + 6).attr, MakeAttr(15, 2, false));
}

class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() { ResetWindowStyles(ui); }
  test::FlushPointTerminal term;
  Ui ui{term};
};

TEST_F(DialogsTest, InsertDiskPromptReturnsOnAnyKeyAndBeepsOnHelp) {
  ui.helpTopic = 12;
  // F1 only beeps here, so it takes the second key to end the prompt.
  term.PushKeys({key::kF1, 'x'});
  FileSystem files;
  InsertDiskPrompt(ui, files, "  C:\\LEAGUE MGMT.DAT not found", "C:");
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(ui.helpTopic, 0);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(term.CellAt(10, 20).ch, kDblTL);
  EXPECT_EQ(term.CellAt(10, 20).attr, MakeAttr(14, 4, false));
  // The two leading blanks of the message are dropped: the text starts in column 21, right after
  // the border.
  EXPECT_EQ(term.RowText(11).substr(20, 28), "C:\\LEAGUE MGMT.DAT not found");
  EXPECT_EQ(term.RowText(12).substr(20, 39), " Insert Correct Disk and Press Any Key ");
  EXPECT_EQ(term.RowText(13).substr(20, 39), "    or Press <ESC> to exit program     ");
}

TEST_F(DialogsTest, InsertDiskPromptEscMakesTheStartDriveCurrentAndEndsTheProgram) {
  FileSystem files("/");
  files.MapDrive('D', "/");
  // Leaves C: first, so that finding it current at the end shows a real change.
  files.SelectDrive("D");
  term.PushKey(key::kEsc);
  try {
    InsertDiskPrompt(ui, files, "TEAM1.DAT not found", "C:");
    // Reached only when the prompt returns normally; FAIL also leaves the test, so the drive check
    // runs only after a ProgramExit.
    FAIL() << "Esc did not end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(files.CurrentDrive(), "C:");
}

TEST_F(DialogsTest, ResumePrintoutPromptWaitsForAKeyAndCloses) {
  term.PushKey(' ');
  ResumePrintoutPrompt(ui);
  EXPECT_EQ(term.RowText(11).substr(11, 24), "Press Any Key When Ready");
  EXPECT_EQ(term.RowText(12).substr(11, 24), "To Resume Printout      ");
  EXPECT_EQ(term.CellAt(11, 12).attr, MakeAttr(15, 2, false));
  EXPECT_EQ(WindowDepth(ui), 0);
  EXPECT_EQ(term.PendingKeys(), 0u);
}

}  // namespace
}  // namespace gv

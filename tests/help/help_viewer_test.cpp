// SPDX-License-Identifier: MIT
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <map>

#include "store/help_record.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/field_editor.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Shows help texts through ShowHelp on a scripted terminal and checks the window's place, frame,
// colours and line breaks, and that the screen beneath comes back. Texts must write the help file
// before Show asks for a topic. After Show the terminal still holds the picture of the help
// window, while the session's own screen is already restored. The window's bottom edge stays on
// row 21 and its top moves up as lines are added, except for the topics with editing keys.
constexpr std::uint8_t kDblV = 186;

class HelpViewerTest : public ::testing::Test {
 protected:
  HelpViewerTest() {
    s.helpFilePath = dir.Dos() + "\\gvn.hlp";
    // Team names are filled from index 1, as a selected team of 0 means that there is none.
    s.teamCount = 3;
    for (int t = 1; t <= 3; ++t) s.teamNames[t] = "Team " + std::to_string(t);
    ResetWindowStyles(s.ui);
    // Ties the help to the user interface, so that F1 in the field editor can open it.
    InstallHelp(s);
  }

  void Texts(const std::map<int, std::string>& texts) {
    WriteHelpFile(s.files, s.helpFilePath, texts);
  }

  // Shows the help of `topic` and answers its window with a key.
  void Show(int topic) {
    s.ui.helpTopic = topic;
    // ShowHelp waits for a key before it returns, so the key must be queued first.
    term.PushKey('x');
    ShowHelp(s);
  }

  // The text lines of the help window that was shown, trailing blanks removed.
  std::vector<std::string> WindowLines(int top, int count, int width) const {
    // The parameter top is the row of the upper frame. Text starts on column 10, and one column
    // more than width is read, so that a line running past its width shows up.
    std::vector<std::string> lines;
    for (int row = top + 1; row <= top + count; ++row)
      lines.push_back(RTrim(term.RowText(row).substr(9, static_cast<std::size_t>(width) + 1)));
    return lines;
  }

  test::TempDir dir;
  ScriptedTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

TEST_F(HelpViewerTest, TopicZeroOnlyBeeps) {
  Texts({{1, "x"}});
  s.ui.helpTopic = 0;
  ShowHelp(s);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(term.presents(), 0);
  EXPECT_EQ(WindowDepth(s.ui), 0);
}

TEST_F(HelpViewerTest, FiftyCharactersMakeOneLineOfFiftyTwo) {
  const std::string text = "Fifty characters of help text fill one line here.!";
  ASSERT_EQ(text.size(), 50u);
  Texts({{40, text}});
  Show(40);
  // Window rows 19 to 21; the line has a blank on each side and the frame follows it.
  const std::string edge(1, static_cast<char>(kDblV));
  EXPECT_EQ(term.RowText(20).substr(7, 57), edge + "  " + text + "  " + edge + " ");
  EXPECT_EQ(term.CellAt(19, 8).ch, 201);
  EXPECT_EQ(term.CellAt(21, 63).ch, 188);
  EXPECT_EQ(term.CellAt(20, 10).attr, MakeAttr(15, 5, false));
  EXPECT_EQ(term.CellAt(19, 8).attr, MakeAttr(0, 5, false));
  // The window spans columns 8 to 63, 56 in all. A title of 15 leaves 41, so 20 come before it and
  // it starts on column 28.
  EXPECT_EQ(term.RowText(19).substr(27, 15), " Gridvane Help ");
  EXPECT_EQ(term.CellAt(19, 29).attr, MakeAttr(0, 5, false));
  EXPECT_EQ(term.RowText(21).substr(27, 15), " Press Any Key ");
  EXPECT_EQ(term.CellAt(22, 7).attr, MakeAttr(7, 0, false));  // shadow
}

TEST_F(HelpViewerTest, FiftyOneCharactersAreWrappedIntoLinesOfFifty) {
  // The text has 53 characters. The first line ends with "two" after 47, because "lines" would
  // take it past 50.
  const std::string text = "Fifty-one characters of help text wrap onto two lines";
  ASSERT_GT(text.size(), 50u);
  Texts({{40, text}});
  Show(40);
  EXPECT_EQ(WindowLines(18, 2, 50),
            (std::vector<std::string>{"Fifty-one characters of help text wrap onto two", "lines"}));
  EXPECT_EQ(term.CellAt(19, 61).ch, kDblV);  // lines of 50: the right frame on column 61
}

TEST_F(HelpViewerTest, HashStartsAnIndentedParagraph) {
  // The # itself is not shown. The three blanks of the indent count towards the 50: with them the
  // line has 44 characters, and "opened" would make it 51.
  Texts({{40, "Choose a team.#The roster file of the team you choose is opened for you."}});
  Show(40);
  EXPECT_EQ(
      WindowLines(17, 3, 50),
      (std::vector<std::string>{"Choose a team.", "   The roster file of the team you choose is",
                                "opened for you."}));
}

TEST_F(HelpViewerTest, ManagerTopicsNameTheSelectedTeamOrSayThereIsNone) {
  Texts({{54, "Shows the whole roster."}});
  // The sentence about the team is joined to the text before wrapping. Up to "team is" the line
  // has exactly 50 characters, so the name goes to the next one.
  s.selectedTeam = 3;
  Show(54);
  EXPECT_EQ(
      WindowLines(18, 2, 50),
      (std::vector<std::string>{"Shows the whole roster. Currently selected team is", "Team 3"}));
  s.selectedTeam = 0;
  Show(54);
  EXPECT_EQ(WindowLines(17, 3, 50),
            (std::vector<std::string>{"Shows the whole roster. There is no team currently",
                                      "selected. You must select a team before choosing",
                                      "this option"}));
}

// Topic 67 shows the text of 69 in place of its own; 101 and 102 are each followed by 118, and 116
// by 117.
TEST_F(HelpViewerTest, JoinedAndReplacedTopics) {
  Texts({{67, "not shown"},
         {69, "Edits the league."},
         {101, "A"},
         {102, "B"},
         {116, "C"},
         {117, "D"},
         {118, "E"}});
  const struct {
    int topic;
    std::string line;
  } cases[] = {
      {67, " Edits the league. "}, {101, " A        E "}, {102, " B        E "}, {116, " C D "}};
  for (const auto& c : cases) {
    Show(c.topic);
    EXPECT_EQ(term.RowText(20).substr(9, c.line.size()), c.line) << c.topic;
  }
}

// The text is cut after its first full stop and the keys go in between. Without a full stop the
// first part is empty and the whole text comes last.
TEST_F(HelpViewerTest, EditingTopicsShowTheEditingKeysBetweenTheTwoParts) {
  Texts({{2, "Type the team name. Up to 30 characters."}, {124, "No full stop in this one"}});
  std::vector<std::string> keys = EditingKeyLines();
  for (auto& line : keys) line = RTrim(line);
  const std::string heading = std::string(19, ' ') + "*** EDITING KEYS ***";

  Show(2);
  std::vector<std::string> expected{"Type the team name.", heading};
  expected.insert(expected.end(), keys.begin(), keys.end());
  expected.push_back(" Up to 30 characters.");
  EXPECT_EQ(WindowLines(7, 12, 59), expected);
  EXPECT_EQ(term.CellAt(20, 8).ch, 200);  // bottom edge on row 20
  EXPECT_EQ(term.RowText(7).substr(31, 15), " Gridvane Help ");

  Show(124);
  expected.front() = "";
  expected.back() = "No full stop in this one";
  EXPECT_EQ(WindowLines(7, 12, 59), expected);
}

TEST_F(HelpViewerTest, TheScreenIsExactlyAsBeforeAfterwards) {
  Texts({{40, "Some help."}});
  Screen& screen = s.ui.screen;
  // Letters that change with row and column make a shifted or partly restored screen show up.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      screen.PutCell(row, col, static_cast<std::uint8_t>('a' + (row * col) % 26), 0x1E);
  screen.SetColor(14, 1);
  screen.Locate(5, 12);
  screen.ShowCursor(6, 7);
  const PageCells before = screen.Page(0);

  Show(40);
  EXPECT_EQ(screen.ShownPage(), 0);
  EXPECT_EQ(screen.WritePage(), 0);
  EXPECT_TRUE(screen.Page(0) == before);
  EXPECT_EQ(screen.Fg(), 14);
  EXPECT_EQ(screen.Bg(), 1);
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorCol(), 12);
  EXPECT_EQ(screen.cursorLook(), CursorLook::Thin);
  // The prompt style must come out with its own colours, not the 0 on 5 of the help window's
  // frame.
  EXPECT_EQ(s.ui.styles.prompt.edgeBg, 2);
  EXPECT_EQ(s.ui.styles.prompt.titleFg, 15);
}

TEST_F(HelpViewerTest, FieldEditorHelpKeyShowsTheHelpAndTheEditGoesOn) {
  Texts({{3, "Type the owner."}});
  s.ui.helpTopic = 3;
  term.PushText("ab");
  term.PushKeys({key::kF1, ' '});
  term.PushText("c");
  term.PushKey(key::kEnter);
  std::string text;
  int direction = 0;
  // The help window took the blank; the field then took the c.
  EXPECT_EQ(EditField(s.ui, text, 5, 10, 8, direction), "abc");
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_EQ(WindowDepth(s.ui), 0);
  EXPECT_EQ(term.RowText(5).substr(9, 3), "abc");
}

}  // namespace
}  // namespace gv

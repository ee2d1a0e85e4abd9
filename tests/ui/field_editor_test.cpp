// SPDX-License-Identifier: MIT
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv {
namespace {

// Drives EditField with a scripted queue of keys and checks the text, direction, beeps, cells and
// cursors that come of it. Keys flattens codes and typed text into one list, and Edit queues that
// list before calling EditField, so a list has to close with a key that ends the edit. Two screens
// are then read: term keeps the last page it was given, the field as edited, and ui.screen keeps
// the cells as left at rest. Cases looped inside one test share both.
constexpr char kFill = static_cast<char>(176);
constexpr int kRow = 5, kCol = 10;

// Keys as a mix of key codes and typed text.
std::vector<int> Keys(std::initializer_list<std::variant<int, const char*>> parts) {
  std::vector<int> keys;
  for (const auto& part : parts) {
    // A text part adds one key per character, so {"abc", kEnter} becomes four keys, while a code
    // goes in as it is.
    if (const int* code = std::get_if<int>(&part)) {
      keys.push_back(*code);
    } else {
      for (const char* c = std::get<const char*>(part); *c != '\0'; ++c)
        keys.push_back(static_cast<unsigned char>(*c));
    }
  }
  return keys;
}

// Remembers the cursor of every page the terminal was given.
class CursorRecordingTerminal : public ScriptedTerminal {
 public:
  void Present(const PageCells& cells, const CursorState& cursor) override {
    ScriptedTerminal::Present(cells, cursor);
    cursors.push_back(cursor);
  }
  int ReadKey(int timeoutMs) override {
    // Taken before the key leaves the queue, so entry n shows what was on the screen while key n
    // was awaited, counting from 0.
    screensAtKeys.push_back(ScreenText());
    return ScriptedTerminal::ReadKey(timeoutMs);
  }
  std::vector<CursorState> cursors;
  std::vector<std::string> screensAtKeys;  // the screen whenever a key was waited for
};

class FieldEditorTest : public ::testing::Test {
 protected:
  struct Outcome {
    std::string result, text;
    int direction = 0;
  };

  // EditField changes this copy of the text; result is the value it returned, and text is what the
  // edited variable holds afterwards.
  Outcome Edit(std::string text, int width, const std::vector<int>& keys) {
    for (int k : keys) term.PushKey(k);
    Outcome out;
    out.result = EditField(ui, text, kRow, kCol, width, out.direction);
    out.text = text;
    return out;
  }

  std::string FieldChars(int width) const {
    std::string out;
    for (int c = kCol; c < kCol + width; ++c)
      out.push_back(static_cast<char>(ui.screen.CharAt(kRow, c)));
    return out;
  }

  // Declared ahead of ui because members are built in declaration order and ui is built from term.
  CursorRecordingTerminal term;
  Ui ui{term};
};

TEST_F(FieldEditorTest, KeySequencesGiveTheirTexts) {
  using namespace key;
  // The cursor may stand one place past the end of a full field, where typing beeps: the f of
  // "abcdef" in five places is refused and "abcde" stays. Typing and End can bring it there, Right
  // cannot, so three Rights on "abc" in three places and then X give "abX".
  struct Case {
    const char* what;
    std::string given;
    int width;
    // Ctrl+Q waits for a small y: after two Rights on "abcdef" it cuts the text to "ab", and Z
    // then lands in the third place for "abZ". With x typed in between, x replaces a, the waiting
    // ends and y replaces b, giving "xycdef".
    std::vector<int> keys;
    // The returned text has lost its trailing blanks, though blanks between characters stay.
    std::string result;
    int beeps;
  } cases[] = {
      {"typing into an empty field", "", 5, Keys({"abc", kEnter}), "abc", 0},
      {"the sixth character of five places beeps", "", 5, Keys({"abcdef", kEnter}), "abcde", 1},
      {"overwrite replaces from the first place", "abcde", 5, Keys({"XY", kEnter}), "XYcde", 0},
      {"insert on a full field pushes the last out", "abcde", 5, Keys({kInsert, "X", kEnter}),
       "Xabcd", 0},
      {"insert in the middle", "abc", 6, Keys({kRight, kInsert, "XY", kEnter}), "aXYbc", 0},
      {"Ctrl+Q then y deletes to the end, cursor unmoved", "abcdef", 10,
       Keys({kRight, kRight, kCtrlQ, "y", "Z", kEnter}), "abZ", 0},
      {"Ctrl+Q then Y is typed", "abcdef", 10, Keys({kRight, kRight, kCtrlQ, "Y", kEnter}),
       "abYdef", 0},
      {"a key between Ctrl+Q and y keeps the state", "abcdef", 10,
       Keys({kCtrlQ, kRight, "y", kEnter}), "a", 0},
      {"a typed character clears the state", "abcdef", 10, Keys({kCtrlQ, "x", "y", kEnter}),
       "xycdef", 0},
      {"End goes to the first empty place", "abc", 10, Keys({kEnd, "X", kEnter}), "abcX", 0},
      {"End on a full field goes past the last place", "abcde", 5, Keys({kEnd, "X", kEnter}),
       "abcde", 1},
      {"Backspace at the first place does nothing", "abc", 5, Keys({kBackspace, kEnter}), "abc", 0},
      {"Backspace removes the character before the cursor", "abc", 5,
       Keys({kRight, kRight, kBackspace, "X", kEnter}), "aX", 0},
      {"Delete on the last place empties it", "abcde", 5,
       Keys({kRight, kRight, kRight, kRight, kDelete, kEnter}), "abcd", 0},
      {"Delete pulls the rest left", "abcde", 5, Keys({kRight, kDelete, kEnter}), "acde", 0},
      {"Left stops at the first place", "abc", 5, Keys({kLeft, "X", kEnter}), "Xbc", 0},
      {"Right stops at the last place", "abc", 3, Keys({kRight, kRight, kRight, "X", kEnter}),
       "abX", 0},
      {"Home", "abc", 5, Keys({kRight, kRight, kHome, "X", kEnter}), "Xbc", 0},
      {"Ctrl+Right to the next word", "abc def ghi", 15, Keys({kCtrlRight, "X", kEnter}),
       "abc Xef ghi", 0},
      {"Ctrl+Right twice", "abc def ghi", 15, Keys({kCtrlRight, kCtrlRight, "X", kEnter}),
       "abc def Xhi", 0},
      {"Ctrl+Right stops on the last place", "abc def ghi", 11,
       Keys({kCtrlRight, kCtrlRight, kCtrlRight, "X", kEnter}), "abc def ghX", 0},
      {"Ctrl+Left from inside a word to the word before", "abc def ghi", 11,
       Keys({kCtrlRight, kCtrlRight, kRight, kCtrlLeft, "X", kEnter}), "abc Xef ghi", 0},
      {"Ctrl+Left from the second word to the first place", "abc def", 10,
       Keys({kCtrlRight, kCtrlLeft, "X", kEnter}), "Xbc def", 0},
      {"Ctrl+Y empties the field", "abc", 5, Keys({kRight, kCtrlY, "Z", kEnter}), "Z", 0},
      {"keys without a meaning beep", "abc", 5, Keys({0x3F00, kTab, kEnter}), "abc", 2},
      {"a text longer than the field is kept whole", "abcdefgh", 5, Keys({kEnter}), "abcdefgh", 0},
      {"blanks are ordinary characters", "", 6, Keys({"a  b", kEnter}), "a  b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The terminal's count runs on from case to case, so each case compares the difference.
    const int beepsBefore = term.beeps();
    const Outcome out = Edit(c.given, c.width, c.keys);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(term.beeps() - beepsBefore, c.beeps);
    EXPECT_EQ(out.direction, 1);
    // A key left in the queue would be read by the next case as its first one.
    EXPECT_EQ(term.PendingKeys(), 0u);
  }
}

TEST_F(FieldEditorTest, CallersTextIsPaddedWithBlanksToTheWidth) {
  const Outcome out = Edit("", 5, Keys({"abc", key::kEnter}));
  EXPECT_EQ(out.text, "abc  ");
}

TEST_F(FieldEditorTest, EndingKeysGiveTheirDirections) {
  EXPECT_EQ(Edit("a", 3, {key::kUp}).direction, -1);
  EXPECT_EQ(Edit("a", 3, {key::kDown}).direction, 1);
  EXPECT_EQ(Edit("a", 3, {key::kEnter}).direction, 1);
}

TEST_F(FieldEditorTest, EscRestoresTheStartingText) {
  // The keys overwrite, empty and retype the field before Esc. The starting text still comes back,
  // padded from four characters to the width of six, and the returned value is trimmed to "abc".
  const Outcome out = Edit("abc ", 6, Keys({"XY", key::kCtrlY, "Q", key::kEsc}));
  EXPECT_EQ(out.direction, -27);
  EXPECT_EQ(out.result, "abc");
  EXPECT_EQ(out.text, "abc   ");
}

TEST_F(FieldEditorTest, EditingShowsYellowOnBlueWithFillThenRestsGreyOnBlue) {
  Edit("ab", 4, Keys({key::kEnter}));
  for (int c = 0; c < 4; ++c) {
    // The same cells are checked twice: yellow on the page last presented, grey in ui.screen,
    // where the resting look is drawn without being presented.
    EXPECT_EQ(term.CellAt(kRow, kCol + c).attr, MakeAttr(14, 1, false));
    EXPECT_EQ(ui.screen.AttrAt(kRow, kCol + c), MakeAttr(7, 1, false));
  }
  // Columns count from 1 and string positions from 0, so column 10 is position 9.
  EXPECT_EQ(term.RowText(kRow).substr(kCol - 1, 4), std::string("ab") + kFill + kFill);
  EXPECT_EQ(FieldChars(4), std::string("ab") + kFill + kFill);
  EXPECT_EQ(ui.screen.CharAt(kRow, kCol + 4), ' ');
}

// A text longer than its field is shown whole; once an edit makes it shorter, the cells it
// covered past its end are blanked while editing and at rest, in the resting colours.
TEST_F(FieldEditorTest, CellsPastAShortenedLongTextAreCleared) {
  // Twelve columns are compared, the length of "8.999999E+09": "20" and three fills make the five
  // places, then seven blanks follow. In the insert case "1" goes in front and the cut to five
  // leaves "18.99", again with seven blanks.
  const std::string fill3(3, kFill);
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string shown;  // columns kCol to kCol + 11
  } cases[] = {
      {"Ctrl+Y, then typing", Keys({key::kCtrlY, "20", key::kEnter}), "20" + fill3 + "       "},
      {"insert mode typing cuts to the width", Keys({key::kInsert, "1", key::kEnter}),
       "18.99       "},
      {"left as it was", Keys({key::kEnter}), "8.999999E+09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.screen.PrintAt(kRow, kCol, "8.999999E+09");  // the resting look of an earlier edit
    Edit("8.999999E+09", 5, c.keys);
    std::string atRest, whileEditing;
    for (int col = kCol; col < kCol + 12; ++col) {
      atRest.push_back(static_cast<char>(ui.screen.CharAt(kRow, col)));
      whileEditing.push_back(static_cast<char>(term.CellAt(kRow, col).ch));
    }
    EXPECT_EQ(atRest, c.shown);
    EXPECT_EQ(whileEditing, c.shown);
    EXPECT_EQ(ui.screen.AttrAt(kRow, kCol + 11), MakeAttr(7, 1, false));
  }
}

TEST(ShowField, TheRestingLookOfAFieldThatHoldsAText) {
  ScriptedTerminal term;
  Ui ui{term};
  ShowField(ui.screen, "12  ", kRow, kCol, 4);
  std::string shown;
  for (int col = kCol; col < kCol + 4; ++col)
    shown.push_back(static_cast<char>(ui.screen.CharAt(kRow, col)));
  EXPECT_EQ(shown, std::string("12") + kFill + kFill);
  EXPECT_EQ(ui.screen.AttrAt(kRow, kCol), MakeAttr(7, 1, false));
}

TEST_F(FieldEditorTest, OverwriteAndInsertShowDifferentCursors) {
  Edit("", 5, Keys({"a", key::kInsert, "b", key::kInsert, key::kEnter}));
  ASSERT_GE(term.cursors.size(), 5u);
  // One page is expected before each of the five keys. The letters move the cursor one column,
  // while Insert keeps its place and only switches between block and thin.
  const CursorState expected[] = {
      {kRow, kCol, CursorLook::Block},     {kRow, kCol + 1, CursorLook::Block},
      {kRow, kCol + 1, CursorLook::Thin},  {kRow, kCol + 2, CursorLook::Thin},
      {kRow, kCol + 2, CursorLook::Block},
  };
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(term.cursors[k], expected[k]) << k;
}

TEST_F(FieldEditorTest, HelpKeyShowsHelpAndEditingGoesOn) {
  int shown = 0;
  ui.helpTopic = 3;
  ui.showHelp = [&] {
    ++shown;
    EXPECT_EQ(ui.helpTopic, 3);
  };
  const Outcome out = Edit("", 5, Keys({"a", key::kF1, "b", key::kEnter}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(out.result, "ab");
  EXPECT_EQ(term.beeps(), 0);
}

// A character the league files cannot hold (the euro sign) is not dropped unseen: the error
// signal, a window that says why until a key (which is not typed), and the edit goes on.
TEST_F(FieldEditorTest, ACharacterTheLeagueFilesCannotHoldBeepsAndSaysSo) {
  const Outcome out = Edit("", 10, Keys({"a", key::kNotInCodePage, "x", "b", key::kEnter}));
  EXPECT_EQ(out.result, "ab");
  EXPECT_EQ(term.beeps(), 1);
  ASSERT_GE(term.screensAtKeys.size(), 3u);
  // Entries 0 and 1 belong to a and the refused key, entry 2 to the window waiting for x, and
  // entry 3 to the wait for b, after x has closed the window.
  EXPECT_NE(term.screensAtKeys[2].find("League files cannot hold that character"),
            std::string::npos)
      << term.screensAtKeys[2];
  EXPECT_EQ(term.screensAtKeys[3].find("cannot hold"), std::string::npos) << "closed again";
  EXPECT_EQ(term.ScreenText().find("cannot hold"), std::string::npos);
}

TEST_F(FieldEditorTest, HelpKeyWithoutHelpBeeps) {
  // Nothing sets showHelp in this test, so F1 counts as a key without a meaning.
  Edit("", 5, Keys({key::kF1, key::kEnter}));
  EXPECT_EQ(term.beeps(), 1);
}

TEST(EditingKeyLines, NineLinesInTheirOrder) {
  const auto lines = EditingKeyLines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.front(), "   <ENTER>      finished - move to next data field");
  EXPECT_EQ(lines[6], "   <UP ARROW>   move to previous data field ");
  EXPECT_EQ(lines.back(), "   <INSERT>     toggle insert/overwrite mode");
}

}  // namespace
}  // namespace gv

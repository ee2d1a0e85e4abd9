// SPDX-License-Identifier: MIT
#include "calendar/date_entry.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv {
namespace {

// Checks the date entry box, and the date check and league date reset that use it, by feeding
// scripted keys and reading the screen back. When the script runs dry the terminal throws
// KeysExhausted, which many tests use on purpose to stop inside a waiting dialog and inspect it.
// The fixtures for CheckDate and ResetLeagueDate inherit the terminal and Ui of DateEntryTest.
// Reads through `term` see what was last sent to the terminal, while Row sees the page as drawn.
constexpr std::uint8_t kDarkShade = 178;
constexpr std::uint8_t kMarked = MakeAttr(14, 2, true);  // blinking yellow on green
constexpr std::uint8_t kTyped = MakeAttr(7, 1, false);   // light grey on blue
// The six digit places on row 13; columns 38 and 41 between them hold the slashes.
constexpr int kDigitCols[] = {36, 37, 39, 40, 42, 43};

class DateEntryTest : public ::testing::Test {
 protected:
  // The digit row as the terminal last showed it: the six places, slashes between.
  std::string ShownDigits() const {
    std::string out;
    for (int col = 36; col <= 43; ++col) out.push_back(static_cast<char>(term.CellAt(13, col).ch));
    return out;
  }
  // The row of the screen as drawn so far (also after the last key was read).
  std::string Row(int row) const {
    std::string out;
    for (int col = 1; col <= kScreenCols; ++col)
      out.push_back(static_cast<char>(ui.screen.CharAt(row, col)));
    return out;
  }
  // Runs DateEntry until the scripted keys run out, leaving the last shown page to inspect.
  void EnterUntilKeysRunOut() { EXPECT_THROW(DateEntry(ui, "08-15-1991"), KeysExhausted); }

  // Must be declared before `ui`, whose screen keeps a pointer to it.
  ScriptedTerminal term;
  Ui ui{term};
};

TEST_F(DateEntryTest, DrawsTheBoxWithSixDigitPlaces) {
  // No keys are scripted, so this stops at the first wait with the untouched box on show.
  EnterUntilKeysRunOut();
  EXPECT_EQ(ui.helpTopic, 128);
  // 201 and 188 are the double-line top left and bottom right corners in code page 437.
  EXPECT_EQ(term.CellAt(10, 10).ch, 201);
  EXPECT_EQ(term.CellAt(15, 70).ch, 188);
  const std::string row11 = term.RowText(11);
  // find counts from 0, so 27 is column 28. The 24 characters leave 35 of the 59 columns free: 17
  // on the left, 18 on the right.
  EXPECT_EQ(row11.find("Current Date: 08-15-1991"), 27u);  // centred in columns 11 to 69
  EXPECT_EQ(term.RowText(12).find("Input New Date Using Format MM/DD/YY"), 21u);
  const std::string shade(2, static_cast<char>(kDarkShade));
  EXPECT_EQ(ShownDigits(), shade + "/" + shade + "/" + shade);
  // Before the first key no place is marked: the row is in the colours the box was drawn in.
  for (int col : kDigitCols) EXPECT_EQ(term.CellAt(13, col).attr, term.CellAt(13, 38).attr) << col;
}

TEST(DateEntry, KeysGiveTheDateText) {
  // The expected text joins month, day and year with dashes. Empty places simply drop out, and a
  // year of fewer than two digits follows a fixed "19": 9 and 1 alone fill the month and give
  // "91--19".
  const struct {
    std::vector<int> keys;
    std::string text;
  } cases[] = {
      {{'0', '9', '0', '1', '9', '1', key::kEnter}, "09-01-1991"},
      {{'0', '9', '0', '1', '9', '1', '5', key::kEnter}, "09-01-1995"},  // 7th overwrites 6th
      // Two-digit years in the window: 87 to 99 in the 1900s, 00 to 86 in the 2000s.
      {{'0', '9', '1', '5', '2', '8', key::kEnter}, "09-15-2028"},
      {{'1', '2', '3', '1', '9', '9', key::kEnter}, "12-31-1999"},
      {{'0', '1', '0', '1', '0', '0', key::kEnter}, "01-01-2000"},
      {{'0', '1', '0', '1', '8', '6', key::kEnter}, "01-01-2086"},
      {{'0', '1', '0', '1', '8', '7', key::kEnter}, "01-01-1987"},
      {{'0', '1', '0', '1', '9', key::kEnter}, "01-01-199"},  // a short year stays short
      {{'9', '1', key::kEnter}, "91--19"},
      {{key::kEnter}, "--19"},
      {{'0', '9', key::kEsc}, ""},
      {{'1', key::kLeft, '2', key::kEnter}, "2--19"},
      {{key::kLeft, '3', key::kEnter}, "3--19"},  // no place before the first
      {{key::kRight, key::kRight, '5', key::kEnter}, "-5-19"},
      {{key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight,
        '4', key::kEnter},
       "--194"},                                          // no place after the sixth
      {{'a', key::kUp, '/', '7', key::kEnter}, "7--19"},  // other keys do nothing
  };
  for (const auto& c : cases) {
    // A fresh terminal and Ui for each case, so no key or setting carries over to the next.
    ScriptedTerminal term;
    Ui ui{term};
    for (int k : c.keys) term.PushKey(k);
    EXPECT_EQ(DateEntry(ui, "09-01-1991"), c.text) << c.text;
    // Nothing left over means that the entry read each key up to the closing Enter or Esc.
    EXPECT_EQ(term.PendingKeys(), 0u) << c.text;
  }
}

TEST_F(DateEntryTest, MarksTheCurrentPlaceAndShowsTypedDigits) {
  // Three digits move the mark to place 4, and Left takes it back to place 3, where the 3 stays
  // visible.
  term.PushKeys({'1', '2', '3', key::kLeft});
  EnterUntilKeysRunOut();
  EXPECT_EQ(ShownDigits(), std::string("12/3") + static_cast<char>(kDarkShade) + "/" +
                               std::string(2, static_cast<char>(kDarkShade)));
  EXPECT_EQ(term.CellAt(13, 39).attr, kMarked);  // place 3 after Left from place 4
  // Column 40 still shows the shade, but the mark has stood there, so it has the typed colours
  // too.
  for (int col : {36, 37, 40}) EXPECT_EQ(term.CellAt(13, col).attr, kTyped) << col;
  EXPECT_EQ(term.CellAt(13, 39).ch, '3');
}

TEST_F(DateEntryTest, SeventhDigitStaysOnTheSixthPlace) {
  // Six digits give 09/01/91; the seventh, a 9, replaces the last 1 and makes it 09/01/99.
  term.PushText("0901919");
  EnterUntilKeysRunOut();
  EXPECT_EQ(ShownDigits(), "09/01/99");
  EXPECT_EQ(term.CellAt(13, kDigitCols[5]).attr, kMarked);
  EXPECT_EQ(term.CellAt(13, kDigitCols[4]).attr, kTyped);
}

TEST_F(DateEntryTest, F1ShowsHelpForTheDateEntry) {
  int shownTopic = 0;
  // Copies the topic at the moment of the call, which proves that it is set before F1 is handled.
  ui.showHelp = [&] { shownTopic = ui.helpTopic; };
  // Esc after F1 shows that the entry goes on once help returns; the empty text comes from the
  // Esc.
  term.PushKeys({key::kF1, key::kEsc});
  EXPECT_EQ(DateEntry(ui, "09-01-1991"), "");
  EXPECT_EQ(shownTopic, 128);
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(DateEntryTest, F1WithoutHelpSoundsTheErrorSignal) {
  // showHelp is left empty here, so F1 can only beep; Esc then ends the entry.
  term.PushKeys({key::kF1, key::kEsc});
  DateEntry(ui, "09-01-1991");
  EXPECT_EQ(term.beeps(), 1);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class CheckDateTest : public DateEntryTest {};

TEST_F(CheckDateTest, AcceptableDateNeedsNoQuestion) {
  std::string date = "09-01-1991";
  std::string current;
  // With no keys scripted, a question would throw. The zero presents below confirm that nothing
  // reached the terminal.
  EXPECT_EQ(CheckDate(ui, date, current), "Sunday, September 01,1991");
  EXPECT_EQ(current, "09-01-1991");
  EXPECT_EQ(term.presents(), 0);
}

TEST_F(CheckDateTest, EarlyClockDateAsksForAnotherDate) {
  std::string date = "01-01-1980";
  std::string current = date;
  // The 1980 date is refused first; these keys answer the question that follows, and the new date
  // must land in both strings.
  term.PushText("090191");
  term.PushKey(key::kEnter);
  EXPECT_EQ(CheckDate(ui, date, current), "Sunday, September 01,1991");
  EXPECT_EQ(date, "09-01-1991");
  EXPECT_EQ(current, "09-01-1991");
  // The frame runs from column 8 to 72: two corners and 63 horizontal characters. Row is needed
  // since no key is read after the last Enter.
  EXPECT_EQ(Row(6).substr(7, 65), "\xC9" + std::string(63, '\xCD') + "\xBB");
  EXPECT_EQ(Row(7).find("Gridvane Fantasy Football"), 27u);  // centred in columns 9 to 71
  // 30 characters in the 63 inner columns leave 16 blanks on the left, so the text starts at
  // column 25, index 24.
  EXPECT_EQ(Row(9).find("01-01-1980 Is NOT a Valid Date"), 24u);
}

TEST_F(CheckDateTest, ShortTypedDateIsShownAsInvalidAndAskedAgain) {
  std::string date = "01-01-1980";
  std::string current = date;
  term.PushKeys({'9', '1', key::kEnter});
  EXPECT_THROW(CheckDate(ui, date, current), KeysExhausted);
  // The refused text replaces `date` and appears in the message, while `current` keeps its old
  // value and is offered again.
  EXPECT_EQ(date, "91--19");
  EXPECT_NE(term.RowText(9).find("91--19 Is NOT a Valid Date"), std::string::npos);
  EXPECT_NE(term.RowText(11).find("Current Date: 01-01-1980"), std::string::npos);
  EXPECT_EQ(current, "01-01-1980");
}

TEST_F(CheckDateTest, EscKeepsTheDateAndAsksAgain) {
  std::string date = "02-30-1991";
  std::string current = date;
  term.PushKeys({key::kEsc});
  EXPECT_THROW(CheckDate(ui, date, current), KeysExhausted);
  // DateEntry gives an empty text on Esc; that must not overwrite the date.
  EXPECT_EQ(date, "02-30-1991");
  EXPECT_NE(term.RowText(9).find("02-30-1991 Is NOT a Valid Date"), std::string::npos);
}

class ResetLeagueDateTest : public DateEntryTest {
 protected:
  // Known starting values, so that a test can tell whether each of the three was changed or left
  // alone.
  std::string current = "09-01-1991";
  std::string longDate = "Sunday, September 01,1991";
  int year = 1991;
};

TEST_F(ResetLeagueDateTest, EscChangesNothing) {
  term.PushKey(key::kEsc);
  // False reports that no new date was taken; the three values must then be as they were.
  EXPECT_FALSE(ResetLeagueDate(ui, current, longDate, year));
  EXPECT_EQ(current, "09-01-1991");
  EXPECT_EQ(longDate, "Sunday, September 01,1991");
  EXPECT_EQ(year, 1991);
}

TEST_F(ResetLeagueDateTest, TypedDateBecomesTheLeagueDate) {
  term.PushText("022992");  // a leap day
  term.PushKey(key::kEnter);
  EXPECT_TRUE(ResetLeagueDate(ui, current, longDate, year));
  EXPECT_EQ(current, "02-29-1992");
  EXPECT_EQ(longDate, "Saturday, February 29,1992");
  EXPECT_EQ(year, 1992);
}

TEST_F(ResetLeagueDateTest, DateOfThisCenturyBecomesTheLeagueDate) {
  // The typed 28 falls in the 00 to 86 window, so the year comes back as 2028 in the text and in
  // the number.
  term.PushText("091528");
  term.PushKey(key::kEnter);
  EXPECT_TRUE(ResetLeagueDate(ui, current, longDate, year));
  EXPECT_EQ(current, "09-15-2028");
  EXPECT_EQ(longDate, "Friday, September 15,2028");
  EXPECT_EQ(year, 2028);
}

TEST_F(ResetLeagueDateTest, EscAfterARefusedDateKeepsTheDate) {
  term.PushText("023027");  // February 30th: refused
  term.PushKey(key::kEnter);
  term.PushKey(key::kEsc);
  EXPECT_FALSE(ResetLeagueDate(ui, current, longDate, year));
  // The refusal was sent to the terminal before the wait that read Esc, so `term` can see it.
  EXPECT_NE(term.RowText(9).find("02-30-2027 Is NOT a Valid Date"), std::string::npos);
  EXPECT_EQ(current, "09-01-1991");
  EXPECT_EQ(longDate, "Sunday, September 01,1991");
  EXPECT_EQ(year, 1991);
  // Shows that the refusal led to a second question, which took the Esc.
  EXPECT_EQ(term.PendingKeys(), 0u);
}

TEST_F(ResetLeagueDateTest, InvalidTypedDateIsAskedAgain) {
  // 1993 is not a leap year, so February 29 is refused and the second date answers the repeated
  // question.
  term.PushText("022993");
  term.PushKey(key::kEnter);
  term.PushText("123193");
  term.PushKey(key::kEnter);
  EXPECT_TRUE(ResetLeagueDate(ui, current, longDate, year));
  EXPECT_EQ(current, "12-31-1993");
  EXPECT_EQ(longDate, "Friday, December 31,1993");
  EXPECT_EQ(year, 1993);
}

}  // namespace
}  // namespace gv

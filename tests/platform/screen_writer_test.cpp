// SPDX-License-Identifier: MIT
// What the screen writer sends for the changes of a page, with the control sequences of xterm
// (tables of cases), and that nothing is sent twice: colours and cursor carry over refreshes.
#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gv {
namespace {

TermCodes Xterm(bool repeat) {
  TermCodes t;
  t.cup = "\x1b[%i%p1%d;%p2%dH";
  t.hpa = "\x1b[%i%p1%dG";
  t.vpa = "\x1b[%i%p1%dd";
  t.cuf = "\x1b[%p1%dC";
  t.cub = "\x1b[%p1%dD";
  t.cud = "\x1b[%p1%dB";
  t.cuu = "\x1b[%p1%dA";
  t.cuf1 = "\x1b[C";
  t.cub1 = "\b";
  t.cud1 = "\n";
  t.cuu1 = "\x1b[A";
  t.cr = "\r";
  t.sgr0 = "\x1b(B\x1b[m";
  t.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  t.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  t.blink = "\x1b[5m";
  t.bold = "\x1b[1m";
  t.rev = "\x1b[7m";
  if (repeat) t.rep = "%p1%c\x1b[%p2%{1}%-%db";
  t.ech = "\x1b[%p1%dX";
  t.el = "\x1b[K";
  t.clear = "\x1b[H\x1b[2J";
  t.backColourErase = true;
  t.newlineGlitch = true;
  return t;
}

struct Tables {
  Tables() {
    for (int b = 0; b < 256; ++b) glyphs[b] = std::string(1, static_cast<char>(b < 128 ? b : '?'));
    glyphs[176] = "\u2591";
    // DOS colours are blue-green-red ordered, the terminal's red-green-blue.
    constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int a = 0; a < 256; ++a)
      looks[a] = Look{kAnsi[a & 7] + (a & 8), kAnsi[(a >> 4) & 7], (a & 0x80) != 0};
  }
  std::array<std::string, 256> glyphs;
  std::array<Look, 256> looks;
};

PageCells Filled(std::uint8_t ch, std::uint8_t attr) {
  PageCells page;
  page.fill(Cell{ch, attr});
  return page;
}

void Put(PageCells& page, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    page[row * kScreenCols + col + static_cast<int>(i)] =
        Cell{static_cast<std::uint8_t>(text[i]), attr};
}

class ScreenWriterTest : public ::testing::Test {
 protected:
  // The writer after it drew `page` whole.
  ScreenWriter& DrawnWith(const PageCells& page, bool repeat = true) {
    writer.emplace(Xterm(repeat), tables.glyphs, tables.looks);
    std::string out;
    writer->Cells(out, page, page, true);
    shown = page;
    return *writer;
  }
  std::string Change(const PageCells& next) {
    std::string out;
    writer->Cells(out, shown, next, false);
    shown = next;
    return out;
  }

  Tables tables;
  std::optional<ScreenWriter> writer;
  PageCells shown;
};

TEST_F(ScreenWriterTest, OnlyWhatChangedAndNoColourResetBetweenRefreshes) {
  const std::uint8_t field = 0x1F;  // white on blue
  PageCells page = Filled(176, 0x70);
  Put(page, 10, 36, "          ", field);
  DrawnWith(page);
  std::string move;
  writer->MoveTo(move, 10, 36);  // the cursor waits in the field
  PageCells typed = page;
  Put(typed, 10, 36, "J", field);
  // The colours of the last cell drawn (shade, black on grey) differ from the field's.
  EXPECT_EQ(Change(typed), "\x1b[97;44mJ");
  Put(typed, 10, 37, "o", field);
  EXPECT_EQ(Change(typed), "o") << "cursor and colours are where the last character left them";
  EXPECT_EQ(Change(typed), "") << "an unchanged page sends nothing";
}

TEST_F(ScreenWriterTest, TheShortestMoveToEachChange) {
  struct Case {
    const char* name;
    int row, col;  // where a one-character change is
    const char* expected;
  };
  // The cursor stands at row 5, column 10 (from 0) after the first change of each case.
  const std::vector<Case> cases = {
      {"next cell", 5, 10, "b"},
      {"one to the right", 5, 11, "\x1b[Cb"},
      {"three to the right", 5, 13, "\x1b[3Cb"},
      {"far right", 5, 70, "\x1b[71Gb"},
      {"one back", 5, 9, "\bb"},
      {"start of row", 5, 0, "\rb"},
      {"below", 6, 10, "\nb"},
      {"below, start of row", 6, 0, "\n\rb"},
      {"elsewhere", 20, 50, "\x1b[21;51Hb"},
  };
  const PageCells blank = Filled(' ', 0x07);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWith(blank);
    PageCells page = blank;
    Put(page, 5, 9, "a", 0x07);
    Change(page);  // the cursor is now at row 5, column 10
    Put(page, c.row, c.col, "b", 0x07);
    EXPECT_EQ(Change(page), c.expected);
  }
}

TEST_F(ScreenWriterTest, RunsOfOneGlyphAreRepeatedOnlyWhereTheTerminalCan) {
  const PageCells blank = Filled(' ', 0x07);
  PageCells page = blank;
  Put(page, 3, 0, std::string(20, '\xB0'), 0x70);
  DrawnWith(blank, true);
  EXPECT_EQ(Change(page), "\x1b[4;1H\x1b[30;47m\u2591\x1b[19b");
  DrawnWith(blank, false);
  std::string shades;
  for (int k = 0; k < 20; ++k) shades += "\u2591";
  EXPECT_EQ(Change(page), "\x1b[4;1H\x1b[30;47m" + shades);
}

TEST_F(ScreenWriterTest, AShortGapIsRewrittenALongOneMovedOver) {
  const PageCells blank = Filled('.', 0x07);
  DrawnWith(blank);
  PageCells page = blank;
  Put(page, 0, 0, "a", 0x07);
  Put(page, 0, 2, "b", 0x07);   // one unchanged cell between: cheaper to write it again
  Put(page, 0, 40, "c", 0x07);  // far off: moved to
  EXPECT_EQ(Change(page), "\x1b[1;1Ha.b\x1b[41Gc");
}

TEST_F(ScreenWriterTest, BlinkOffResetsTheRenditionAndSetsBothColours) {
  const PageCells blank = Filled(' ', 0x07);
  DrawnWith(blank);
  PageCells page = blank;
  Put(page, 0, 0, "x", 0x9E);  // blinking yellow on blue
  Put(page, 0, 1, "y", 0x1E);  // the same without blink
  EXPECT_EQ(Change(page), "\x1b[1;1H\x1b[5;93;44mx\x1b(B\x1b[0;93;44my");
}

TEST_F(ScreenWriterTest, BlanksToTheEndOfTheRowAreErased) {
  PageCells page = Filled('x', 0x07);
  DrawnWith(page);
  Put(page, 2, 30, std::string(50, ' '), 0x07);
  EXPECT_EQ(Change(page), "\x1b[3;31H\x1b[K");
}

TEST(JoinSgrTest, RunsSgrParametersTogether) {
  EXPECT_EQ(JoinSgr("\x1b[37m\x1b[44m"), "\x1b[37;44m");
  EXPECT_EQ(JoinSgr("\x1b(B\x1b[m\x1b[97m"), "\x1b(B\x1b[0;97m");
  EXPECT_EQ(JoinSgr("\x1b[5m"), "\x1b[5m");
  EXPECT_EQ(JoinSgr("\x1b[?25l\x1b[31m"), "\x1b[?25l\x1b[31m");
  EXPECT_EQ(JoinSgr(""), "");
}

}  // namespace
}  // namespace gv

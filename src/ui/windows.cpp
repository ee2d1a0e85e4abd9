// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/errors.h"
#include "ui/colors.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace gv {
namespace {

// Draws framed popup windows, each on the display page after the shown one, and closes them by
// showing the page before. The shown page number doubles as the count of open windows, so windows
// close in the reverse order of opening and no separate list is kept. Windows copies the shown
// page upward, draws on the copy while the old page stays in view, then switches to it and
// returns, waits for a key or runs a menu. The style carries the settings in and the result out.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

using namespace glyph;
// WindowSpec::edge indexes this table, so the order of the rows is the meaning of the frame
// numbers. Windows takes its upper limit from the table's size.
constexpr std::array<FrameChars, 5> kFrames{{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {kSglTL, kSglTR, kSglBL, kSglBR, kSglV, kSglH},
    {kDblTL, kDblTR, kDblBL, kDblBR, kDblV, kDblH},
    {kSdTL, kSdTR, kSdBL, kSdBR, kSglV, kDblH},
    {kDblTee, kDblTee, kDblBL, kDblBR, kDblV, kDblH},
}};

// All four edges are inclusive and lie on the frame itself; `width` counts neither the frame nor
// the blank on each side of the text.
struct Box {
  int top, left, bottom, right, width;  // width: the widest line
};

std::string Glyph(std::uint8_t c) { return std::string(1, static_cast<char>(c)); }

// The 2 extra fill characters cover the blanks beside the text, which makes an edge width + 4
// columns long, the same as a text row.
std::string EdgeLine(std::uint8_t leftEnd, std::uint8_t fill, std::uint8_t rightEnd, int width) {
  return Glyph(leftEnd) +
         std::string(static_cast<std::size_t>(width) + 2, static_cast<char>(fill)) +
         Glyph(rightEnd);
}

void DrawFrame(Screen& screen, const WindowSpec& s, const std::vector<std::string>& lines,
               const Box& box) {
  // Indexed without a check: Windows must have tested `edge` first.
  const FrameChars& f = kFrames[static_cast<std::size_t>(s.edge)];
  screen.HideCursor();
  screen.SetColor(s.edgeFg, s.edgeBg);
  screen.PrintAt(box.top, box.left, EdgeLine(f.topLeft, f.horizontal, f.topRight, box.width));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int row = box.top + 1 + static_cast<int>(k);
    screen.SetColor(s.edgeFg, s.edgeBg);
    screen.PrintAt(row, box.left, Glyph(f.vertical));
    screen.SetColor(s.textFg, s.textBg);
    // Padding every row to the widest line keeps the right frame straight and covers what the
    // copied page held there.
    screen.Print(" " + PadRight(lines[k], box.width) + " ");
    // The bottom edge, printed after the loop, relies on this colour too.
    screen.SetColor(s.edgeFg, s.edgeBg);
    screen.Print(Glyph(f.vertical));
  }
  screen.PrintAt(box.bottom, box.left,
                 EdgeLine(f.bottomLeft, f.horizontal, f.bottomRight, box.width));
}

// Dims the cells one column to the left of the window and one row below it, keeping their
// characters.
void DrawShadow(Screen& screen, const Box& box) {
  const std::uint8_t dim = MakeAttr(color::kLightGrey, color::kBlack, false);
  const auto dimCell = [&](int row, int col) {
    // Windows only makes sure that the box fits; the shadow of a box at column 1 or on the last
    // row falls outside and is skipped.
    if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return;
    screen.PutCell(row, col, screen.CharAt(row, col), dim);
  };
  for (int row = box.top + 1; row <= box.bottom; ++row) dimCell(row, box.left - 1);
  // Ends one column short of the right frame, so the shadow looks shifted one cell left and down.
  for (int col = box.left - 1; col <= box.left + box.width + 2; ++col) dimCell(box.bottom + 1, col);
}

void DrawLabel(Screen& screen, int row, const Box& box, std::string_view text, int fg, int bg) {
  if (text.empty()) return;
  // Box columns 10 to 29 and a 6-character label give (10 - 6 + 29 + 1) / 2 = 17: the label fills
  // 17 to 22 with 7 columns free on each side.
  const int col = (box.left - static_cast<int>(text.size()) + box.right + 1) / 2;
  screen.SetColor(fg, bg);
  screen.PrintAt(row, col, text);
}

int WidestLine(const std::vector<std::string>& lines) {
  std::size_t w = 0;
  for (const auto& line : lines) w = std::max(w, line.size());
  return static_cast<int>(w);
}

struct Colours {
  int fg, bg;
};

void SetStyle(WindowSpec& s, int action, int edge, Colours frame, Colours text, Colours bar,
              Colours title, Colours caption) {
  const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
  s.action = i16(action);
  s.edge = i16(edge);
  s.edgeFg = i16(frame.fg), s.edgeBg = i16(frame.bg);
  s.textFg = i16(text.fg), s.textBg = i16(text.bg);
  s.barFg = i16(bar.fg), s.barBg = i16(bar.bg);
  s.titleFg = i16(title.fg), s.titleBg = i16(title.bg);
  s.footFg = i16(caption.fg), s.footBg = i16(caption.bg);
}

}  // namespace

void ResetWindowStyles(Ui& ui) {
  using namespace color;
  // The first two numbers are action and edge: alert and info return at once, prompt waits for a
  // key, menu runs the bar.
  SetStyle(ui.styles.alert, 0, 3, {kYellow, kRed}, {kWhite, kRed}, {kBlack, kBlack},
           {kYellow, kRed}, {kYellow, kRed});
  SetStyle(ui.styles.prompt, 1, 2, {kBlack, kGreen}, {kWhite, kGreen}, {kBlack, kBlack},
           {kWhite, kGreen}, {kWhite, kGreen});
  SetStyle(ui.styles.menu, 2, 2, {kWhite, kBlue}, {kLightGrey, kBlue}, {kWhite, kBlack},
           {kYellow, kLightGrey}, {kYellow, kLightGrey});
  SetStyle(ui.styles.info, 0, 3, {kWhite, kCyan}, {kWhite, kCyan}, {kBlack, kBlack},
           {kWhite, kCyan}, {kWhite, kCyan});
}

void Windows(Ui& ui, WindowSpec& style, std::vector<std::string>& lines, std::string_view title,
             std::string_view caption) {
  // Like every toolkit step, a window leaves the operation name to the command that opens it.
  Screen& screen = ui.screen;
  const int depth = screen.ShownPage();
  const int cursorRow = screen.CursorRow(), cursorCol = screen.CursorCol();
  // Pages run from 0 to 7, so with 7 windows open there is no page 8 to draw on. This is tested
  // before any page is touched.
  if (depth + 1 > kMaxWindows) throw ProgrammingError(std::string(kWindowsNoPages));
  // The new layer is drawn out of sight and shown only when complete.
  screen.CopyPage(depth, depth + 1);
  screen.SetPages(depth, depth + 1);
  if (lines.empty()) throw ProgrammingError(std::string(kWindowsBadLines));
  // Must come before the width is measured, so that the box has room for the added blanks. A
  // vector passed to a second menu grows by another 4 columns.
  if (style.action == 2)
    for (auto& line : lines) line = "  " + line + "  ";

  const int width = WidestLine(lines);
  // Three lines, the widest 20, at top 5 and left 10: text on rows 6 to 8, bottom edge on row 9,
  // right edge at column 33.
  const Box box{style.top, style.left, style.top + static_cast<int>(lines.size()) + 1,
                style.left + width + 3, width};
  if (box.top < 1 || box.left < 1 || box.bottom > kScreenRows || box.right > kScreenCols)
    throw ProgrammingError(std::string(kWindowsOffScreen), true, style.top, style.left);
  if (style.edge < 0 || style.edge >= static_cast<int>(kFrames.size()))
    throw ProgrammingError(std::string(kWindowsBadEdge));

  DrawFrame(screen, style, lines, box);
  if (style.shadow != 0) DrawShadow(screen, box);
  // Labels overwrite part of the edges, so they have to follow DrawFrame.
  DrawLabel(screen, box.top, box, title, style.titleFg, style.titleBg);
  DrawLabel(screen, box.bottom, box, caption, style.footFg, style.footBg);
  // Must precede the waits below: waiting for a key sends the shown page to the terminal.
  screen.SetPages(depth + 1, depth + 1);

  if (style.action == 1) {
    style.result = static_cast<std::int16_t>(WaitKey(screen));
  } else if (style.action == 2) {
    RunMenu(ui, style, lines, width);
  } else {
    style.result = 0;
  }
  // Drawing moved the cursor; the caller gets back its old position, now on the window's page.
  screen.Locate(cursorRow, cursorCol);
  // The shadow lasts for one window; a caller has to set it again before the next.
  style.shadow = 0;
}

// Returns the count from before closing: with 2 windows open it gives 2 and leaves 1. The page
// below was not drawn on, so showing it again is enough.
int CloseWindow(Ui& ui) {
  const int depth = WindowDepth(ui);
  if (depth > 0) ui.screen.SetPages(depth - 1, depth - 1);
  return depth;
}

void CloseAllWindows(Ui& ui) {
  for (int open = WindowDepth(ui); open > 0; --open) CloseWindow(ui);
}

int WindowDepth(const Ui& ui) { return ui.screen.ShownPage(); }

}  // namespace gv

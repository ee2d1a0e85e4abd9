// SPDX-License-Identifier: MIT
#include "ui/frame.h"

#include <string>

#include "ui/colors.h"
#include "ui/text.h"

namespace gv {

void ClearScreen(Ui& ui, std::string_view leagueBanner, std::string_view longDate) {
  // The toolkit records no operation name of its own: a failure on a screen is named by the
  // command that drew it.
  Screen& screen = ui.screen;
  // The page is chosen first, so that everything below is painted on the base page and not on that
  // of an open window.
  screen.SetPages(0, 0);
  screen.SetColor(color::kBlack, color::kLightGrey);
  screen.Clear();
  const std::string shade(kScreenCols, static_cast<char>(glyph::kLightShade));
  for (int row = 1; row <= kScreenRows; ++row) screen.PrintAt(row, 1, shade);
  screen.SetColor(color::kWhite, color::kBlue);
  std::string banner(leagueBanner);
  screen.PrintAt(1, 1, CenterText(banner, kScreenCols));
  // Date, gap and key hint are centred as one piece: a date of 20 characters makes a line of 60,
  // and a longer date moves both ends outward.
  std::string dateLine = std::string(longDate) + std::string(32, ' ') + "F1=Help ";
  screen.PrintAt(2, 1, CenterText(dateLine, kScreenCols));
  screen.Locate(3, 1);
}

void DrawBox(Screen& screen, int top, int left, int bottom, int right) {
  screen.HideCursor();
  const int inner = right - left - 1;
  // With right at or left of the left column, inner is negative and would become a huge size; it
  // is taken as 0 and the corners alone are drawn.
  const std::string bar(static_cast<std::size_t>(inner > 0 ? inner : 0),
                        static_cast<char>(glyph::kDblH));
  const std::string blanks(bar.size(), ' ');
  const auto ch = [](std::uint8_t c) { return std::string(1, static_cast<char>(c)); };
  screen.PrintAt(top, left, ch(glyph::kDblTL) + bar + ch(glyph::kDblTR));
  // Sides go strictly between the corner rows: top 10 and bottom 14 give rows 11 to 13.
  for (int row = top + 1; row < bottom; ++row)
    screen.PrintAt(row, left, ch(glyph::kDblV) + blanks + ch(glyph::kDblV));
  screen.PrintAt(bottom, left, ch(glyph::kDblBL) + bar + ch(glyph::kDblBR));
}

}  // namespace gv

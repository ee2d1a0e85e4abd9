// SPDX-License-Identifier: MIT
#include "ui/menu.h"

#include <array>
#include <utility>

#include "ui/colors.h"
#include "ui/help_key.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Help topic = entry + offset, by the menu context that the calling screen set.
constexpr std::array<std::pair<int, int>, 10> kHelpOffsets{{
    {1, 49},
    {2, 51},
    {3, 58},
    {4, 66},
    {5, 88},
    {6, 72},
    {7, 85},
    {8, 94},
    {9, 102},
    {12, 137},
}};

// Entries count from 1: entry 3 in context 2 gives topic 3 + 51 = 54. A context absent from the
// table leaves ui.helpTopic as it was.
void SetHelpTopic(Ui& ui, int entry) {
  for (const auto& [context, offset] : kHelpOffsets)
    if (context == ui.menuContext) ui.helpTopic = entry + offset;
}

// The position is stored in the shared info style and stays there afterwards. The key that ends
// the notice is consumed and does not reach the menu.
void ShowNotice(Ui& ui) {
  std::string name = "Gridvane - the fantasy football league manager";
  std::string credits = "Copyright (C) the Gridvane developers";
  std::vector<std::string> lines{CenterText(name, 60), CenterText(credits, 60)};
  ui.styles.info.top = 16;
  ui.styles.info.left = 10;
  Windows(ui, ui.styles.info, lines);
  WaitKey(ui.screen);
  CloseWindow(ui);
}

// Holds references only, so the screen, style and lines must outlive it; RunMenu keeps it for one
// run.
struct MenuView {
  Screen& screen;
  const WindowSpec& style;
  const std::vector<std::string>& lines;
  int width;

  void PaintPlain(int entry) {
    screen.SetColor(style.textFg, style.textBg);
    screen.PrintAt(style.top + entry, style.left + 2, PadRight(lines[entry - 1], width));
  }

  // The entry as » text «: its first two blanks become "» " and its first pair of blanks after
  // the text becomes " «", so the text itself does not move.
  void PaintBar(int entry) {
    // An entry must not contain two blanks in a row within its text, since the closing mark goes
    // to the first such pair from position 2 on.
    std::string text = PadRight(lines[entry - 1], width);
    text.replace(0, 2, std::string{static_cast<char>(glyph::kBarLeft), ' '});
    const auto pair = text.find("  ", 2);
    if (pair != std::string::npos)
      text.replace(pair, 2, std::string{' ', static_cast<char>(glyph::kBarRight)});
    screen.SetColor(style.barFg, style.barBg);
    screen.PrintAt(style.top + entry, style.left + 2, text);
  }
};

}  // namespace

void RunMenu(Ui& ui, WindowSpec& style, const std::vector<std::string>& lines, int width) {
  const int n = static_cast<int>(lines.size());
  MenuView view{ui.screen, style, lines, width};
  // A positive keepSelection both turns on the remembered entry and holds it; 0 starts at the
  // first. A remembered entry beyond the end of this list also falls back to 1.
  const int start = ui.keepSelection > 0 ? ui.keepSelection : 1;
  int entry = start <= n ? start : 1;
  int barOn = entry;
  // The loop runs while the result is 0, so the value left by an earlier run has to be cleared
  // first.
  style.result = 0;
  view.PaintBar(entry);
  while (style.result == 0) {
    switch (const int key = WaitKey(ui.screen)) {
      case key::kUp: --entry; break;
      case key::kDown: ++entry; break;
      case key::kEnter: style.result = static_cast<std::int16_t>(entry); break;
      case key::kEsc: style.result = -1; break;
      case key::kLeft:
      case key::kRight:
        if (ui.menuBarMode == 1) style.result = key == key::kLeft ? -2 : -3;
        break;
      case key::kF1:
        SetHelpTopic(ui, entry);
        HelpKey(ui);
        break;
      case key::kAltC: ShowNotice(ui); break;
      case key::kAltU:
        if (ui.menuBarMode == 1 && ui.menuContext >= 1 && ui.menuContext <= 4)
          style.result = kMenuUndoRequest;
        break;
      default: break;
    }
    // Wraps the bar around: Up on entry 1 gives 0 and lands on n, Down on n lands on 1.
    if (entry < 1) entry = n;
    if (entry > n) entry = 1;
    if (ui.keepSelection > 0) ui.keepSelection = entry;
    // The bar's click is silent: a terminal has no tone control.
    if (entry != barOn) {
      // The old entry is repainted from barOn, which still names the row showing the bar after
      // entry has moved.
      view.PaintPlain(barOn);
      view.PaintBar(entry);
      barOn = entry;
    }
  }
}

}  // namespace gv

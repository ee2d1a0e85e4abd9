// SPDX-License-Identifier: MIT
// What the real terminal costs: bytes sent and time for a full repaint of the screen frame and
// for one move of a menu's highlight bar, through CursesTerminal on a pseudo-terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/curses_terminal.h"
#include "support/pseudo_terminal.h"

namespace gv {
namespace {

constexpr const char* kTermType = "xterm-256color";

void PutText(PageCells& page, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    page[(row - 1) * kScreenCols + col - 1 + static_cast<int>(i)] =
        Cell{static_cast<std::uint8_t>(text[i]), attr};
}

std::string Centred(const std::string& text) {
  const std::size_t left = (kScreenCols - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(kScreenCols - left - text.size(), ' ');
}

// The screen frame: light shade in black on light grey, two centred title rows white on blue.
PageCells Frame(std::uint8_t fill, std::uint8_t fillAttr, std::uint8_t titleAttr) {
  PageCells page;
  page.fill(Cell{fill, fillAttr});
  PutText(page, 1, 1, Centred("GRIDVANE FOOTBALL LEAGUE"), titleAttr);
  PutText(page, 2, 1, Centred("Sunday, September 8, 1991" + std::string(32, ' ') + "F1=Help "),
          titleAttr);
  return page;
}

PageCells ScreenFrame() { return Frame(176, MakeAttr(0, 7, false), MakeAttr(15, 1, false)); }

// A seven-entry menu window over the frame, the bar on one entry.
PageCells MenuScreen(int bar) {
  PageCells page = ScreenFrame();
  const char* entries[] = {"Weekly Update", "Player Edit", "Select Team", "View Roster",
                           "Free Agents",   "Trades",      "Exit to DOS"};
  const std::uint8_t frame = MakeAttr(15, 1, false);
  PutText(page, 5, 30, "\xC9" + std::string(19, '\xCD') + "\xBB", frame);
  for (int e = 0; e < 7; ++e) {
    std::string line = "  " + std::string(entries[e]) +
                       std::string(15 - std::string(entries[e]).size(), ' ') + "  ";
    if (e + 1 == bar) {
      line[0] = '\xAF';
      line[2 + std::string(entries[e]).size() + 1] = '\xAE';
    }
    PutText(page, 6 + e, 30, "\xBA", frame);
    PutText(page, 6 + e, 31, " " + line,
            e + 1 == bar ? MakeAttr(15, 0, false) : MakeAttr(7, 1, false));
    PutText(page, 6 + e, 50, "\xBA", frame);
  }
  PutText(page, 13, 30, "\xC8" + std::string(19, '\xCD') + "\xBC", frame);
  return page;
}

// Every cell changes between the two frames, so each Present is a full repaint.
void BM_FullFrameRepaint(benchmark::State& state) {
  PseudoTerminal pty(kScreenRows, kScreenCols, false);
  CursesTerminal terminal(pty.Out(), pty.In(), kTermType);
  PageCells blank;
  blank.fill(Cell{' ', MakeAttr(7, 0, false)});
  terminal.Present(blank, {});
  const std::size_t beforeFrame = pty.BytesSent();
  terminal.Present(ScreenFrame(), {});
  const std::size_t frameFromBlank = pty.BytesSent() - beforeFrame;

  const PageCells frames[2] = {ScreenFrame(),
                               Frame(177, MakeAttr(7, 0, false), MakeAttr(14, 4, false))};
  int k = 0;
  const std::size_t start = pty.BytesSent();
  for (auto _ : state) {
    k ^= 1;
    terminal.Present(frames[k], {});
  }
  const std::size_t sent = pty.BytesSent() - start;
  state.counters["bytes_per_repaint"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  state.counters["bytes_frame_from_blank"] = static_cast<double>(frameFromBlank);
}
BENCHMARK(BM_FullFrameRepaint);

// The bar walks down the menu and wraps: each Present changes two menu lines.
void BM_MenuBarMove(benchmark::State& state) {
  PseudoTerminal pty(kScreenRows, kScreenCols, false);
  CursesTerminal terminal(pty.Out(), pty.In(), kTermType);
  PageCells menus[7];
  for (int e = 0; e < 7; ++e) menus[e] = MenuScreen(e + 1);
  terminal.Present(menus[0], {});
  int bar = 0;
  const std::size_t start = pty.BytesSent();
  for (auto _ : state) {
    bar = (bar + 1) % 7;
    terminal.Present(menus[bar], {});
  }
  const std::size_t sent = pty.BytesSent() - start;
  state.counters["bytes_per_move"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuBarMove);

}  // namespace
}  // namespace gv

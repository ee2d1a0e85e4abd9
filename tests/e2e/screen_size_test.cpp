// SPDX-License-Identifier: MIT
// The program in terminals of other sizes than 80x25: centred on a larger one; on one row short
// it asks the terminal to grow and, where that does not work (tmux ignores the request), says
// how to enlarge the window, and starts as soon as it is large enough.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

struct E2eScreenSize : ::testing::Test {
  test::TempDir dir;
  void SetUp() override {
    const std::string out = test::CommandOutput(kSetup + " --demo " + test::ShellQuote(dir.path()) +
                                                " --season 1991 2>&1");
    ASSERT_TRUE(fs::exists(dir.path() / "gvn.cfg")) << out;
  }
};

TEST_F(E2eScreenSize, TheScreenIsCentredOnALargerTerminal) {
  TmuxSession tmux(dir.path(), {kGridvane}, "tmux-256color", {}, 120, 40);
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  const auto lines = tmux.Lines();
  ASSERT_GE(lines.size(), 33u) << tmux.Screen();
  // Rows 8 to 32 of the window hold the 25 rows, columns 21 to 100 the 80 columns.
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], std::string(20, ' ') + Repeat("\u2591", 80));
  EXPECT_EQ(lines[31], std::string(20, ' ') + Repeat("\u2591", 80));
  EXPECT_TRUE(lines.size() == 33 || lines[32].empty());
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  const std::string banner = "Lakeshore Fantasy League    Commissioner: Pat Morrison";
  const std::size_t centred = (80 - banner.size()) / 2;
  EXPECT_EQ(tmux.Lines()[7].find(banner), 20 + centred) << tmux.Screen();
  // A window that changes size keeps the page in its middle.
  tmux.Resize(100, 31);
  bool moved = false;
  for (int tries = 0; tries < 200 && !moved; ++tries) {
    const auto now = tmux.Lines();
    moved = now.size() > 3 && now[3].find(banner) == 10 + centred;
    if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(moved) << tmux.Screen();
}

TEST_F(E2eScreenSize, OneRowShortItSaysHowToEnlargeTheWindowAndStartsWhenItIsLarger) {
  TmuxSession tmux(dir.path(), {kGridvane}, "tmux-256color", {}, 80, 24);
  ASSERT_TRUE(tmux.WaitForText("Please enlarge this window")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("(It is now 80 by 24.)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("tmux set status off"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Esc, q or Ctrl+C"), std::string::npos) << screen;
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("enlarge"), std::string::npos);
}

// The colour parameters of the SGR sequences in a captured pane (39 and 49, tmux's "default
// colour", are no colour).
std::vector<int> ColourParameters(const std::string& pane) {
  std::vector<int> found;
  for (auto at = pane.find("\x1b["); at != std::string::npos; at = pane.find("\x1b[", at + 2)) {
    const auto end = pane.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || pane[end] != 'm') continue;
    std::istringstream params(pane.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p);
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
          (n >= 100 && n <= 107))
        found.push_back(n);
    }
  }
  return found;
}

// NO_COLOR: the title and the main menu without a colour, the menu bar still to be seen.
TEST_F(E2eScreenSize, NoColorScreensHaveNoColour) {
  TmuxSession tmux(dir.path(), {kGridvane}, "tmux-256color", {"NO_COLOR=1"});
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  EXPECT_TRUE(ColourParameters(tmux.ScreenWithColours()).empty()) << tmux.ScreenWithColours();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  const std::string pane = tmux.ScreenWithColours();
  EXPECT_TRUE(ColourParameters(pane).empty()) << pane;
  EXPECT_NE(pane.find("7m"), std::string::npos) << "reverse video kept: " << pane;
}

// Esc on the notice leaves: the shell gets its screen back, one line on standard error says why,
// status 2.
TEST_F(E2eScreenSize, EscOnTheEnlargeNoticeLeavesWithStatusTwoAndOneLine) {
  const fs::path errors = dir.path() / "errors.txt";
  TmuxSession tmux(dir.path(),
                   {"/bin/sh", "-c",
                    kGridvane + " 2>" + test::ShellQuote(errors.string()) +
                        "; s=$?; echo; echo \"exit status $s\""},
                   "tmux-256color", {}, 80, 24);
  ASSERT_TRUE(tmux.WaitForText("Please enlarge this window")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("exit status 2")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("enlarge this"), std::string::npos) << tmux.Screen();
  std::ifstream in(errors);
  const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(said, "gridvane: the window is 80x24, it needs 80x25; in tmux: tmux set status off\n");
}

// Ctrl+Z gives the terminal back to the shell; fg brings back the very screen that was left.
TEST_F(E2eScreenSize, CtrlZSuspendsAndFgRestoresTheScreenExactly) {
  TmuxSession tmux(dir.path(), {"/bin/bash", "--norc", "--noprofile", "-i"}, "tmux-256color",
                   {"PS1=shell$ "});
  ASSERT_TRUE(tmux.WaitForText("shell$")) << tmux.Screen();
  tmux.Type(kGridvane);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  tmux.Keys({"Down", "Down"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string before = tmux.ScreenWithColours();
  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Select Team"), std::string::npos) << tmux.Screen();
  tmux.Type("fg");
  tmux.Keys({"Enter"});
  bool restored = false;
  for (int tries = 0; tries < 200 && !restored; ++tries) {
    restored = tmux.ScreenWithColours() == before;
    if (!restored) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(restored) << "before:\n" << before << "\nafter:\n" << tmux.ScreenWithColours();
  // The program goes on where it was: the keys still work.
  tmux.Keys({"Up", "Up"});
  EXPECT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
}

}  // namespace
}  // namespace gv

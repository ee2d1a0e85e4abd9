// SPDX-License-Identifier: MIT
// The program in terminals of other sizes than 80x25: centred on a larger one; on one row short
// it asks the terminal to grow and, where that does not work (tmux ignores the request), says
// how to enlarge the window, and starts as soon as it is large enough.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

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
  EXPECT_NE(screen.find("resize -s 25 80"), std::string::npos) << screen;
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("enlarge"), std::string::npos);
}

}  // namespace
}  // namespace gv

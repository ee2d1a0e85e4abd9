// SPDX-License-Identifier: MIT
// Alt+U in the real program: a trade on the demo league undone, every league file as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

const std::string kGridvane = GV_BINARY_DIR "/gridvane";
const std::string kSetup = GV_BINARY_DIR "/gridvane-setup";
const std::string kTool = GV_BINARY_DIR "/gridvane-tool";

// Maps each file name to its full bytes. The map is sorted by name, so comparing two results does
// not depend on directory order, and a missing, added or changed file makes them differ.
std::map<std::string, std::string> DataFiles(const fs::path& data) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(data)) {
    // Subdirectories are not entered, so a change inside one goes unnoticed here.
    if (!entry.is_regular_file() || entry.path().filename() == "gridvane.lck") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

TEST(E2eUndo, ATradeUndoneWithAltUGivesBackTheRosters) {
  // Declared before the session, so the session is destroyed first and the directory outlives it.
  test::TempDir dir;
  const std::string out = test::CommandOutput(kSetup + " --demo " + test::ShellQuote(dir.path()) +
                                              " --season 1991 2>&1");
  ASSERT_TRUE(fs::exists(dir.path() / "gvn.cfg")) << out;
  // The undo prompt is later checked for this date and time to the minute, so the two must change
  // together.
  TmuxSession tmux(dir.path(), test::OnDate("1991-09-01 21:05:00", {kGridvane}), "tmux-256color",
                   {"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  // Taken only once the menu is up, because the running program keeps a work file of its own in
  // DATA.
  const auto before = DataFiles(dir.path() / "DATA");

  // Gridiron Gophers give their first player to Blitz Brigade for theirs; the fee split 5 / 5.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Gridiron Gophers")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Selected Team : Gridiron Gophers")) << tmux.Screen();
  // The count of Downs follows the order of the menu entries; a new entry above the trade command
  // shifts it.
  tmux.Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("Mark/Unmark Players To Trade With")) << tmux.Screen();
  // Enter marks the player under the cursor, Escape ends the marking and brings up the question.
  tmux.Keys({"Enter", "Escape"});
  ASSERT_TRUE(tmux.WaitForText("Correct?")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("SELECT TEAM TO TRADE WITH")) << tmux.Screen();
  tmux.Keys({"Down", "Enter"});
  // This heading is the same for both teams; the fee prompt below is what shows that Blitz Brigade
  // was chosen.
  ASSERT_TRUE(tmux.WaitForText("Mark/Unmark Players To Trade With")) << tmux.Screen();
  tmux.Keys({"Enter", "Escape"});
  ASSERT_TRUE(tmux.WaitForText("Correct?")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Amount to be paid by Blitz Brigade")) << tmux.Screen();
  tmux.Type("5");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("FEE DISTRIBUTION")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  // Without this, a trade that wrote nothing would let the comparison after the undo pass.
  EXPECT_NE(DataFiles(dir.path() / "DATA"), before);

  tmux.Keys({"M-u"});
  ASSERT_TRUE(tmux.WaitForText("Undo: Trade Players, Gridiron Gophers <-> Blitz Brigade,"))
      << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("09-01-1991 21:05?"), std::string::npos) << tmux.Screen();
  tmux.Keys({"Left", "Enter"});  // YES
  ASSERT_TRUE(tmux.WaitForText("The League Is Back As It Was Before")) << tmux.Screen();
  // Compared while the message is still open, so the files must be restored before it appears.
  EXPECT_EQ(DataFiles(dir.path() / "DATA"), before);
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForTextGone("The League Is Back")) << tmux.Screen();

  // The reloaded league works on: the roster shows the player the trade had taken away.
  tmux.Keys({"Enter"});
  // Another team's name is awaited, since Gridiron Gophers can also stand on the menu page as the
  // selected team.
  ASSERT_TRUE(tmux.WaitForText("Goal Line Gang")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Selected Team : Gridiron Gophers")) << tmux.Screen();
  tmux.Keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("Aaron Abbott")) << tmux.Screen();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Selected Team : Gridiron Gophers")) << tmux.Screen();
  tmux.Keys({"Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();

  // gridvane-tool lists what happened.
  const std::string listed =
      test::CommandOutput(kTool + " snapshots " + test::ShellQuote(dir.path()));
  EXPECT_NE(listed.find("before Trade Players: Gridiron Gophers <-> Blitz Brigade"),
            std::string::npos)
      << listed;
  // The undo has an entry of its own, beside the one for the trade.
  EXPECT_NE(listed.find("before Undo: Trade Players"), std::string::npos) << listed;
  // This entry needs the program to have ended before the tool runs.
  EXPECT_NE(listed.find("at exit"), std::string::npos) << listed;
}

}  // namespace
}  // namespace gv

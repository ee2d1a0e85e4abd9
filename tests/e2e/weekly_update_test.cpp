// SPDX-License-Identifier: MIT
// A whole weekly update on the demo league in the real program, then its roster files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/fixture_league.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

// Every rostered player of the league, by name: team, place and record.
struct Rostered {
  int team;
  int place;
  PlayerRecord record;
};

std::map<std::string, Rostered> ReadLeague(const fs::path& data, int teams) {
  std::map<std::string, Rostered> players;
  for (int t = 1; t <= teams; ++t)
    for (int k = 1; k <= 30; ++k) {
      PlayerRecord r = test::ReadPlayerRecord(data, t, k);
      if (!IsOpenPlace(r)) players[r.name] = {t, k, r};
    }
  return players;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The player on the entry screen: row 8 between the box's sides (columns 21 to 59).
std::string PlayerOnScreen(const std::vector<std::string>& lines) {
  if (lines.size() < 8) return {};
  // The pane is UTF-8; the row's box characters are three bytes each, the name plain ASCII.
  const std::string& row = lines[7];
  const auto left = row.find("║");
  const auto right = row.rfind("║");
  if (left == std::string::npos || right == left) return {};
  // The entry box's left side is column 20, after 19 shades of the background: any other row 8
  // names no player (the main menu's bar drawn over the last entry screen, whose "FINISHED WITH
  // THIS PLAYER" still shows below it: an Enter there would start the update again).
  if (left != 19 * std::string("░").size()) return {};
  return Trimmed(row.substr(left + 3, right - left - 3));
}

TEST(E2eWeeklyUpdate, EntersTheWeekForEveryRosteredPlayer) {
  test::TempDir dir;
  const std::string setup =
      test::CommandOutput(std::string(GV_BINARY_DIR "/gridvane-setup --demo ") +
                          test::ShellQuote(dir.path()) + " --season 1991 2>&1");
  const fs::path data = dir.path() / "DATA";
  ASSERT_TRUE(fs::exists(data / "Mgmt.dat")) << setup;
  const auto before = ReadLeague(data, 10);

  TmuxSession tmux(dir.path(), test::OnDate("1991-09-01 12:00:00", {GV_BINARY_DIR "/gridvane"}),
                   "tmux-256color", {"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(tmux.WaitForText("Press Any Key")) << tmux.Screen();
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Select Team")) << tmux.Screen();
  // The Update Stats drop-down must be open before Enter, or the wait for it to go could end
  // before it has even been drawn.
  tmux.Keys({"Left"});
  ASSERT_TRUE(tmux.WaitForText("Correct Player Stats")) << tmux.Screen();
  tmux.Keys({"Enter"});  // League Update
  // The drop-down names "Correct Player Stats" until the update's first screen replaces it.
  ASSERT_TRUE(tmux.WaitForTextGone("Correct Player Stats")) << tmux.Screen();

  // Rushing and receiving figures for the first three players, nothing for the others.
  std::vector<std::string> entered;
  std::string lastPlayer;
  int realTeamsBegun = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  for (;;) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << tmux.Screen();
    const std::string screen = tmux.Screen();
    const auto lines = tmux.Lines();
    if (screen.find("Correct Player Stats") != std::string::npos) break;  // back in the menu
    if (screen.find("Begin ") != std::string::npos &&
        screen.find("Finished") != std::string::npos) {
      tmux.Keys({"Enter"});
      ++realTeamsBegun;
      ASSERT_TRUE(tmux.WaitForTextGone("Finished")) << tmux.Screen();
      continue;
    }
    if (screen.find("FINISHED WITH THIS PLAYER") == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      continue;
    }
    const std::string player = PlayerOnScreen(lines);
    if (player.empty() || player == lastPlayer) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      continue;
    }
    lastPlayer = player;
    if (entered.size() < 3) {
      entered.push_back(player);
      tmux.Keys({"Down", "Down", "Enter"});  // Rushing / Receiving Stats
      ASSERT_TRUE(tmux.WaitForText("RUSHING ATTEMPTS")) << tmux.Screen();
      for (const char* figure : {"5", "80", "2", "25", "1"}) {
        tmux.Type(figure);
        tmux.Keys({"Enter"});
      }
      ASSERT_TRUE(tmux.WaitForText("Is Data Correct?")) << tmux.Screen();
      tmux.Keys({"Enter"});
      ASSERT_TRUE(tmux.WaitForText("FINISHED WITH THIS PLAYER")) << tmux.Screen();
    }
    tmux.Keys({"Enter"});  // FINISHED WITH THIS PLAYER
  }
  EXPECT_GT(realTeamsBegun, 5);
  ASSERT_EQ(entered.size(), 3u);

  const auto after = ReadLeague(data, 10);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, was] : before) {
    SCOPED_TRACE(name);
    const Rostered& now = after.at(name);
    const bool typed = std::find(entered.begin(), entered.end(), name) != entered.end();
    const bool reserve = was.record.position == kPositionReserve;
    const int rushYards = typed ? 80 : 0;
    EXPECT_EQ(now.record.season.rushYards, was.record.season.rushYards + rushYards);
    EXPECT_EQ(now.record.season.receivingYards,
              was.record.season.receivingYards + (typed ? 25 : 0));
    EXPECT_EQ(now.record.season.touchdowns, was.record.season.touchdowns + (typed ? 1 : 0));
    EXPECT_EQ(now.record.bench.rushYards, was.record.bench.rushYards + (reserve ? rushYards : 0));
    EXPECT_EQ(now.record.lastWeek.rushYards, reserve ? 0 : rushYards);
    EXPECT_EQ(now.record.lastWeek.receptions, reserve || !typed ? 0 : 2);
    EXPECT_EQ(now.record.season.passYards, was.record.season.passYards);
    EXPECT_EQ(now.record.name, was.record.name);
    EXPECT_EQ(now.record.position, was.record.position);
  }
  // Every roster file is still whole: 33 records.
  for (int t = 1; t <= 10; ++t) EXPECT_EQ(fs::file_size(data / TeamFileName(t)), 33u * 176u) << t;
}

}  // namespace
}  // namespace gv

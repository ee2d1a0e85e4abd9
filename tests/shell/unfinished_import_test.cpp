// SPDX-License-Identifier: MIT
// A week's import stopped half-way (import.jnl left in the data directory, some rosters holding
// the week and others not): the league manager's start-up names it and how to finish it, and
// the commands that would read the week whole refuse, writing nothing, until it is finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "newsletter/news_letter.h"
#include "platform/errors.h"
#include "season/end_season.h"
#include "session/session.h"
#include "shell/startup.h"
#include "stats/standings.h"
#include "store/import_journal.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;

// Keeps the screen as it stood at every key the program waited for.
class RecordingTerminal : public ScriptedTerminal {
 public:
  int ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) screensAtKeys.push_back(ScreenText());
    return ScriptedTerminal::ReadKey(timeoutMs);
  }
  std::vector<std::string> screensAtKeys;
};

std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename() != "gridvane.lck") {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return files;
}

bool Shown(const std::vector<std::string>& screens, const std::string& text) {
  for (const std::string& screen : screens)
    if (screen.find(text) != std::string::npos) return true;
  return false;
}

TEST(UnfinishedImport, IsNamedAtStartAndRefusedByWhatReadsTheWeekWhole) {
  test::TempDir dir;
  FixtureLeague league;
  league.Teams(3).Player(1, 1, test::MakePlayer("Joe Montana", 1, 3));
  league.TextFile("News.dat", {"THE STANDINGS"});
  const fs::path data = league.Write(dir.path());
  // Team 1's record has the week, the journal says team 2's is still to come.
  PlayerRecord before = league.PlayerAt(1, 1);
  PlayerRecord after = before;
  after.lastWeek.passAttempts = 30;
  PlayerRecord second = league.PlayerAt(2, 1);
  PlayerRecord secondAfter = second;
  secondAfter.lastWeek.passAttempts = 1;
  FileSystem files(data);
  WritePendingImport(files, data,
                     {"0123456789abcdef",
                      "week-7.csv",
                      {{TeamFileName(1), 1, before.Encode(), after.Encode()},
                       {TeamFileName(2), 1, second.Encode(), secondAfter.Encode()}}});

  RecordingTerminal terminal;
  FakeClock clock("09-08-1991");
  Session s(terminal, clock);
  test::Enter(s.files, dir.path());
  terminal.PushKeys({' ', ' '});  // the title, the message
  ASSERT_NO_THROW(StartUp(s));
  EXPECT_TRUE(Shown(terminal.screensAtKeys, "A week's statistics import was not finished"));
  EXPECT_TRUE(Shown(terminal.screensAtKeys, "(week-7.csv)"));
  EXPECT_TRUE(Shown(terminal.screensAtKeys, "Run gridvane-tool import-week --apply FILE"));

  const auto unchanged = Files(data);
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"the standings run", [&] { CalculateStandings(s); }},
      {"the newsletter", [&] { NewsLetter(s); }},
      {"the close-out", [&] { EndSeason(s, 1991); }},
  };
  for (const auto& [what, run] : commands) {
    SCOPED_TRACE(what);
    terminal.screensAtKeys.clear();
    terminal.PushKey(' ');  // the refusal
    ASSERT_NO_THROW(run());
    EXPECT_EQ(terminal.PendingKeys(), 0u);
    EXPECT_TRUE(Shown(terminal.screensAtKeys, "A Week's Statistics Import Was Not Finished"));
    EXPECT_TRUE(Shown(terminal.screensAtKeys, "(week-7.csv)"));
    EXPECT_EQ(Files(data), unchanged);
  }

  // Finished (the journal gone), the standings run goes ahead.
  DeletePendingImport(files, data);
  terminal.screensAtKeys.clear();
  terminal.PushKeys({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
  try {
    CalculateStandings(s);
  } catch (const std::exception&) {
    // the keys ran out somewhere in the run: it went past the refusal
  }
  EXPECT_FALSE(Shown(terminal.screensAtKeys, "A Week's Statistics Import Was Not Finished"));
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/stat_update.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/player_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/league_session.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

constexpr char kStatMenu[] = "FINISHED WITH THIS PLAYER";

std::string Row(const std::string& screen, int row) {
  return screen.substr(static_cast<std::size_t>(row - 1) * (kScreenCols + 1), kScreenCols);
}

// Keeps the screen as it stood when each key was taken, and names the entries that came up.
class RecordingTerminal : public test::RecordingTerminal {
 public:
  // "player / fantasy team" of every statistics entry that came up, in order (the test
  // players' names differ, so the keys taken on one entry's menu count once).
  std::vector<std::string> PlayersShown() const {
    std::vector<std::string> shown;
    for (const std::string& screen : screensAtKeys) {
      if (screen.find(kStatMenu) == std::string::npos) continue;
      std::string entry =
          Trim(Row(screen, 8).substr(20, 39)) + " / " + Trim(Row(screen, 20).substr(20, 39));
      if (shown.empty() || shown.back() != entry) shown.push_back(std::move(entry));
    }
    return shown;
  }
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StatUpdateTest : public ::testing::Test {
 protected:
  void Load(FixtureLeague league) {
    data_ = league.Write(dir_.path());
    test::Enter(s_.files, data_);
    test::LoadLeague(s_, league);
    s_.currentDate = "09-08-1991";
  }

  // Keys: each entry comes up on its menu and is left at once; a question is answered by Enter
  // (YES) or Right, Enter (NO), after the flush that every question makes.
  void Finish() { terminal_.PushKey(key::kEnter); }
  void Answer(bool yes) {
    terminal_.PushFlushPoint();
    if (!yes) terminal_.PushKey(key::kRight);
    terminal_.PushKey(key::kEnter);
  }

  void Run(int start) {
    StatUpdate(s_, start);
    EXPECT_EQ(terminal_.PendingKeys(), 0u) << "keys left over";
  }

  std::string Marker() { return test::ReadTeamRecord(data_, kLeagueInfoRecord).amountDue; }

  test::TempDir dir_;
  RecordingTerminal terminal_;
  FakeClock clock_;
  Session s_{terminal_, clock_};
  fs::path data_;
};

// Team t holds a full offensive lineup on places 1 to 7, all of real team 9 unless told.
FixtureLeague& FullOffence(FixtureLeague& league, int team, int realTeam = 9) {
  for (int position = 1; position <= 7; ++position)
    league.Player(team, position,
                  MakePlayer("Player " + std::to_string(team) + "-" + std::to_string(position),
                             position, realTeam));
  return league;
}

TEST_F(StatUpdateTest, HeldDraftOnlyShowsTheAlert) {
  for (const bool help : {false, true}) {
    SCOPED_TRACE(help ? "F1" : "any key");
    FixtureLeague league;
    league.Teams(2).LeagueInfo([](TeamRecord& r) {
      r.standingPlace = 1.0f;
      r.amountDue = "02 03 01";
    });
    FullOffence(league, 1);
    Load(league);
    const std::string mgmt = FileBytes(data_ / "Mgmt.dat");
    const std::string roster = FileBytes(data_ / "team1.dat");
    std::vector<int> topics;
    s_.ui.showHelp = [&] { topics.push_back(s_.ui.helpTopic); };
    terminal_.PushKey(help ? key::kF1 : ' ');
    const int beeps = terminal_.beeps();

    Run(1);
    ASSERT_EQ(terminal_.screensAtKeys.size(), 1u);
    const std::string& alert = terminal_.screensAtKeys[0];
    EXPECT_EQ(Row(alert, 11).substr(21, 40), "        Player Draft In Progress        ");
    EXPECT_EQ(Row(alert, 12).substr(21, 40), "     Please Close Out Player Draft      ");
    EXPECT_EQ(Row(alert, 13).substr(21, 40), "  Before Beginning Statistical Update   ");
    EXPECT_EQ(terminal_.beeps(), beeps + 1);
    EXPECT_EQ(topics, help ? std::vector<int>{127} : std::vector<int>{});
    EXPECT_EQ(FileBytes(data_ / "Mgmt.dat"), mgmt);
    EXPECT_EQ(FileBytes(data_ / "team1.dat"), roster);
    terminal_.screensAtKeys.clear();
  }
}

struct RosterCase {
  std::string name;
  int defenseUsed;
  int kickerSwitch;
  std::function<void(FixtureLeague&)> team2;  // the lineup of team 2
  std::string line;                           // team 2's line
};

void PrintTo(const RosterCase& c, std::ostream* out) { *out << c.name; }

class RosterCheckTest : public StatUpdateTest, public ::testing::WithParamInterface<RosterCase> {};

// Team 1 always has a complete lineup; team 2's decides whether the question comes. NO to
// "Continue" leaves the resume marker as it was and enters nothing.
TEST_P(RosterCheckTest, ListsEveryTeamWithItsLineup) {
  const RosterCase& c = GetParam();
  FixtureLeague league;
  league.Teams(2)
      .Config([&](LeagueConfig& config) { config.defenseUsed = c.defenseUsed; })
      .LeaderFlag(kKickerSwitch, c.kickerSwitch)
      .LeagueInfo([](TeamRecord& r) { r.amountDue = "03 05 00"; });
  FullOffence(league, 1);
  for (int position = 8; position <= 13; ++position)
    league.Player(1, position, MakePlayer("Defender", position, 9));
  c.team2(league);
  Load(league);
  const bool incomplete = c.line.find("INCOMPLETE") != std::string::npos;
  if (incomplete) Answer(false);
  const int beeps = terminal_.beeps();
  // A complete league goes on to the update: with no question asked of it, the first real
  // team's question ends it.
  if (!incomplete) Answer(false);

  Run(1);
  ASSERT_FALSE(terminal_.screensAtKeys.empty());
  const std::string& check = terminal_.screensAtKeys[0];
  EXPECT_EQ(Trim(Row(check, 7).substr(20, 39)), "Checking Rosters");
  EXPECT_EQ(Row(check, 8).substr(20, 18), "team 1 - roster ok");
  EXPECT_EQ(Row(check, 9).substr(20, c.line.size()), c.line);
  EXPECT_EQ(check.find("Some Rosters Incomplete") != std::string::npos, incomplete);
  EXPECT_EQ(terminal_.beeps(), beeps + (incomplete ? 1 : 0));
  EXPECT_EQ(Marker(), incomplete ? "03 05 00" : "03 02 00");
  EXPECT_TRUE(terminal_.PlayersShown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    StatUpdate, RosterCheckTest,
    ::testing::Values(RosterCase{"OffenceComplete", 0, -1,
                                 [](FixtureLeague& l) { FullOffence(l, 2); }, "team 2 - roster ok"},
                      RosterCase{"MissingTightEnd", 0, -1,
                                 [](FixtureLeague& l) {
                                   FullOffence(l, 2);
                                   l.Player(2, 6, MakePlayer("Tight End", kPositionReserve, 9));
                                 },
                                 "TEAM 2 ROSTER INCOMPLETE"},
                      RosterCase{"MissingKickerWithKickers", 0, -1,
                                 [](FixtureLeague& l) {
                                   FullOffence(l, 2);
                                   l.Player(2, 7, MakePlayer("open", 0, 0));
                                 },
                                 "TEAM 2 ROSTER INCOMPLETE"},
                      RosterCase{"MissingKickerWithKickersOff", 0, 0,
                                 [](FixtureLeague& l) {
                                   FullOffence(l, 2);
                                   l.Player(2, 7, MakePlayer("open", 0, 0));
                                 },
                                 "team 2 - roster ok"},
                      RosterCase{"NoDefenceWhenTheLeagueHasNone", 0, -1,
                                 [](FixtureLeague& l) { FullOffence(l, 2); }, "team 2 - roster ok"},
                      RosterCase{"NoDefenceWhenTheLeagueHasOne", 1, -1,
                                 [](FixtureLeague& l) { FullOffence(l, 2); },
                                 "TEAM 2 ROSTER INCOMPLETE"},
                      RosterCase{"FullDefence", 1, -1,
                                 [](FixtureLeague& l) {
                                   FullOffence(l, 2);
                                   for (int position = 8; position <= 13; ++position)
                                     l.Player(2, position, MakePlayer("Defender", position, 9));
                                 },
                                 "team 2 - roster ok"},
                      RosterCase{"StarterBeyondTheRosterSize", 0, -1,
                                 [](FixtureLeague& l) {
                                   l.Config([](LeagueConfig& config) { config.rosterSize = 7; });
                                   FullOffence(l, 2);
                                   l.Player(2, 6, MakePlayer("Reserve", kPositionReserve, 9));
                                   l.Player(2, 8, MakePlayer("Tight End", 6, 9));
                                 },
                                 "TEAM 2 ROSTER INCOMPLETE"}),
    [](const auto& info) { return info.param.name; });

TEST_F(StatUpdateTest, IncompleteRostersGoOnWhenTheCommissionerSaysSo) {
  FixtureLeague league;
  league.Teams(1).RealTeams(2);
  FullOffence(league, 1, 1);
  league.Player(1, 6, MakePlayer("Tight End", kPositionReserve, 1));
  Load(league);
  Answer(true);  // Continue
  for (int player = 1; player <= 7; ++player) Finish();
  Answer(false);  // after real team 1
  Run(1);
  EXPECT_TRUE(terminal_.EverShowed("Some Rosters Incomplete"));
  EXPECT_EQ(terminal_.PlayersShown().size(), 7u);
  EXPECT_EQ(Marker(), "03 02 00");
}

// Team names of the full 30 characters are cut inside the box; the state of the lineup is shown
// whole.
TEST_F(StatUpdateTest, LongTeamNamesStayInsideTheRosterCheckBox) {
  FixtureLeague league;
  league.Teams(2)
      .RealTeams(2)
      .Team(1, [](TeamRecord& t) { t.teamName = "Abcdefghijklmnopqrstuvwxyz Abc"; })
      .Team(2, [](TeamRecord& t) { t.teamName = "Zyxwvutsrqponmlkjihgfedcba Zyx"; });
  FullOffence(league, 1, 1);
  Load(league);
  Answer(false);  // "Some Rosters Incomplete": team 2 has nobody
  Run(1);
  const std::string& screen = terminal_.screensAtKeys.back();
  EXPECT_EQ(Row(screen, 8).substr(20, 40),
            PadRight("abcdefghijklmnopqrstuvwxyz - roster ok", 39) + Row(screen, 7)[59]);
  EXPECT_EQ(Row(screen, 9).substr(20, 40),
            "ZYXWVUTSRQPONMLKJIHGF ROSTER INCOMPLETE" + std::string(1, Row(screen, 7)[59]));
}

// Real teams 1 to 9; players on real teams 7 and 8.
FixtureLeague ResumableLeague() {
  FixtureLeague league;
  league.Teams(1).RealTeams(9);
  FullOffence(league, 1, 7);
  league.Player(1, 8, MakePlayer("Jerry Rice", kPositionReserve, 8));
  return league;
}

TEST_F(StatUpdateTest, NoBetweenRealTeamsHoldsTheUpdateAndTheNextStartsThere) {
  Load(ResumableLeague());
  for (int realTeam = 1; realTeam <= 6; ++realTeam) Answer(true);
  for (int player = 1; player <= 7; ++player) Finish();
  Answer(false);  // after real team 7
  Run(1);
  EXPECT_EQ(Marker(), "03 08 00");
  EXPECT_TRUE(terminal_.EverShowed("Nick 7 Finished"));
  EXPECT_TRUE(terminal_.EverShowed("Begin Nick 8?"));
  EXPECT_EQ(terminal_.PlayersShown().size(), 7u);
  EXPECT_EQ(terminal_.PlayersShown().front(), "Player 1-1 / TEAM 1");

  const int start = UpdateStartTeam(test::ReadTeamRecord(data_, kLeagueInfoRecord));
  EXPECT_EQ(start, 8);
  terminal_.screensAtKeys.clear();
  Finish();      // Jerry Rice
  Answer(true);  // after real team 8; none after the last
  Run(start);
  EXPECT_EQ(terminal_.PlayersShown(), std::vector<std::string>{"Jerry Rice / TEAM 1"});
  EXPECT_EQ(Marker(), kNothingHeld);
  EXPECT_EQ(s_.selectedTeam, 0);
}

// An update held on one league date and entered on another says where it stopped and since
// when; NO leaves it held as it was, YES goes on there. A run that counts the week asks first,
// opening on NO.
TEST_F(StatUpdateTest, AHeldUpdateIsNeverResumedOrCountedUnseen) {
  Load(ResumableLeague());
  for (int realTeam = 1; realTeam <= 6; ++realTeam) Answer(true);
  for (int player = 1; player <= 7; ++player) Finish();
  Answer(false);  // after real team 7
  Run(1);
  EXPECT_EQ(test::ReadTeamRecord(data_, kLeagueCountersRecord).teamName, "09-08-1991");
  const std::optional<HeldUpdate> held = HeldWeeklyUpdate(s_);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->realTeam, 8);
  EXPECT_EQ(held->date, "09-08-1991");

  s_.currentDate = "09-15-1991";
  const std::string mgmt = FileBytes(data_ / "Mgmt.dat");
  terminal_.screensAtKeys.clear();
  Answer(false);
  Run(8);
  EXPECT_TRUE(terminal_.EverShowed("League Update Held Since 09-08-1991"));
  EXPECT_TRUE(terminal_.EverShowed("Resume With Nick 8?"));
  EXPECT_EQ(s_.ui.helpTopic, 111);
  EXPECT_TRUE(terminal_.PlayersShown().empty());
  EXPECT_EQ(FileBytes(data_ / "Mgmt.dat"), mgmt);

  // The standings' question opens on NO.
  terminal_.PushFlushPoint();
  terminal_.PushKey(key::kEnter);
  EXPECT_FALSE(CountWeekDespiteHeldUpdate(s_, "Calculate Anyway?"));
  EXPECT_TRUE(terminal_.EverShowed("League Update Held At Nick 8 Since 09-08-1991"));
  EXPECT_TRUE(terminal_.EverShowed("Calculate Anyway?"));
  EXPECT_EQ(s_.ui.helpTopic, 112);
  terminal_.PushFlushPoint();
  terminal_.PushKeys({key::kLeft, key::kEnter});
  EXPECT_TRUE(CountWeekDespiteHeldUpdate(s_, "Calculate Anyway?"));

  terminal_.screensAtKeys.clear();
  Answer(true);  // Resume With Nick 8?
  Finish();      // Jerry Rice
  Answer(true);  // after real team 8
  Run(8);
  EXPECT_EQ(terminal_.PlayersShown(), std::vector<std::string>{"Jerry Rice / TEAM 1"});
  EXPECT_EQ(Marker(), kNothingHeld);
  EXPECT_FALSE(HeldWeeklyUpdate(s_));
  EXPECT_TRUE(CountWeekDespiteHeldUpdate(s_, "Calculate Anyway?"));  // nothing asked
}

// A league written by another program holds no date with its held marker: the update is still
// never resumed unseen.
TEST_F(StatUpdateTest, AHeldUpdateWithoutItsDateIsAskedForEveryTime) {
  FixtureLeague league = ResumableLeague();
  league.LeagueInfo([](TeamRecord& r) { r.amountDue = "03 08 00"; });
  league.Counters([](TeamRecord& r) { r.teamName = "open"; });
  Load(league);
  Answer(false);
  Run(8);
  EXPECT_TRUE(terminal_.EverShowed("League Update Held"));
  EXPECT_FALSE(terminal_.EverShowed("Since"));
  EXPECT_EQ(Marker(), "03 08 00");
}

// talent.dat with an open place between real teams in use (real teams 1, 3 and 4; the count is
// 3): the open place is passed over and the teams after it still come up.
TEST_F(StatUpdateTest, OpenRealTeamPlaceIsPassedOver) {
  const auto league = [] {
    FixtureLeague l;
    l.Teams(1).RealTeams(4).RealTeam(2, "open", "");
    FullOffence(l, 1, 1);
    l.Player(1, 8, MakePlayer("Jerry Rice", kPositionReserve, 4));
    return l;
  };
  Load(league());
  for (int player = 1; player <= 7; ++player) Finish();
  Answer(true);   // after real team 1
  Answer(false);  // after real team 3
  Run(1);
  EXPECT_TRUE(terminal_.EverShowed("Begin Nick 3?"));
  EXPECT_FALSE(terminal_.EverShowed("Begin ?"));
  EXPECT_EQ(Marker(), "03 04 00");

  terminal_.screensAtKeys.clear();
  Finish();  // Jerry Rice; no question after the last real team
  Run(UpdateStartTeam(test::ReadTeamRecord(data_, kLeagueInfoRecord)));
  EXPECT_EQ(terminal_.PlayersShown(), std::vector<std::string>{"Jerry Rice / TEAM 1"});
  EXPECT_EQ(Marker(), kNothingHeld);
}

// A league of 32 real teams walks 29 to 32 after 28, holds before them with their numbers and
// resumes there.
TEST_F(StatUpdateTest, RealTeamsPast28ComeUpAfter28) {
  FixtureLeague league;
  league.Teams(1).RealTeams(32);
  FullOffence(league, 1, 28);
  league.Player(1, 8, MakePlayer("Steve Largent", kPositionReserve, 31))
      .Player(1, 9, MakePlayer("Art Monk", kPositionReserve, 32));
  Load(league);
  for (int realTeam = 1; realTeam <= 27; ++realTeam) Answer(true);
  for (int player = 1; player <= 7; ++player) Finish();
  Answer(true);   // after real team 28
  Answer(true);   // 29
  Answer(false);  // 30, before 31
  Run(1);
  EXPECT_TRUE(terminal_.EverShowed("Begin Nick 29?"));
  EXPECT_TRUE(terminal_.EverShowed("Begin Nick 31?"));
  EXPECT_EQ(Marker(), "03 31 00");

  terminal_.screensAtKeys.clear();
  Finish();      // Steve Largent
  Answer(true);  // after real team 31
  Finish();      // Art Monk; no question after the last real team
  Run(UpdateStartTeam(test::ReadTeamRecord(data_, kLeagueInfoRecord)));
  EXPECT_EQ(terminal_.PlayersShown(),
            (std::vector<std::string>{"Steve Largent / TEAM 1", "Art Monk / TEAM 1"}));
  EXPECT_TRUE(terminal_.EverShowed("CITY 31 NICK 31")) << "the entry names his real team";
  EXPECT_EQ(Marker(), kNothingHeld);
}

TEST_F(StatUpdateTest, PlayersComeUpByRealTeamThenFantasyTeam) {
  FixtureLeague league;
  league.Teams(3).RealTeams(3).Config([](LeagueConfig& c) { c.rosterSize = 12; });
  for (int team = 1; team <= 3; ++team) FullOffence(league, team, 3);
  league.Player(3, 9, MakePlayer("Rice", kPositionReserve, 1))
      .Player(1, 10, MakePlayer("Taylor", kPositionReserve, 1))
      .Player(2, 8, MakePlayer("Craig", kPositionReserve, 2))
      .Player(1, 12, MakePlayer("Young", kPositionReserve, 1))
      .Player(1, 13, MakePlayer("Beyond The Roster", kPositionReserve, 1));
  Load(league);
  for (int i = 0; i < 3; ++i) Finish();
  Answer(true);
  Finish();
  Answer(false);
  Run(1);
  EXPECT_EQ(terminal_.PlayersShown(),
            (std::vector<std::string>{"Taylor / TEAM 1", "Young / TEAM 1", "Rice / TEAM 3",
                                      "Craig / TEAM 2"}));
  EXPECT_EQ(Marker(), "03 03 00");
}

TEST_F(StatUpdateTest, EntryModeChoosesTheUpdateRule) {
  struct ModeCase {
    int mode;
    int shown;
    int lastWeekRushYards;  // after 385 typed over a season of 300
  };
  for (const ModeCase& c : {ModeCase{kEnterSeasonTotals, 1, 85},
                            ModeCase{kEnterWeeklyStats, 1, 385}, ModeCase{3, 0, 5}}) {
    SCOPED_TRACE(c.mode);
    FixtureLeague league;
    league.Teams(1).RealTeams(1).Config(
        [&](LeagueConfig& config) { config.statEntryMode = c.mode; });
    FullOffence(league, 1, 0);
    league.Player(1, 2, [](PlayerRecord& p) {
      p.realTeam = 1;
      p.season.rushYards = 300;
      p.lastWeek.rushYards = 5;
    });
    Load(league);
    terminal_.screensAtKeys.clear();
    if (c.shown == 1) {
      // Rushing / Receiving Stats, rushing yards 385, confirm, finish.
      terminal_.PushKeys({key::kDown, key::kDown, key::kEnter, key::kEnter, key::kCtrlY, '3', '8',
                          '5', key::kEnter, key::kEnter, key::kEnter, key::kEnter});
      Answer(true);
      Finish();
    }
    Run(1);
    EXPECT_EQ(static_cast<int>(terminal_.PlayersShown().size()), c.shown);
    EXPECT_EQ(test::ReadPlayerRecord(data_, 1, 2).lastWeek.rushYards, c.lastWeekRushYards);
  }
}

TEST(UpdateStartTeam, FromTheResumeMarker) {
  const std::vector<std::pair<std::string, int>> cases{
      {"03 08 00", 8}, {"03 12 00", 12}, {"00 00 00", 1}, {"02 08 00", 1},
      {"", 1},         {"03", 1},        {"03 xx 00", 1}, {"03 00 00", 1}};
  for (const auto& [marker, start] : cases) {
    TeamRecord league;
    league.amountDue = marker;
    EXPECT_EQ(UpdateStartTeam(league), start) << marker;
  }
  EXPECT_EQ(UpdateHeldMarker(8), "03 08 00");
  EXPECT_EQ(UpdateHeldMarker(12), "03 12 00");
}

// Every write of a weekly update over two real teams may fail: the update then ends in the error
// of the failure and every league file is whole, each record old or new.
TEST_F(StatUpdateTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  FixtureLeague league;
  league.Teams(1).RealTeams(2).Config([](LeagueConfig& c) { c.statEntryMode = kEnterWeeklyStats; });
  FullOffence(league, 1, 0);
  league.Player(1, 2, [](PlayerRecord& p) {
    p.realTeam = 1;
    p.season.rushYards = 300;
  });
  league.Player(1, 8, MakePlayer("Jerry Rice", kPositionReserve, 2));
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s_.files.UseCalls(calls);
  test::FaultTable table(dir_.path(), calls);
  // Each real team is one unit: a stop leaves the update done up to a real team.
  table.ResumePoints();
  const test::FaultTableCounts counts = table.Run(
      [&] {
        s_.CloseRoster();
        s_.mgmtFile.reset();
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
        terminal_.ClearKeys();
        Load(league);
        // Rushing / Receiving Stats, rushing yards 385, confirm, finish; then real team 2.
        terminal_.PushKeys({key::kDown, key::kDown, key::kEnter, key::kEnter, key::kCtrlY, '3', '8',
                            '5', key::kEnter, key::kEnter, key::kEnter, key::kEnter});
        Answer(true);
        Finish();
        Answer(true);
        Finish();
      },
      [&] { Run(1); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

}  // namespace
}  // namespace gv

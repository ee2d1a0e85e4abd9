// SPDX-License-Identifier: MIT
#include "season/league_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/startup.h"
#include "store/roster_file.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;
using test::MakePlayer;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string NewRosterBytes() {
  std::string bytes;
  for (int k = 1; k <= kRosterFileRecords; ++k) {
    const std::vector<std::uint8_t> record = NewRosterRecord(k).Encode();
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// A league of `teams` teams loaded as start-up loads it, team t's place 1 holding "Player t".
class LeagueEditorTest : public ::testing::Test {
 protected:
  void Load(int teams, int selected = 0) {
    lg.Teams(teams).Config([](LeagueConfig& c) {
      c.leagueType = 3;
      c.draftFunds = 100;
    });
    for (int t = 1; t <= teams; ++t)
      lg.Player(t, 1, MakePlayer("Player " + std::to_string(t), 1, 3));
    data = lg.Write(dir.path());
    test::Enter(s.files, data);
    s.configFile.emplace(s.files, "gvn.cfg", LeagueConfig::kSize);
    s.config = lg.config();
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    FillBuiltInLists(s);
    LoadTeams(s);
    ResetWindowStyles(s.ui);
    if (selected != 0) {
      s.selectedTeam = selected;
      s.OpenRoster(selected);
    }
  }

  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) term.PushKey(k);
  }
  // The editor's menu entry (1..4), then the team list's entry when given.
  void Choose(int entry, int team = 0) {
    for (int i = 1; i < entry; ++i) Keys({key::kDown});
    Keys({key::kEnter});
    if (team == 0) return;
    for (int i = 1; i < team; ++i) Keys({key::kDown});
    Keys({key::kEnter});
  }
  // A field's text replaced by `text`, then Enter.
  void Type(const std::string& text) {
    Keys({key::kCtrlY});
    term.PushText(text);
    Keys({key::kEnter});
  }
  // A question that opens on YES (Right moves to NO) or, `opensOnNo`, on NO.
  void Answer(bool yes, bool opensOnNo = false) {
    term.PushFlushPoint();
    if (yes == opensOnNo) Keys({yes ? key::kLeft : key::kRight});
    Keys({key::kEnter});
  }
  void Run() {
    LeagueEditor(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
    EXPECT_EQ(s.ui.menuContext, 0);
  }
  // The teams the next start-up finds.
  int TeamsAtStartUp() {
    Session fresh{term, clock};
    test::Enter(fresh.files, data);
    fresh.mgmtFile.emplace(fresh.files, "Mgmt.dat", TeamRecord::kSize);
    LoadTeams(fresh);
    return fresh.teamCount;
  }
  std::string FirstPlayer(int team) { return Trim(test::ReadPlayerRecord(data, team, 1).name); }
  std::string Mgmt() { return Bytes(data / "Mgmt.dat"); }

  test::TempDir dir;
  FixtureLeague lg;
  fs::path data;
  test::FlushPointTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

TEST_F(LeagueEditorTest, TheMenuSetsItsHelpContextAndReturnLeavesEverythingAsItWas) {
  Load(4, 2);
  const std::string mgmt = Mgmt();
  Keys({key::kDown, key::kF1});
  EXPECT_THROW(LeagueEditor(s), KeysExhausted);
  EXPECT_EQ(s.ui.menuContext, 9);
  EXPECT_EQ(s.ui.helpTopic, 104);  // F1 on the second entry
  EXPECT_EQ(term.RowText(9).substr(15, 49),
            std::string(18, ' ') + "League Editor" + std::string(18, ' '));
  EXPECT_NE(term.ScreenText().find("Return To Main Menu"), std::string::npos);
  for (const bool escape : {true, false}) {
    if (escape)
      Keys({key::kEsc});
    else
      Choose(4);
    Run();
    EXPECT_EQ(Mgmt(), mgmt);
    EXPECT_EQ(s.selectedTeam, 2);
    EXPECT_EQ(s.rosterFileTeam, 2);
  }
}

TEST_F(LeagueEditorTest, TheTeamListOfAnActionKeepsTheHelpOfATeamChoice) {
  Load(4);
  Keys({key::kEnter, key::kDown, key::kF1});
  EXPECT_THROW(LeagueEditor(s), KeysExhausted);
  EXPECT_EQ(s.ui.helpTopic, 94);
}

TEST_F(LeagueEditorTest, ChangingNamesWritesOnlyTheNamesAndSelectsTheTeam) {
  lg.Team(3, [](TeamRecord& r) {
    r.expenditures = 12.5;
    r.amountDue = " 12.5";
    r.weeklyWinnings = 4;
  });
  Load(4, 1);
  Choose(1, 3);
  Type("Drag");
  Type("Ann");
  Answer(false);  // back to the team name, with the texts typed so far
  Keys({key::kRight, key::kRight, key::kRight, key::kRight});
  term.PushText("ons");
  Keys({key::kEnter, key::kDown});  // past the owner's name unchanged
  Answer(true);
  Run();
  TeamRecord expected = lg.TeamAt(3);
  expected.teamName = "Dragons";
  expected.ownerName = "Ann";
  EXPECT_EQ(test::ReadTeamRecord(data, 3), expected);
  EXPECT_EQ(test::ReadTeamRecord(data, 2), lg.TeamAt(2));
  EXPECT_EQ(s.teamNames[3], "Dragons");
  EXPECT_EQ(s.ownerNames[3], "Ann");
  EXPECT_EQ(s.selectedTeam, 3);
  EXPECT_EQ(s.rosterFileTeam, 3);
}

TEST_F(LeagueEditorTest, UpAndEscapeGoBackToTheTeamName) {
  Load(2);
  Choose(1, 2);
  Type("First");
  Keys({key::kUp});  // from the owner's name back to the team name
  Type("Second");
  term.PushText("Lost");
  Keys({key::kEsc});  // the owner's text is restored, then the team name again
  Keys({key::kUp});   // Up from the team name stays there
  Keys({key::kEnter, key::kEnter});
  Answer(true);
  Run();
  EXPECT_EQ(test::ReadTeamRecord(data, 2).teamName, "Second");
  EXPECT_EQ(test::ReadTeamRecord(data, 2).ownerName, "Owner 2");
}

TEST_F(LeagueEditorTest, TheNameOpenIsRefusedBecauseItWouldEndTheTeamList) {
  Load(3);
  const auto refused = [&] {
    Choose(1, 2);
    Type("open");
    Type("Bo");
    Answer(true);
  };
  refused();
  EXPECT_THROW(LeagueEditor(s), KeysExhausted);
  EXPECT_NE(term.ScreenText().find("\"open\" marks an unused team record:"), std::string::npos);
  refused();
  Keys({' '});
  Type("Openers");
  Keys({key::kEnter});
  Answer(true);
  LeagueEditor(s);
  EXPECT_EQ(test::ReadTeamRecord(data, 2).teamName, "Openers");
  EXPECT_EQ(TeamsAtStartUp(), 3);
}

TEST_F(LeagueEditorTest, AnExpansionTeamGetsAnEmptyRosterAndNoMoney) {
  Load(8, 2);
  // A roster file left behind under the new number is replaced.
  { std::ofstream(data / "team9.dat") << "left over"; }
  Choose(2);
  EXPECT_THROW(LeagueEditor(s), KeysExhausted);
  EXPECT_EQ(term.RowText(14).substr(30, 19), "    Team 9 of 9    ");
  EXPECT_EQ(term.RowText(9).substr(18, 43), "Team Name    " + std::string(30, '\xB0'));
  EXPECT_EQ(term.RowText(11).substr(18, 43), "Owner's Name " + std::string(30, '\xB0'));
  EXPECT_EQ(s.ui.helpTopic, 1);

  s.teamCount = 8;
  Choose(2);
  Type("Expansion Club");
  Type("New Owner");
  Answer(true);
  Run();
  EXPECT_EQ(Bytes(data / "team9.dat"), NewRosterBytes());
  TeamRecord expected;
  expected.teamName = "Expansion Club";
  expected.ownerName = "New Owner";
  expected.amountDue = "00 00 00";
  EXPECT_EQ(test::ReadTeamRecord(data, 9), expected);
  EXPECT_EQ(s.teamCount, 9);
  EXPECT_EQ(s.teamNames[9], "Expansion Club");
  EXPECT_EQ(TeamsAtStartUp(), 9);
  EXPECT_EQ(s.selectedTeam, 2);
  EXPECT_EQ(s.rosterFileTeam, 2);
}

TEST_F(LeagueEditorTest, AFullLeagueOrAnOnlyTeamIsRefusedWithANote) {
  struct Case {
    int teams, entry;
    std::string note;
  };
  for (const Case& c :
       {Case{15, 2, "The league already has 15 teams:"}, Case{1, 3, "The league's only team"}}) {
    lg = FixtureLeague();
    Load(c.teams, 1);
    const std::string mgmt = Mgmt();
    Choose(c.entry);
    EXPECT_THROW(LeagueEditor(s), KeysExhausted);
    EXPECT_NE(term.ScreenText().find(c.note), std::string::npos) << c.teams;
    Keys({' '});
    Choose(c.entry);
    Keys({' '});
    LeagueEditor(s);
    EXPECT_EQ(Mgmt(), mgmt);
    EXPECT_EQ(s.teamCount, c.teams);
    EXPECT_FALSE(fs::exists(data / "team16.dat"));
    EXPECT_EQ(FirstPlayer(1), "Player 1");
  }
}

// A held draft's order names the teams it was prepared with: no team comes or goes until the
// draft is closed out, and the names may still be changed.
TEST_F(LeagueEditorTest, AHeldDraftKeepsTheTeamsAsTheyAre) {
  for (int entry : {2, 3}) {
    SCOPED_TRACE(entry);
    lg = FixtureLeague();
    lg.LeagueInfo([](TeamRecord& t) {
      t.standingPlace = 1.0f;
      t.amountDue = " 1  0 02";
    });
    Load(3, 1);
    const std::string mgmt = Mgmt();
    Choose(entry);
    EXPECT_THROW(LeagueEditor(s), KeysExhausted);
    EXPECT_NE(term.ScreenText().find("A player draft is being held:"), std::string::npos);
    EXPECT_NE(term.ScreenText().find(entry == 2 ? "close it out before adding a team."
                                                : "close it out before deleting a team."),
              std::string::npos);
    Keys({' '});
    Choose(entry);
    Keys({' '});
    LeagueEditor(s);
    EXPECT_EQ(Mgmt(), mgmt);
    EXPECT_EQ(s.teamCount, 3);
    EXPECT_FALSE(fs::exists(data / "team4.dat"));
    EXPECT_TRUE(fs::exists(data / "team3.dat"));
  }
}

TEST_F(LeagueEditorTest, ATeamAnsweredNoIsKeptAndStaysSelected) {
  Load(3);
  const std::string mgmt = Mgmt();
  Choose(3, 2);
  EXPECT_THROW(LeagueEditor(s), KeysExhausted);
  EXPECT_NE(term.RowText(11).find("Team 2"), std::string::npos);
  EXPECT_NE(term.RowText(12).find("Delete This Team?"), std::string::npos);
  s.teamCount = 3;
  Choose(3, 2);
  term.PushFlushPoint();
  Keys({key::kEnter});  // the question opens on NO
  Run();
  EXPECT_EQ(Mgmt(), mgmt);
  EXPECT_EQ(FirstPlayer(2), "Player 2");
  EXPECT_EQ(s.selectedTeam, 2);
  EXPECT_EQ(s.rosterFileTeam, 2);
}

// Teams after the deleted one move down with their records and rosters; the last record is free.
TEST_F(LeagueEditorTest, DeletingATeamMovesTheLaterTeamsDown) {
  for (const int gone : {1, 2, 4}) {
    SCOPED_TRACE(gone);
    lg = FixtureLeague();
    lg.Team(3, [](TeamRecord& r) { r.expenditures = 30; });
    Load(4, 3);
    Choose(3, gone);
    Answer(true, true);
    Run();
    for (int t = 1; t <= 3; ++t) {
      const int was = t < gone ? t : t + 1;
      TeamRecord expected = lg.TeamAt(was);
      EXPECT_EQ(test::ReadTeamRecord(data, t), expected) << t;
      EXPECT_EQ(FirstPlayer(t), "Player " + std::to_string(was));
      EXPECT_EQ(s.teamNames[t], "Team " + std::to_string(was));
      EXPECT_EQ(s.ownerNames[t], "Owner " + std::to_string(was));
    }
    EXPECT_EQ(test::ReadTeamRecord(data, 4), FreeTeamRecord(100));
    EXPECT_FALSE(fs::exists(data / "team4.dat"));
    EXPECT_EQ(s.teamNames[4], "");
    EXPECT_EQ(s.teamCount, 3);
    EXPECT_EQ(s.selectedTeam, 0);
    EXPECT_FALSE(s.rosterFile.has_value());
    EXPECT_EQ(TeamsAtStartUp(), 3);
    EXPECT_FALSE(fs::exists(data / "transact.dat"));
  }
}

// A team without a roster file (as a stop in the middle of a deletion leaves one) moves down
// without one; the deletion goes on with the teams after it.
TEST_F(LeagueEditorTest, ATeamWithoutARosterFileMovesDownWithoutOne) {
  lg.Without("team2.dat");
  Load(3);
  Choose(3, 1);
  Answer(true, true);
  Run();
  EXPECT_EQ(test::ReadTeamRecord(data, 1), lg.TeamAt(2));
  EXPECT_FALSE(fs::exists(data / "team1.dat"));
  EXPECT_EQ(FirstPlayer(2), "Player 3");
  EXPECT_FALSE(fs::exists(data / "team3.dat"));
  EXPECT_EQ(TeamsAtStartUp(), 2);
}

// Every write of the league editor may fail, or the program stop before it: renaming a team,
// adding one and deleting one then end in the error of the failure, and after the next start-up
// the league is as it was or as the change left it, never a team twice or without its roster.
TEST_F(LeagueEditorTest, EveryFaultEndsInItsErrorAndLeavesWholeRecords) {
  struct Case {
    const char* what;
    std::function<void()> keys;
  };
  const std::vector<Case> cases = {
      {"rename",
       [&] {
         Choose(1, 2);
         Type("New Name");
         Type("New Owner");
         Answer(true);
       }},
      {"add",
       [&] {
         Choose(2);
         Type("Expansion");
         Type("Their Owner");
         Answer(true);
       }},
      {"delete",
       [&] {
         Choose(3, 2);
         Answer(true, true);
       }},
  };
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  int runs = 0, crashes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FaultTable table(dir.path(), calls);
    table.WholeOrNothing();
    const test::FaultTableCounts counts = table.Run(
        [&] {
          s.CloseRoster();
          s.mgmtFile.reset();
          s.configFile.reset();
          for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
          term.ClearKeys();
          lg = FixtureLeague();
          Load(4);
          c.keys();
        },
        [&] { LeagueEditor(s); });
    EXPECT_GT(counts.runs, 3 * counts.changes);
    runs += counts.runs;
    crashes += counts.crashes;
  }
  RecordProperty("faulty_runs", runs);
  RecordProperty("crash_points", crashes);
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "shell/undo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draft/held_position.h"
#include "draft/player_draft.h"
#include "finance/prize_money.h"
#include "platform/files.h"
#include "roster/charge_fee.h"
#include "roster/free_agent.h"
#include "roster/player_trades.h"
#include "roster/release_from_roster.h"
#include "season/end_season.h"
#include "season/league_editor.h"
#include "session/session.h"
#include "shell/main_menu.h"
#include "shell/snapshot_keeper.h"
#include "shell/startup.h"
#include "stats/standings.h"
#include "store/league_config.h"
#include "store/league_lock.h"
#include "store/player_record.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "store/stat_set.h"
#include "support/fake_clock.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using namespace gv::key;
using test::FixtureLeague;
using test::MakePlayer;
using Files = std::map<std::string, std::string>;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A league with fees, players on the first two teams, started as the program starts it, and the
// program's keeper of snapshots around each command a test runs.
// Keeps the screen as it stood at every key the program waited for.
class RecordingTerminal : public test::FlushPointTerminal {
 public:
  int ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) screens.push_back(ScreenText());
    return FlushPointTerminal::ReadKey(timeoutMs);
  }
  std::vector<std::string> screens;
};

struct UndoTest : ::testing::Test {
  test::TempDir dir;
  RecordingTerminal term;
  FakeClock clock{"10-14-2026"};
  Session s{term, clock};
  fs::path data;
  std::optional<SnapshotKeeper> keeper;

  UndoTest() {
    FixtureLeague league;
    league.Teams(3)
        .DataDirectory("DATA")
        .Config([](LeagueConfig& c) {
          c.leagueType = kAuctionLeague;
          c.signingFee = 25;
          c.tradeFee = 2.5f;
          c.defenseUsed = 1;
        })
        .Player(1, 1, MakePlayer("Barry Runner", 2, 1))
        .Player(1, 2, MakePlayer("Sam Kicker", 12, 2))
        .Player(2, 1, MakePlayer("Jerry Catcher", 4, 3));
    Open(league);
  }

  // Starts the program's session on `league`, in place of the one open.
  void Open(const FixtureLeague& league) {
    keeper.reset();
    s.CloseRoster();
    s.mgmtFile.reset();
    s.configFile.reset();
    s.leagueLock = FileLock();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    data = league.Write(dir.path());
    test::Enter(s.files, dir.path());
    term.PushKey(' ');  // the title
    StartUp(s);
    keeper.emplace(s);
  }

  // Every file of the league's start and data directories, the lock and the work files aside.
  Files LeagueFiles() const {
    Files files;
    for (const fs::path& folder : {dir.path(), data})
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != kLeagueLockName &&
            entry.path().extension() != ".tmp")
          files[fs::relative(entry.path(), dir.path()).string()] = Slurp(entry.path());
    return files;
  }
  void Answer(bool yes, bool startsOnYes) {
    term.PushFlushPoint();
    if (yes != startsOnYes) term.PushKey(startsOnYes ? kRight : kLeft);
    term.PushKey(kEnter);
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) term.PushKey(c);
  }
  // One menu command, as the main menu runs it.
  void Command(const std::string& name, const std::function<void()>& operation) {
    keeper->BeginCommand(name);
    operation();
    keeper->EndCommand();
    s.selectedTeam = 0;
    s.CloseRoster();
  }
  void Select(int team) {
    s.selectedTeam = team;
    s.OpenRoster(team);
  }
  void Sign(const std::string& name) {
    Command("Sign Free Agent", [&] {
      Select(1);
      Type(name);
      term.PushKeys({kEnter});
      Type("10");
      term.PushKeys({kEnter});
      Answer(true, true);                       // Is Data Correct
      term.PushKeys({kEnter, kEnter, kEnter});  // real team 1, the QB place, no statistics
      SignFreeAgent(s);
    });
  }
  void Trade() {
    Command("Trade Players", [&] {
      Select(1);
      term.PushKeys({kEnter, kEsc});  // team 1 gives its first player
      Answer(true, true);
      term.PushKeys({kDown, kEnter});  // the partner: team 2
      term.PushKeys({kEnter, kEsc});   // who gives his first
      Answer(true, true);
      Type("0");  // the partner's share of the fee
      term.PushKeys({kEnter});
      Answer(true, true);
      PlayerTrades(s);
    });
  }
  // Alt+U answered YES (or NO), and the key for the message that follows.
  void Undo(bool yes = true) {
    Answer(yes, false);
    if (yes) term.PushKey(' ');
    UndoLastChange(s, keeper->Folders(), 50);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
  }
  std::string Question() {
    const std::optional<Snapshot> target = ChooseUndo(keeper->Folders()).snapshot;
    if (!target) return {};
    std::string text;
    for (const std::string& line : UndoQuestion(*target, 200)) text += line;
    return text;
  }
  bool Shown(const std::string& text) const {
    return term.ScreenText().find(text) != std::string::npos;
  }
};

struct Operation {
  const char* name;
  std::function<void(UndoTest&)> run;
  const char* question;
};

// Each operation followed by an undo gives back every file of the league byte for byte, and
// the program's idea of the league with it.
TEST_F(UndoTest, EveryOperationUndoneGivesBackEveryLeagueFile) {
  const std::vector<Operation> operations = {
      {"signing", [](UndoTest& t) { t.Sign("Joe Example"); },
       "Undo: Sign Free Agent, Joe Example to Team 1, 10-14-2026 21:05?"},
      {"release",
       [](UndoTest& t) {
         t.Command("Individual Player Options", [&] {
           t.Select(1);
           t.Answer(true, false);  // Release This Player?
           ReleaseFromRoster(t.s, 2);
         });
       },
       "Undo: Release Player, Sam Kicker from Team 1, 10-14-2026 21:05?"},
      {"trade", [](UndoTest& t) { t.Trade(); },
       "Undo: Trade Players, Team 1 <-> Team 2, 10-14-2026 21:05?"},
      {"fee",
       [](UndoTest& t) { t.Command("Prize Fund Options", [&] { ChargeTeamFee(t.s, 3, 12.5); }); },
       "Undo: Team Fee, Team 3 $12.50, 10-14-2026 21:05?"},
      {"payment",
       [](UndoTest& t) {
         t.Command("Prize Fund Options", [&] {
           t.term.PushKeys({kDown, kDown, kDown, kEnter});  // Accounts Receivable
           t.term.PushKeys({kDown, kEnter});                // Team 2
           t.Type("10");
           t.term.PushKeys({kEnter});
           t.Answer(true, true);
           t.term.PushKeys({kEsc});
           PrizeMoney(t.s);
         });
       },
       "Undo: Prize Fund, payment, Team 2, 10-14-2026 21:05?"},
      {"league editor",
       [](UndoTest& t) {
         t.Command("League Editor", [&] {
           t.term.PushKeys({kDown, kDown, kEnter});  // Delete a Team
           t.term.PushKeys({kDown, kEnter});         // Team 2
           t.Answer(true, false);
           LeagueEditor(t.s);
         });
       },
       "Undo: League Editor, delete Team 2, 10-14-2026 21:05?"},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    const Files before = LeagueFiles();
    op.run(*this);
    ASSERT_NE(LeagueFiles(), before) << "the operation changed nothing";
    EXPECT_EQ(Question(), op.question);
    Undo();
    EXPECT_EQ(LeagueFiles(), before);
    EXPECT_TRUE(Shown("The League Is Back As It Was Before"));
    EXPECT_EQ(s.teamNames[2], "Team 2");
    EXPECT_EQ(s.teamCount, 3);
    EXPECT_EQ(s.selectedTeam, 0);
  }
}

// The close-out is a chain of units (the money, then each team): one snapshot before the first,
// and the undo gives back the season whole.
TEST_F(UndoTest, AClosedOutSeasonUndoneIsTheSeasonAgain) {
  FixtureLeague league;
  StatSet scored;
  scored.touchdowns = 1;
  league.Teams(2)
      .DataDirectory("DATA")
      .Config([](LeagueConfig& c) { c.leagueType = kDraftLeague; })
      .Team(1, [](TeamRecord& t) { t.expenditures = 250; })
      .Released(2, scored);
  Open(league);
  const Files before = LeagueFiles();
  Command("Close Out 2026 Season", [&] {
    Answer(true, false);               // the warning, opening on NO
    term.PushKeys({' ', kEsc, kEsc});  // the last chance, then nobody kept or cut on either team
    EndSeason(s, s.currentYear);
    EXPECT_EQ(term.PendingKeys(), 0u) << term.ScreenText();
  });
  ASSERT_TRUE(LeagueFiles() != before);
  ASSERT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
  EXPECT_EQ(Question(), "Undo: Close Out Season, prize fund and team money, 10-14-2026 21:05?");
  ASSERT_TRUE(std::filesystem::exists(data / "FreeAgnt.tmp"));
  Undo();
  EXPECT_EQ(LeagueFiles(), before);
  EXPECT_FALSE(std::filesystem::exists(data / "FreeAgnt.tmp"));  // the list of the close-out
}

// The standings run and the week's payoff are one unit of one command: one snapshot, and the
// undo takes back the places, the records, the newsletter text and the money paid.
TEST_F(UndoTest, StandingsWithTheirPayoffUndone) {
  FixtureLeague league;
  league.Teams(3)
      .DataDirectory("DATA")
      .Config([](LeagueConfig& c) {
        c.weeklyPay1 = 50;
        c.weeklyPay2 = 30;
        c.weeklyPay3 = 20;
      })
      .LeagueInfo([](TeamRecord& t) { t.expenditures = 1000; });
  for (int t = 1; t <= 3; ++t)
    league.Player(t, 1, [t](PlayerRecord& p) {
      p = MakePlayer("Runner " + std::to_string(t), 2, 1);
      p.season.rushYards = 10 * t;
      p.lastWeek.rushYards = 10 * t;
    });
  Open(league);
  const Files before = LeagueFiles();
  Command("Calculate League Standings", [&] {
    term.PushFlushPoint();
    term.PushKeys({kEnter, kEnter});  // YES to the payoff, then the winners window
    CalculateStandings(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << term.ScreenText();
  });
  ASSERT_EQ(test::ReadTeamRecord(data, 3).weeklyWinnings, 50.0f);
  ASSERT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(data / "sort.tmp"));
  Undo();
  EXPECT_TRUE(LeagueFiles() == before);
  EXPECT_EQ(test::ReadTeamRecord(data, 3).weeklyWinnings, 0.0f);
  // The standings' work file is of the run undone: it goes with it.
  EXPECT_FALSE(std::filesystem::exists(data / "sort.tmp"));
}

// A draft held in round 1: a pick and the hold that follows are one command, and the undo
// gives back the roster, the held position and the order file as they were.
TEST_F(UndoTest, ADraftPickUndoneGivesBackEveryLeagueFile) {
  FixtureLeague league;
  league.Teams(3)
      .DataDirectory("DATA")
      .Config([](LeagueConfig& c) { c.leagueType = kDraftLeague; })
      .LeagueInfo([](TeamRecord& t) {
        t.standingPlace = 1.0f;
        t.amountDue = HeldPositionText({1, 0, kSeasonNotStarted});
      });
  std::vector<std::uint8_t> order;
  for (int team : {3, 2, 1}) {
    const std::vector<std::uint8_t> bytes = StandingRecord{team, 0}.Encode();
    order.insert(order.end(), bytes.begin(), bytes.end());
  }
  league.File("standing.dat", order);
  Open(league);
  const Files before = LeagueFiles();
  Command("Resume Player Draft", [&] {
    term.PushKeys({kEnter});  // Select Player
    Type("Joe Smith");
    term.PushKeys({kEnter, kEnter, kEnter});                            // the name, QB, real team 1
    Answer(true, true);                                                 // Is Data Correct?
    term.PushKeys({kDown, kDown, kDown, kDown, kDown, kDown, kEnter});  // Quit Drafting
    term.PushKeys({kDown, kEnter});                                     // Quit for Today
    PlayerDraft(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << term.ScreenText();
  });
  ASSERT_EQ(test::ReadPlayerRecord(data, 3, 1).name, "Joe Smith");
  ASSERT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
  // The draft's entry resets the weeks paid before the pick's unit begins, so the menu command
  // names the change.
  EXPECT_EQ(Question(), "Undo: Resume Player Draft, 10-14-2026 21:05?");
  Undo();
  EXPECT_EQ(LeagueFiles(), before);
  EXPECT_NE(test::ReadPlayerRecord(data, 3, 1).name, "Joe Smith");
}

TEST_F(UndoTest, UndoTwiceGoesBackTwoOperations) {
  const Files original = LeagueFiles();
  Sign("Joe Example");
  const Files signed_ = LeagueFiles();
  Trade();
  Undo();
  EXPECT_EQ(LeagueFiles(), signed_);
  EXPECT_EQ(Question(), "Undo: Sign Free Agent, Joe Example to Team 1, 10-14-2026 21:05?");
  Undo();
  EXPECT_EQ(LeagueFiles(), original);
  Answer(false, false);
  term.PushKey(' ');
  UndoLastChange(s, keeper->Folders(), 50);
  EXPECT_TRUE(Shown("There Is Nothing To Undo"));
  // The league after the trade is kept too, as the snapshot each undo took of what it replaced.
  const std::vector<Snapshot> list = ListSnapshots(keeper->Folders());
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].Description(), "before Undo: Trade Players: Team 1 <-> Team 2");
}

// An undo stopped before its restore was complete (the restore rolled back by the next start)
// does not count: the operation is still the one offered, and may be undone.
TEST_F(UndoTest, AnUndoStoppedOnTheWayDoesNotCount) {
  const Files original = LeagueFiles();
  Sign("Joe Example");
  const Snapshot target = ChooseUndo(keeper->Folders()).snapshot.value();
  FileCalls calls;
  TakeSnapshot(calls, keeper->Folders(),
               {"10-14-2026", "21:06", std::string(kSnapshotUndo), "Undo: " + target.stamp.label,
                target.serial});
  EXPECT_EQ(Question(), "Undo: Sign Free Agent, Joe Example to Team 1, 10-14-2026 21:05?");
  EXPECT_FALSE(ChooseUndo(keeper->Folders()).changedSince);
  Undo();
  EXPECT_EQ(LeagueFiles(), original);
}

TEST_F(UndoTest, NoToTheQuestionChangesNothing) {
  Sign("Joe Example");
  const Files after = LeagueFiles();
  Undo(false);
  EXPECT_EQ(LeagueFiles(), after);
  EXPECT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
}

// The question opens on NO, in the green YES/NO window, wide enough for its text.
TEST_F(UndoTest, TheQuestionNamesTheChangeAndOpensOnNo) {
  Trade();
  term.screens.clear();
  term.PushFlushPoint();
  term.PushKey(kEnter);  // NO, as it opens
  UndoLastChange(s, keeper->Folders(), 50);
  ASSERT_FALSE(term.screens.empty());
  const std::string& asked = term.screens.back();
  EXPECT_NE(asked.find("Undo: Trade Players, Team 1 <-> Team 2, 10-14-2026 21:05?"),
            std::string::npos)
      << asked;
  EXPECT_NE(asked.find("YES"), std::string::npos);
  EXPECT_NE(asked.find(" NO "), std::string::npos);
  EXPECT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
}

// A change that no snapshot holds (here one made by hand) would be lost by the undo: refused.
TEST_F(UndoTest, AChangeSinceTheOperationThatNoSnapshotHoldsIsNotUndone) {
  Sign("Joe Example");
  std::ofstream(data / "transact.dat", std::ios::app) << "typed in by hand\r\n";
  const Files now = LeagueFiles();
  term.PushKey(' ');
  UndoLastChange(s, keeper->Folders(), 50);
  EXPECT_TRUE(Shown("The League Has Changed Since"));
  EXPECT_EQ(LeagueFiles(), now);
}

// A command made of several units takes one snapshot, named by its first unit; a command that
// changes league files outside any unit takes one too, named by its menu entry; one that
// changes nothing keeps none.
TEST_F(UndoTest, OneSnapshotPerCommand) {
  Trade();  // the trade's unit holds the fee units of both teams
  EXPECT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
  Command("Correct Player Stats", [&] {
    RecordFile roster(s.files, "team3.dat", PlayerRecord::kSize);
    WriteRecord(roster, 1, MakePlayer("Typed Player", 1, 1));
    WriteRecord(roster, 2, MakePlayer("Second Player", 1, 1));
  });
  const std::vector<Snapshot> list = ListSnapshots(keeper->Folders());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].stamp.label, "Correct Player Stats");
  Command("View Entire Roster", [] {});
  Command("Sign Free Agent", [&] {
    RollbackJournal unit(s.files, "signing", "Sign Free Agent: nobody");
    unit.RollBack();
  });
  EXPECT_EQ(ListSnapshots(keeper->Folders()).size(), 2u);
}

// The snapshot cannot be written: the operation is made all the same, the commissioner is told
// that it cannot be undone, and the undo refuses to reach past it.
TEST_F(UndoTest, ASnapshotThatCannotBeWrittenIsToldAndTheOperationStands) {
  Sign("Joe Example");
  const Files signed_ = LeagueFiles();
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s.files.UseCalls(calls);
  s.CloseRoster();
  s.mgmtFile.reset();
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
  calls->FailChange(1, ENOSPC);  // the snapshots folder
  term.PushKey(' ');             // the notice
  Command("Prize Fund Options", [&] { ChargeTeamFee(s, 3, 12.5); });
  EXPECT_NE(term.ScreenText().find("Alt+U Cannot Undo This Change"), std::string::npos);
  EXPECT_NE(LeagueFiles(), signed_);
  EXPECT_EQ(ListSnapshots(keeper->Folders()).size(), 1u);
  term.PushKey(' ');
  UndoLastChange(s, keeper->Folders(), 50);
  EXPECT_TRUE(Shown("The League Has Changed Since"));
}

// At the exit the league is kept as this run left it, unless the newest snapshot holds it.
TEST_F(UndoTest, TheExitKeepsTheLeagueOnceAndTheUndoPassesOverIt) {
  Sign("Joe Example");
  keeper->AtExit();
  keeper->AtExit();
  const std::vector<Snapshot> list = ListSnapshots(keeper->Folders());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Description(), "at exit");
  EXPECT_TRUE(SameAsLeague(keeper->Folders(), list[1]));
  EXPECT_EQ(Question(), "Undo: Sign Free Agent, Joe Example to Team 1, 10-14-2026 21:05?");
}

// A run that ended before its command was over (a fatal error, a kill): the next run records
// what the operation left, so it can still be undone.
TEST_F(UndoTest, AnOperationOfARunThatEndedCanBeUndoneByTheNext) {
  const Files before = LeagueFiles();
  keeper->BeginCommand("Sign Free Agent");
  Select(1);
  Type("Joe Example");
  term.PushKeys({kEnter});
  Type("10");
  term.PushKeys({kEnter});
  Answer(true, true);
  term.PushKeys({kEnter, kEnter, kEnter});
  SignFreeAgent(s);
  keeper.reset();  // the run ends without EndCommand
  keeper.emplace(s);
  EXPECT_EQ(Question(), "Undo: Sign Free Agent, Joe Example to Team 1, 10-14-2026 21:05?");
  Undo();
  EXPECT_EQ(LeagueFiles(), before);
}

// Alt+U at any drop-down of the main menu; the menu comes back as it was. The exit keeps the
// league in a snapshot of its own.
TEST_F(UndoTest, AltUAtTheMainMenu) {
  keeper.reset();  // the main menu keeps its own
  term.PushFlushPoint();
  term.PushKeys({kAltU, ' '});  // nothing to undo yet
  term.PushFlushPoint();
  term.PushKeys({kRight, kRight, kDown, kEnter});  // End Program, Exit to DOS
  term.screens.clear();
  MainMenu(s);
  EXPECT_EQ(term.PendingKeys(), 0u);
  bool told = false;
  for (const std::string& screen : term.screens)
    told = told || screen.find("There Is Nothing To Undo") != std::string::npos;
  EXPECT_TRUE(told);
  const std::vector<Snapshot> list = ListSnapshots({dir.path(), data});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Description(), "at exit");
}

TEST(UndoQuestion, LongNamesAreWrappedBetweenWords) {
  Snapshot snapshot;
  snapshot.stamp = {
      "10-14-2026", "21:05", "before",
      "Trade Players: The Amber Aces Of Springfield <-> The Blue Bisons Of Shelbyville", 0};
  const std::vector<std::string> lines = UndoQuestion(snapshot, 60);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Undo: Trade Players, The Amber Aces Of Springfield <-> The");
  EXPECT_EQ(lines[1], "Blue Bisons Of Shelbyville, 10-14-2026 21:05?");
}

// The question names when the change was made once: a league date that ends the operation's
// label is not said a second time.
TEST(UndoQuestion, NamesTheDateOnce) {
  struct Case {
    std::string label, question;
  };
  const Case cases[] = {
      {"Calculate Standings: 10-14-2026", "Undo: Calculate Standings, 10-14-2026 21:05?"},
      {"Update Stats: Rams, 10-13-2026", "Undo: Update Stats, Rams, 10-14-2026 21:05?"},
      {"Prize Fund: weekly payoff, week 6",
       "Undo: Prize Fund, weekly payoff, week 6, 10-14-2026 "
       "21:05?"},
      {"League Editor: names of 10-14-2026 Club",
       "Undo: League Editor, names of 10-14-2026 Club, "
       "10-14-2026 21:05?"},
  };
  for (const Case& c : cases) {
    Snapshot snapshot;
    snapshot.stamp = {"10-14-2026", "21:05", "before", c.label, 0};
    std::string text;
    for (const std::string& line : UndoQuestion(snapshot, 200)) text += line;
    EXPECT_EQ(text, c.question) << c.label;
  }
}

}  // namespace
}  // namespace gv

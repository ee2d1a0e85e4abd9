// SPDX-License-Identifier: MIT
#include "roster/player_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "roster/transaction_log.h"
#include "session/session.h"
#include "shell/startup.h"
#include "store/league_config.h"
#include "store/roster_file.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace gv::test {
namespace {

// Keys of the player's menu: the entry is reached with Down from the first.
enum Entry { kViewStats = 1, kChangePosition, kExtend, kRelease, kRealTeam, kReturn };

class PlayerOptionsTest : public ::testing::Test {
 protected:
  PlayerOptionsTest() {
    lg.Teams(2).Config([](LeagueConfig& c) {
      c.defenseUsed = 1;
      c.activationFee = 5;
      c.extensionRaise = 10;
    });
  }

  void Start() {
    data = lg.Write(dir.path());
    test::Enter(s.files, data);
    s.config = lg.config();
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    FillBuiltInLists(s);
    LoadRealTeams(s);
    LoadTeams(s);
    ResetWindowStyles(s.ui);
    s.currentDate = "09-01-1991";
    s.longDate = "Sunday, September 01,1991";
    s.currentYear = 1991;
    s.selectedTeam = 1;
    s.OpenRoster(1);
  }

  void Restart() {
    s.CloseRoster();
    s.mgmtFile.reset();
    std::filesystem::remove_all(data);
    term.screensAtKeys.clear();
    Start();
  }

  void Keys(std::initializer_list<int> codes) { term.PushKeys(codes); }
  void Type(const std::string& text) {
    for (unsigned char c : text) term.PushKey(c);
  }
  // Line n (1 to 15) of the left column of the roster chooser.
  void ChooseLine(int n) {
    for (int k = 1; k < n; ++k) Keys({key::kDown});
    Keys({key::kEnter});
  }
  void Menu(int entry) {
    for (int k = 1; k < entry; ++k) Keys({key::kDown});
    Keys({key::kEnter});
  }
  // The offense column of the position chooser: QB, RB, RB, WR, WR, TE, K, RES.
  void Position(int item) { Menu(item); }
  void Answer(bool yes, bool startsOnYes) {
    term.PushFlushPoint();
    if (yes != startsOnYes) Keys({startsOnYes ? key::kRight : key::kLeft});
    Keys({key::kEnter});
  }
  // Runs Player Options; every key pushed must be used.
  void Run() {
    PlayerOptions(s);
    EXPECT_EQ(term.PendingKeys(), 0u);
  }

  PlayerRecord Player(int place) const { return ReadPlayerRecord(data, 1, place); }
  TeamRecord Team(int k) const { return ReadTeamRecord(data, k); }
  std::vector<std::string> Logged() const {
    std::vector<std::string> lines = s.files.ReadTextLines((data / kTransactionLogName).string());
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(data / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string RosterAndTeams() const { return Bytes(TeamFileName(1)) + "|" + Bytes("Mgmt.dat"); }

  TempDir dir;
  FixtureLeague lg;
  std::filesystem::path data;
  RecordingTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

TEST_F(PlayerOptionsTest, ALineBeyondTheRosterSizeSignalsAndEscEndsWithTheLogCreated) {
  lg.Player(1, 1, MakePlayer("Joe Example", 1, 3));
  Start();
  const std::string before = RosterAndTeams();
  Keys({key::kRight});  // line 21 of the 30: beyond the roster size of 20
  for (int k = 0; k < 5; ++k) Keys({key::kDown});
  Keys({key::kEnter, key::kEsc});
  Run();

  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(RosterAndTeams(), before);
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(s.ui.menuBarMode, 0);
}

TEST_F(PlayerOptionsTest, AnOpenPlaceEndsAtOnce) {
  lg.Player(1, 2, MakePlayer("Joe Example", 1, 3));
  Start();
  ChooseLine(1);
  Run();
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(PlayerOptionsTest, ChangePositionChargesActivationOnlyForAReserveWhoStarts) {
  struct Case {
    int leagueType;
    int from;
    std::vector<int> items;  // chooser items, one per position change
    std::vector<int> positions;
    double fee;
    std::vector<std::string> labels;  // old and new label of each line
  };
  const Case cases[] = {
      {kDraftFeeLeague, 14, {1, 2}, {2, 14}, 5, {"RES", "QB", "QB", "RB"}},
      {kAuctionLeague, 14, {6}, {6, 1}, 5, {"RES", "TE"}},
      {kDraftLeague, 14, {1}, {1, 14}, 0, {"RES", "QB"}},
      {kAuctionLeague, 1, {8}, {14, 14}, 0, {"QB", "RES"}},
      {kAuctionLeague, 1, {1}, {1, 14}, 0, {"QB", "QB"}},  // the same position: logged twice
      {kAuctionLeague, 14, {8}, {14, 1}, 0, {}},           // RES to RES: nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leagueType * 100 + c.from);
    lg.Config([&](LeagueConfig& config) { config.leagueType = c.leagueType; })
        .Player(1, 1, MakePlayer("Joe Example", c.from, 3))
        .Player(1, 2, MakePlayer("Old Starter", c.from == 1 ? 14 : 1, 3));
    data.empty() ? Start() : Restart();
    ChooseLine(1);
    for (int item : c.items) {
      Menu(kChangePosition);
      Position(item);
    }
    Keys({key::kEsc});
    Run();

    EXPECT_EQ(Player(1).position, c.positions[0]);
    EXPECT_EQ(Player(2).position, c.positions[1]);
    EXPECT_EQ(Team(1).expenditures, c.fee);
    EXPECT_EQ(Team(16).expenditures, c.fee);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < c.labels.size(); k += 2)
      expected.push_back(
          PositionChangeLine("Joe Example", c.labels[k], c.labels[k + 1], "Team 1", "09-01-1991"));
    EXPECT_EQ(Logged(), expected);
  }
}

TEST_F(PlayerOptionsTest, AnExtensionRaisesTheSalaryAndASecondOneIsRefused) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
    }).Player(1, 1, [](PlayerRecord& p) {
    p = MakePlayer("Joe Example", 1, 3);
    p.salary = 100;
  });
  Start();
  ChooseLine(1);
  Menu(kExtend);
  Type("7\r");  // more than 5: the signal and the prompt again, where 3 overwrites the 7
  Type("3\r");
  Answer(true, true);
  Menu(kExtend);
  Keys({' ', key::kEsc});
  Run();

  const PlayerRecord p = Player(1);
  EXPECT_EQ(p.salary, 130);
  EXPECT_EQ(p.contractExpires, 1995);
  EXPECT_EQ(p.contractExtended, 1);
  EXPECT_EQ(Logged(),
            std::vector<std::string>{ExtensionLine("Joe Example", 3, "Team 1", "09-01-1991")});
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_TRUE(term.EverShowed("Proposed Contract: $130 Per Year"));
  EXPECT_TRUE(term.EverShowed("Guaranteed through:  1995"));
  EXPECT_TRUE(term.EverShowed("This Player Has Previously Been Signed"));
}

TEST_F(PlayerOptionsTest, ADeclinedExtensionIsOfferedAgainWithItsAnswers) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
    }).Player(1, 1, [](PlayerRecord& p) {
    p = MakePlayer("Joe Example", 1, 3);
    p.salary = 100;
  });
  Start();
  ChooseLine(1);
  Menu(kExtend);
  Type("2\r");
  Answer(false, true);
  Menu(kExtend);
  Keys({key::kEnter});  // the 2 of the last answer
  Answer(true, false);  // the question starts on the last answer, NO
  Keys({key::kEsc});
  Run();

  EXPECT_EQ(Player(1).salary, 120);
  EXPECT_EQ(Player(1).contractExpires, 1994);
}

TEST_F(PlayerOptionsTest, RefusedAndAbandonedExtensionsChangeNothing) {
  struct Case {
    int leagueType;
    std::string name;
    std::string years;  // typed at the prompt; empty when none is shown
    std::string shown;
    int beeps;
  };
  const Case cases[] = {
      {kDraftFeeLeague, "Joe Example", "", "In A Draft League", 1},
      {kAuctionLeague, "Joe Example!", "", "This Player Is Playing Out His Option", 0},
      {kAuctionLeague, "Joe Example", "0\r", "How Many Years To Extend Contract (1-5): ", 0},
      {kAuctionLeague, "Joe Example", "\r", "How Many Years To Extend Contract (1-5): ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + c.years);
    lg.Config([&](LeagueConfig& config) {
        config.leagueType = c.leagueType;
      }).Player(1, 1, MakePlayer(c.name, 1, 3));
    data.empty() ? Start() : Restart();
    const int beepsBefore = term.beeps();
    const std::string before = RosterAndTeams();
    ChooseLine(1);
    Menu(kExtend);
    if (c.years.empty())
      Keys({' ', key::kEsc});  // the message, then the player's menu again
    else
      Type(c.years);  // fewer than 1 year: Player Options ends at once
    Run();

    EXPECT_EQ(RosterAndTeams(), before);
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(term.EverShowed(c.shown));
    EXPECT_EQ(term.beeps() - beepsBefore, c.beeps);
  }
}

TEST_F(PlayerOptionsTest, AKeptReleaseShowsTheMenuAgainAndAReleaseEnds) {
  lg.Player(1, 1, MakePlayer("Joe Example", 1, 3));
  Start();
  ChooseLine(1);
  Menu(kRelease);
  Answer(false, false);
  Menu(kRelease);
  Answer(true, false);
  Run();

  EXPECT_TRUE(IsOpenPlace(Player(1)));
  EXPECT_EQ(Logged(), std::vector<std::string>{ReleaseLine("Joe Example", "Team 1", "09-01-1991")});
}

TEST_F(PlayerOptionsTest, ANewRealTeamIsWrittenWithoutALogLine) {
  lg.Player(1, 1, MakePlayer("Joe Example", 1, 3));
  Start();
  std::vector<std::string> units;  // what the snapshot before each change (and the undo) names
  s.files.OnUnitStart(
      [&](const std::string&, const std::string& label) { units.push_back(label); });
  ChooseLine(1);
  Menu(kRealTeam);
  Keys({key::kDown, key::kDown, key::kDown, key::kEnter});  // the fourth real team
  Menu(kReturn);
  Run();
  EXPECT_EQ(units, std::vector<std::string>{"Change Real Team: Joe Example, Team 1"});

  PlayerRecord expected = MakePlayer("Joe Example", 1, 3);
  expected.realTeam = 4;
  EXPECT_EQ(Player(1), expected);
  EXPECT_TRUE(Logged().empty());
}

TEST_F(PlayerOptionsTest, ThePlayersMenuHelpFollowsItsEntries) {
  lg.Player(1, 1, MakePlayer("Joe Example", 1, 3));
  Start();
  ChooseLine(1);
  Keys({key::kDown, key::kF1, key::kEsc});
  int topic = 0;
  s.ui.showHelp = [&] { topic = s.ui.helpTopic; };
  Run();
  EXPECT_EQ(topic, 96);
}

// A reserve who would start costs the activation fee; when the amount due cannot hold it, the
// change is refused before the chooser (which moves a displaced starter at once) opens.
TEST_F(PlayerOptionsTest, AnActivationFeeTheAmountDueCannotHoldRefusesTheChange) {
  lg.Config([](LeagueConfig& c) { c.leagueType = kDraftFeeLeague; })
      .Team(1, [](TeamRecord& t) { t.amountDue = "99999998"; })
      .Player(1, 1, MakePlayer("Joe Example", 14, 3))
      .Player(1, 2, MakePlayer("Old Starter", 1, 3));
  Start();
  const auto bytes = [&] { return Bytes("team1.dat") + Bytes("Mgmt.dat"); };
  const auto before = bytes();
  ChooseLine(1);
  Menu(kChangePosition);
  Keys({' '});  // the refusal; the player's menu again
  Keys({key::kEsc});
  Run();
  EXPECT_TRUE(term.EverShowed("Its Amount Due Would Not Fit Its 8 Places"));
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(Player(1).position, 14);
  EXPECT_EQ(Player(2).position, 1);
}

// Every write of a position change with its activation fee (a starter displaced, the fee, the
// log line, the new position) and of a contract extension with its log line may fail, or the
// program stop before it: the change then ends in the error of the failure, every league file is
// whole, and after the next start-up the change is made whole or not at all.
TEST_F(PlayerOptionsTest, EveryFaultOfAPositionChangeOrAnExtensionLeavesItWholeOrNotMade) {
  struct Case {
    const char* what;
    std::function<void()> keys;
  };
  const std::vector<Case> cases = {
      {"activation",
       [&] {
         Menu(kChangePosition);
         Position(1);
         Keys({key::kEsc});
       }},
      {"extension",
       [&] {
         Menu(kExtend);
         Type("3\r");
         Answer(true, true);
         Keys({key::kEsc});
       }},
  };
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  // An auction league: it charges activation fees and re-signs players.
  lg.Config([](LeagueConfig& c) { c.leagueType = kAuctionLeague; })
      .Player(1, 1, MakePlayer("Joe Example", kPositionReserve, 3))
      .Player(1, 2, MakePlayer("Old Starter", 1, 3));
  int runs = 0, crashes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultTable table(dir.path(), calls);
    table.WholeOrNothing();
    const FaultTableCounts counts = table.Run(
        [&] {
          term.ClearKeys();
          data.empty() ? Start() : Restart();
          CreateTransactionLog(s.files);
          ChooseLine(1);
          c.keys();
        },
        [&] { PlayerOptions(s); });
    EXPECT_GT(counts.runs, 3 * counts.changes);
    runs += counts.runs;
    crashes += counts.crashes;
  }
  RecordProperty("faulty_runs", runs);
  RecordProperty("crash_points", crashes);
}

}  // namespace
}  // namespace gv::test

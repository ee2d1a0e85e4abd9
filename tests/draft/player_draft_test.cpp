// SPDX-License-Identifier: MIT
#include "draft/player_draft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "calendar/date_entry.h"
#include "draft/held_position.h"
#include "draft_session.h"
#include "season/end_season.h"
#include "shell/main_menu.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv::test {
namespace {

using namespace gv::key;

// A held draft's position counts as many picks of its round as the rosters hold: a pick kept
// without the turn that follows it would give the team on turn a second pick.
std::vector<std::string> PicksAgreeWithTheHeldPosition(
    const std::map<std::string, std::string>& league) {
  const auto bytesOf = [](const std::string& b) {
    return std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
  };
  const auto mgmt = std::find_if(league.begin(), league.end(), [](const auto& file) {
    return LowerCase(std::filesystem::path(file.first).filename().string()) == "mgmt.dat";
  });
  if (mgmt == league.end()) return {};
  const TeamRecord info = TeamRecord::Decode(
      bytesOf(mgmt->second)
          .subspan((kLeagueInfoRecord - 1) * TeamRecord::kSize, TeamRecord::kSize));
  if (info.standingPlace != 1.0f) return {};
  const DraftPosition held = ParseHeldPosition(info.amountDue);
  const std::string round = "Player Draft   Round" + NumberText(held.round);
  int picks = 0;
  for (const auto& [name, bytes] : league) {
    const std::string file = LowerCase(std::filesystem::path(name).filename().string());
    if (!file.starts_with("team") || !file.ends_with(".dat")) continue;
    for (int place = 1; place <= kRosterPlaces; ++place) {
      const PlayerRecord p = PlayerRecord::Decode(
          bytesOf(bytes).subspan((place - 1) * PlayerRecord::kSize, PlayerRecord::kSize));
      if (!IsOpenPlace(p) && RTrim(p.acquired).ends_with(round)) ++picks;
    }
  }
  if (picks == held.picksMade) return {};
  return {"the draft is held at " + std::to_string(held.picksMade) + " picks of round " +
          std::to_string(held.round) + ", but the rosters hold " + std::to_string(picks)};
}

class PlayerDraftTest : public DraftSessionTest {
 protected:
  PlayerDraftTest() {
    // Places 1, 2, 3: the order of the draft is 3, 2, 1.
    for (int t = 1; t <= 3; ++t)
      lg.Team(t, [t](TeamRecord& r) { r.standingPlace = static_cast<float>(t); });
  }
  // A new draft: NO to "Has The Season Started Yet?".
  void NewDraft() { Answer(false, false); }
  // Runs the draft until the keys run out, at the screen the test looks at.
  void RunUntilKeysEnd() { EXPECT_THROW(PlayerDraft(s), KeysExhausted); }
  void Run() {
    PlayerDraft(s);
    EXPECT_EQ(term.PendingKeys(), 0u) << "keys left over";
  }
  // From the team menu: Quit Drafting, then the Quit menu's entry `entry`.
  void Quit(int entry) {
    Menu(7);
    Menu(entry);
  }
  // The draft held at `position` as an earlier run left it, with its order file 3, 2, 1.
  void HeldAt(const DraftPosition& position) {
    lg.LeagueInfo([=](TeamRecord& t) {
      t.standingPlace = 1.0f;
      t.amountDue = HeldPositionText(position);
    });
    std::vector<std::uint8_t> order;
    for (int team : {3, 2, 1}) {
      const std::vector<std::uint8_t> bytes = StandingRecord{team, 0}.Encode();
      order.insert(order.end(), bytes.begin(), bytes.end());
    }
    lg.File("standing.dat", order);
  }
  TeamRecord League() const { return Team(kLeagueInfoRecord); }
  std::string RoundOnScreen() const { return Trim(term.RowText(12).substr(20, 39)); }
};

TEST_F(PlayerDraftTest, APickFillsTheFirstOpenPlaceOfTheTeamOnTurn) {
  lg.Player(3, 1, MakePlayer("Kept Back", 2, 4))
      .Player(3, 3, [](PlayerRecord& p) { p.season.touchdowns = 2; })  // still an open place
      .Config([](LeagueConfig& c) { c.contractYears = 3; });
  Start();
  NewDraft();
  Menu(1);
  Type("Joe Smith");
  Keys({kEnter, kEnter, kDown, kDown, kEnter});  // QB, real team 3
  Answer(true, true);
  RunUntilKeysEnd();
  PlayerRecord expected = lg.PlayerAt(3, 2);
  expected.name = "Joe Smith";
  expected.contractExpires = 1993;
  expected.salary = 0;
  expected.position = 1;
  expected.realTeam = 3;
  expected.acquired = " 1991 Player Draft   Round 1";
  EXPECT_EQ(Player(3, 2), expected);
  EXPECT_EQ(Player(3, 3), lg.PlayerAt(3, 3));  // statistics of the open place stay as they were
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");         // the next turn
}

// A league date of the new century typed with two digits, through a whole close-out of 1999 and
// the draft of 2000: the contracts that ran out in 1999 go, those of 2000 become option years,
// and the draft writes its year and its contracts in full.
TEST_F(PlayerDraftTest, TheTurnOfTheCenturyThroughACloseOutAndTheNextDraft) {
  lg.Player(1, 1, MakePlayer("Stays On", 2, 4))
      .Player(1, 2, MakePlayer("Old Timer", 2, 4))
      .Player(1, 1, [](PlayerRecord& p) { p.contractExpires = 2000; })
      .Player(1, 2, [](PlayerRecord& p) { p.contractExpires = 1999; })
      .Config([](LeagueConfig& c) { c.contractYears = 3; });
  Start();
  Type("123199");
  Keys({kEnter});
  ASSERT_TRUE(ResetLeagueDate(s.ui, s.currentDate, s.longDate, s.currentYear));
  EXPECT_EQ(s.currentYear, 1999);
  EXPECT_EQ(DropDownEntries(s, 3).back(), "Close Out 1999 Season");

  Answer(true, false);   // the warning's "Continue?"
  Keys({' '});           // the last chance
  Keys({kEnter, kEsc});  // team 1 keeps "Stays On", the only player left
  Keys({kEsc, kEsc});    // teams 2 and 3 have nobody
  Answer(false, true);   // no printout of the released players
  EndSeason(s, s.currentYear);
  EXPECT_EQ(Trim(Player(1, 1).name), "Stays On");
  EXPECT_EQ(Trim(Player(1, 2).name), "open");
  EXPECT_EQ(s.files.ReadTextLines("FreeAgnt.tmp").back(), "        Old Timer released by Team 1");

  Type("090100");
  Keys({kEnter});
  ASSERT_TRUE(ResetLeagueDate(s.ui, s.currentDate, s.longDate, s.currentYear));
  EXPECT_EQ(s.currentDate, "09-01-2000");
  EXPECT_EQ(s.longDate, "Friday, September 01,2000");
  EXPECT_EQ(DropDownEntries(s, 3).back(), "Close Out 2000 Season");

  NewDraft();
  DraftPick("Joe Smith");
  RunUntilKeysEnd();
  EXPECT_EQ(RoundOnScreen(), "2000 Player Draft   Round 1");
  EXPECT_EQ(Trim(Player(1, 1).name), "Stays On!");  // his contract ends this season
  EXPECT_EQ(Player(3, 1).acquired, " 2000 Player Draft   Round 1");
  EXPECT_EQ(Player(3, 1).contractExpires, 2002);
}

// Esc in the player's name (or, in an auction, his price) leaves the pick: the team screen again,
// nothing written.
TEST_F(PlayerDraftTest, EscInThePlayersNameGoesBackToTheTeamScreen) {
  HeldAt({4, 1, kSeasonNotStarted});
  Start();
  const std::string before = LeagueFiles();
  Menu(1);
  Type("Joe");
  Keys({kEsc});
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");  // still on turn
  EXPECT_EQ(RoundOnScreen(), "1991 Player Draft   Round 4");
  EXPECT_EQ(term.ScreenText().find("Select a Position"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), before);
}

TEST_F(PlayerDraftTest, TheTeamScreenAndItsMenu) {
  lg.Team(2, [](TeamRecord& t) { t.ownerName = "Ann Owner"; });
  HeldAt({4, 1, kSeasonNotStarted});
  Start();
  RunUntilKeysEnd();
  EXPECT_EQ(term.RowText(9).substr(20, 39), CenterLine("TEAM 2", 39));
  EXPECT_EQ(term.RowText(10).substr(20, 39), CenterLine("OWNER: Ann Owner", 39));
  EXPECT_EQ(term.RowText(12).substr(20, 39), CenterLine("1991 Player Draft   Round 4", 39));
  const std::string screen = term.ScreenText();
  for (const char* entry : {"Select Player", "View Starters", "View Roster", "Trade Players",
                            "Search for a Player", "Select Another Team", "Quit Drafting"})
    EXPECT_NE(screen.find(entry), std::string::npos) << entry;
  EXPECT_EQ(s.ui.menuContext, 6);
}

TEST_F(PlayerDraftTest, HeadingsNameThePlayerInPossessiveForm) {
  struct Case {
    std::string name;
    std::string heading;
  };
  const std::vector<Case> cases = {{"Jones", "Select Jones' Real Team"},
                                   {"Joe Smith", "Select Joe Smith's Real Team"},
                                   {"", "Select 's Real Team"}};
  HeldAt({1, 0, kSeasonNotStarted});
  Start();
  for (const Case& c : cases) {
    Restart();
    Menu(1);
    Type(c.name);
    Keys({kEnter});
    RunUntilKeysEnd();
    EXPECT_EQ(term.RowText(3), CenterLine("Select a Position for " + c.name, 80));
    Keys({kEnter});  // QB
    term.PushFlushPoint();
    RunUntilKeysEnd();
  }
}

TEST_F(PlayerDraftTest, AfterTheLastTeamOfARoundNoOpensTheQuitMenu) {
  Start();
  NewDraft();
  DraftPick("First");
  DraftPick("Second");
  DraftPick("Third");
  Answer(false, true);  // "Begin Another Round?" opens on the last answer, YES
  RunUntilKeysEnd();
  EXPECT_NE(term.ScreenText().find("Quit Draft?"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Close Out 1991 Draft"), std::string::npos);
  EXPECT_EQ(s.ui.menuContext, 7);
  EXPECT_EQ(Player(3, 1).name, "First");
  EXPECT_EQ(Player(2, 1).name, "Second");
  EXPECT_EQ(Player(1, 1).name, "Third");
}

TEST_F(PlayerDraftTest, TheEndOfRoundQuestionNamesTheRoundFinished) {
  HeldAt({2, 2, kSeasonNotStarted});
  Start();
  DraftPick("Last Of Round Two");
  term.PushFlushPoint();
  RunUntilKeysEnd();
  EXPECT_NE(term.ScreenText().find("End of Round 2"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Begin Another Round?"), std::string::npos);
}

TEST_F(PlayerDraftTest, ContinueAfterTheRoundStartsTheNextRoundWithTheFirstTeam) {
  HeldAt({1, 2, kSeasonNotStarted});
  Start();
  DraftPick("Third");
  Answer(false, true);
  Menu(1);  // Continue Draft
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 3");
  EXPECT_EQ(RoundOnScreen(), "1991 Player Draft   Round 2");
}

TEST_F(PlayerDraftTest, AHoldAfterTheRoundResumesWithTheFirstTeamOfTheNext) {
  HeldAt({1, 2, kSeasonNotStarted});
  Start();
  DraftPick("Third");
  Answer(false, true);
  Menu(2);  // Quit for Today
  Run();
  EXPECT_EQ(League().standingPlace, 1.0f);
  EXPECT_EQ(League().amountDue, " 2  0 02");
  EXPECT_EQ(DraftEntryText(kDraftLeague, League().standingPlace), "Resume Player Draft");

  RunUntilKeysEnd();  // a later evening
  EXPECT_EQ(TeamOnScreen(), "TEAM 3");
  EXPECT_EQ(RoundOnScreen(), "1991 Player Draft   Round 2");
}

TEST_F(PlayerDraftTest, AHoldAtTheThirdTurnOfRoundThreeGivesItTheTurnAgain) {
  HeldAt({3, 1, kSeasonStarted});
  Start();
  Keys({kDown});  // the team screen of round 3's second team is left for the third's
  Keys({kUp});
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");
  Restart();
  Menu(1);
  Type("Second Team Pick");
  Keys({kEnter, kEnter, kEnter});
  Answer(true, true);
  Keys({kEnter});  // his statistics to date: FINISHED WITH THIS PLAYER
  Quit(2);
  Run();
  EXPECT_EQ(League().amountDue, " 3  2 01");
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 1");
  EXPECT_EQ(RoundOnScreen(), "1991 Player Draft   Round 3");
}

TEST_F(PlayerDraftTest, AnotherTeamPicksAndTheTurnOrderStays) {
  HeldAt({1, 0, kSeasonNotStarted});
  Start();
  Menu(6);         // Select Another Team
  Keys({kEnter});  // team 1 from the list
  DraftPick("Picked Out Of Turn");
  RunUntilKeysEnd();
  EXPECT_EQ(Player(1, 1).name, "Picked Out Of Turn");
  EXPECT_TRUE(IsOpenPlace(Player(3, 1)));
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");  // after team 3, whose turn it was
}

TEST_F(PlayerDraftTest, NoToIsDataCorrectWritesNothingAndTheSameTeamPicksAgain) {
  lg.Player(3, 2, MakePlayer("Old Quarterback", 1, 5));
  HeldAt({1, 0, kSeasonNotStarted});
  Start();
  const std::string before = LeagueFiles();
  Menu(1);
  Type("Not This One");
  Keys({kEnter, kEnter, kEnter});  // QB: the old quarterback would go to the reserve
  Answer(false, true);
  RunUntilKeysEnd();
  EXPECT_EQ(LeagueFiles(), before);
  EXPECT_EQ(TeamOnScreen(), "TEAM 3");
  Menu(1);
  RunUntilKeysEnd();
  EXPECT_EQ(Trim(term.RowText(10).substr(35, 20)), std::string(20, '\xB0'));  // name cleared
}

TEST_F(PlayerDraftTest, DecliningTheCloseOutReturnsToTheSameTurn) {
  HeldAt({2, 1, kSeasonNotStarted});
  Start();
  const std::string before = LeagueFiles();
  Quit(3);
  Answer(false, true);
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");
  EXPECT_EQ(LeagueFiles(), before);
}

TEST_F(PlayerDraftTest, TheCloseOutEndsTheDraftAndDeletesItsWorkFile) {
  HeldAt({2, 1, kSeasonNotStarted});
  lg.File("Draft.Dat", {1, 2, 3});
  Start();
  Quit(3);
  Answer(true, true);
  Run();
  EXPECT_EQ(League().standingPlace, 0.0f);
  EXPECT_EQ(League().amountDue, "00 00 00");
  EXPECT_FALSE(std::filesystem::exists(data / "Draft.Dat"));
  EXPECT_EQ(DraftEntryText(kDraftLeague, League().standingPlace), "Hold Player Draft");
  EXPECT_NE(term.ScreenText().find("1991 Player Draft?"), std::string::npos);
}

TEST_F(PlayerDraftTest, EveryEntryResetsTheWeeksPaid) {
  lg.Counters([](TeamRecord& t) { t.standingPlace = 6; });
  HeldAt({1, 0, kSeasonNotStarted});
  Start();
  RunUntilKeysEnd();
  EXPECT_EQ(Team(kLeagueCountersRecord).standingPlace, 0.0f);
}

TEST_F(PlayerDraftTest, ASeasonInProgressStopsANewDraftBeforeAnyWrite) {
  lg.Counters([](TeamRecord& t) { t.standingPlace = 6; }).Player(2, 1, [](PlayerRecord& p) {
    p = MakePlayer("Mid Season", 1, 1);
    p.season.passAttempts = 20;
  });
  Start();
  const std::string before = LeagueFiles();
  term.PushKey('x');
  Run();
  EXPECT_EQ(LeagueFiles(), before);
}

TEST_F(PlayerDraftTest, EscInTheQuitMenuHoldsTheDraftSoNoTeamIsChargedTwice) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      c.draftFunds = 25;
    }).Player(1, 1, [](PlayerRecord& p) {
    p = MakePlayer("Option Year", 1, 1);
    p.contractExpires = 1991;
  });
  Start();
  NewDraft();
  DraftPick("First Pick");
  Menu(7);
  Keys({kEsc});
  Run();
  EXPECT_EQ(League().standingPlace, 1.0f);
  EXPECT_EQ(League().amountDue, " 1  1 02");  // team 2 is on turn next

  RunUntilKeysEnd();  // entered again: no season question, no second preparation
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(Team(t).amountDue, " 25") << t;
    EXPECT_EQ(Team(t).expenditures, 25) << t;
  }
  EXPECT_EQ(League().expenditures, 75);
  EXPECT_EQ(Player(1, 1).name, "Option Year!");
}

TEST_F(PlayerDraftTest, ARosterFullPopupKeepsTheTurn) {
  lg.Config([](LeagueConfig& c) { c.rosterSize = 1; }).Player(3, 1, MakePlayer("Only One", 1, 1));
  HeldAt({1, 0, kSeasonNotStarted});
  Start();
  Menu(1);
  RunUntilKeysEnd();
  EXPECT_NE(term.ScreenText().find("Roster Full"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Roster Limited to 1 players"), std::string::npos);
  Menu(1);
  Keys({'x'});
  RunUntilKeysEnd();
  EXPECT_EQ(TeamOnScreen(), "TEAM 3");
}

TEST_F(PlayerDraftTest, StatisticsToDateOfAPickCountForNeitherSet) {
  Start();
  Answer(true, false);  // the season has started
  Menu(1);
  Type("Mid Season Pick");
  Keys({kEnter, kEnter, kEnter});
  Answer(true, true);
  Keys({kDown, kEnter, kCtrlY});  // passing
  Type("12");
  Keys({kEnter, kCtrlY});
  Type("7");
  Keys({kEnter, kCtrlY});
  Type("88.5");
  Keys({kEnter, kEnter, kEnter});
  Answer(true, true);
  Keys({kEnter});  // FINISHED WITH THIS PLAYER
  RunUntilKeysEnd();
  const PlayerRecord pick = Player(3, 1);
  StatSet expected;
  expected.passAttempts = 12;
  expected.passCompletions = 7;
  expected.passYards = 88.5f;
  EXPECT_EQ(pick.season, expected);
  EXPECT_EQ(pick.bench, expected);
  EXPECT_EQ(pick.name, "Mid Season Pick");
  EXPECT_EQ(TeamOnScreen(), "TEAM 2");
}

// Every change of a new draft's preparation (an option-year mark, the draft fees, the order) and
// of its first pick (which displaces a starter) may fail, or the program stop before it: after
// the next start-up the league is as it was, prepared, or prepared with the pick made, and the
// prize fund holds the fees.
TEST_F(PlayerDraftTest, EveryFaultOfThePreparationAndAPickLeavesEachWholeOrNotMade) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      c.draftFunds = 25;
    })
      .Player(1, 1,
              [](PlayerRecord& p) {
                p = MakePlayer("Option Year", 1, 1);
                p.contractExpires = 1991;
              })
      .Player(3, 1, MakePlayer("Old Starter", 1, 2));
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  FaultTable table(dir.path(), calls);
  table.ResumePoints().Holds(PicksAgreeWithTheHeldPosition);
  const FaultTableCounts counts = table.Run(
      [&] {
        term.ClearKeys();
        if (data.empty())
          Start();
        else
          Restart();
        NewDraft();
        DraftPick("First Pick");
        Menu(7);
        Keys({kEsc});  // held for another day
      },
      [&] { PlayerDraft(s); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("crash_points", counts.crashes);
}

class PlayerAuctionTest : public PlayerDraftTest {
 protected:
  PlayerAuctionTest() {
    lg.Config([](LeagueConfig& c) {
        c.leagueType = kAuctionLeague;
        c.draftFunds = 100;
      })
        .Team(1,
              [](TeamRecord& t) {
                t.expenditures = 40;
                t.amountDue = " 5";
              })
        .LeagueInfo([](TeamRecord& t) {
          t.expenditures = 500;
          t.standingPlace = 1.0f;
          t.amountDue = " 1  0 02";
        });
  }
  // Team 1 buys `name` for `price` (its funds remaining are 60).
  void Purchase(const std::string& name, const std::string& price) {
    Keys({kEnter});  // Select Purchasing Team: team 1
    Menu(1);
    Type(name);
    Keys({kEnter});
    Type(price);
    Keys({kEnter});
  }
};

TEST_F(PlayerAuctionTest, APriceEqualToTheFundsRemainingBuysThePlayer) {
  Start();
  Purchase("Joe Smith", "$60");
  Keys({kEnter, kEnter});  // QB, real team 1
  Answer(true, true);
  RunUntilKeysEnd();
  const PlayerRecord bought = Player(1, 1);
  EXPECT_EQ(bought.name, "Joe Smith");
  EXPECT_EQ(bought.salary, 60);
  EXPECT_EQ(bought.acquired, " 1991 Player Auction");
  EXPECT_EQ(Team(1).expenditures, 100);
  EXPECT_EQ(Team(1).amountDue, " 65");
  EXPECT_EQ(League().expenditures, 560);
  EXPECT_NE(term.ScreenText().find("Select Purchasing Team"), std::string::npos);
}

TEST_F(PlayerAuctionTest, EscInThePriceGoesBackToTheTeamScreen) {
  Start();
  const std::string before = LeagueFiles();
  Keys({kEnter});  // Select Purchasing Team: team 1
  Menu(1);
  Type("Joe Smith");
  Keys({kEnter, '5', kEsc});
  RunUntilKeysEnd();
  EXPECT_EQ(term.ScreenText().find("Select a Position"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), before);
}

// A price that is no amount of money, or a negative one, is refused with the signal and what is
// allowed, before anything is written.
TEST_F(PlayerAuctionTest, APriceThatIsNoAmountIsRefused) {
  for (const char* price : {"-20", "abc", "$1,5"}) {
    SCOPED_TRACE(price);
    data.empty() ? Start() : Restart();
    const std::string before = LeagueFiles();
    const int beeps = term.beeps();
    Purchase("Joe Smith", price);
    RunUntilKeysEnd();
    EXPECT_NE(term.ScreenText().find("Is Not An Amount"), std::string::npos);
    EXPECT_NE(term.ScreenText().find("Type Dollars And Cents, Like 25.50"), std::string::npos);
    EXPECT_EQ(term.beeps() - beeps, 1);
    EXPECT_EQ(LeagueFiles(), before);
  }
}

// The funds remaining are compared in cents, as the team screen shows them: 100 - 64.40 leaves
// $35.60, and a price of 35.6 is no more than that.
// Every change of a purchase (the player's place and his price) may fail, or the program stop
// before it: after the next start-up the player is bought and paid for, or neither.
TEST_F(PlayerAuctionTest, EveryFaultOfAPurchaseLeavesItWholeOrNotMade) {
  lg.LeagueInfo([](TeamRecord& t) { t.expenditures = 40; });  // what team 1 spent
  auto calls = std::make_shared<FaultyFileCalls>();
  s.files.UseCalls(calls);
  FaultTable table(dir.path(), calls);
  table.WholeOrNothing();
  const FaultTableCounts counts = table.Run(
      [&] {
        term.ClearKeys();
        if (data.empty())
          Start();
        else
          Restart();
        Purchase("Joe Smith", "$60");
        Keys({kEnter, kEnter});  // QB, real team 1
        Answer(true, true);
      },
      [&] {
        try {
          PlayerDraft(s);
        } catch (const KeysExhausted&) {
          // at the next purchasing team's choice
        }
      });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("crash_points", counts.crashes);
}

TEST_F(PlayerAuctionTest, APriceEqualToTheFundsRemainingInCentsBuysThePlayer) {
  lg.Team(1, [](TeamRecord& t) { t.expenditures = 64.4; });
  Start();
  Keys({kEnter});
  RunUntilKeysEnd();
  EXPECT_EQ(RoundOnScreen(), "Total Funds Remaining: $35.60");
  Restart();
  Purchase("Joe Smith", "35.6");
  Keys({kEnter, kEnter});  // QB, real team 1
  Answer(true, true);
  RunUntilKeysEnd();
  EXPECT_EQ(Player(1, 1).name, "Joe Smith");
  EXPECT_EQ(Player(1, 1).salary, 35.6f);
  EXPECT_NEAR(Team(1).expenditures, 100, 0.005);
}

TEST_F(PlayerAuctionTest, ADollarMoreIsRefusedWithNothingWrittenAndTheNameKept) {
  Start();
  const std::string before = LeagueFiles();
  Purchase("Joe Smith", "61");
  RunUntilKeysEnd();
  EXPECT_NE(term.ScreenText().find("Insufficient Funds"), std::string::npos);
  EXPECT_NE(term.ScreenText().find(" Proposed Salary Exceeds Funds Remaining "), std::string::npos);
  EXPECT_EQ(LeagueFiles(), before);

  Purchase("Joe Smith", "61");
  Keys({'x'});
  Keys({kEnter});  // Select Purchasing Team again
  Menu(1);
  RunUntilKeysEnd();
  EXPECT_EQ(term.RowText(10).substr(35, 9), "Joe Smith");
  EXPECT_EQ(LeagueFiles(), before);
}

TEST_F(PlayerAuctionTest, TheTeamScreenShowsTheFundsRemaining) {
  Start();
  Keys({kEnter});
  RunUntilKeysEnd();
  EXPECT_EQ(RoundOnScreen(), "Total Funds Remaining: $60.00");
  EXPECT_NE(term.ScreenText().find("Quit Auction"), std::string::npos);
}

TEST_F(PlayerAuctionTest, AHoldKeepsTheAuctionHeldWithNoPicks) {
  Start();
  Keys({kEnter});
  Quit(2);
  Run();
  EXPECT_EQ(League().amountDue, " 1  0 02");
  EXPECT_EQ(DraftEntryText(kAuctionLeague, League().standingPlace), "Resume Player Auction");
}

TEST_F(PlayerAuctionTest, UpFromThePriceGoesBackToTheName) {
  Start();
  Keys({kEnter});
  Menu(1);
  Type("Wrong");
  Keys({kEnter, kUp, kCtrlY});
  Type("Right");
  Keys({kEnter});
  Type("10");
  Keys({kEnter, kEnter, kEnter});
  Answer(true, true);
  RunUntilKeysEnd();
  EXPECT_EQ(Player(1, 1).name, "Right");
  EXPECT_EQ(Player(1, 1).salary, 10);
}

// A price the team's funds cover but its amount due cannot hold is refused before the position
// chooser or anything else writes; the name is kept for the next try.
TEST_F(PlayerAuctionTest, APriceTheAmountDueCannotHoldIsRefusedWithNothingWritten) {
  lg.Team(1, [](TeamRecord& t) { t.amountDue = "99999990"; });
  Start();
  const std::string before = LeagueFiles();
  Purchase("Joe Smith", "20");  // 100000010 would need nine digits
  Keys({'x'});                  // the refusal
  RunUntilKeysEnd();
  EXPECT_GT(term.beeps(), 0);
  EXPECT_EQ(LeagueFiles(), before);
}

}  // namespace
}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "draft/draft_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/held_position.h"
#include "draft_session.h"
#include "store/league_config.h"
#include "support/scripted_terminal.h"
#include "ui/keys.h"

namespace gv::test {
namespace {

using namespace gv::key;

// Drives the checks and charges that come before a new draft's first pick, against a real league
// on disk and a terminal whose keys are queued beforehand. A test first shapes the league in `lg`,
// then calls Start() to write and load it, then queues the answers, and only then calls
// PrepareNewDraft, which yields the season answer or nothing when the draft is stopped. Results
// are read back from the data files. Comparing LeagueFiles() before and after shows that a stopped
// draft wrote nothing, and PendingKeys() at zero shows that every expected prompt took its key.
class DraftPreparationTest : public DraftSessionTest {
 protected:
  // With a roster size of 20, the 13 and 14 keepers used below still fit the league's own setting,
  // so the limit of 12 in the messages is a separate figure.
  DraftPreparationTest() {
    lg.Config([](LeagueConfig& c) { c.rosterSize = 20; });
  }
  // Team `team` keeps `count` players in places 1..count.
  void Keepers(int team, int count) {
    for (int place = 1; place <= count; ++place)
      lg.Player(team, place, MakePlayer("Keeper " + std::to_string(place), 14, 1));
  }
  // Runs the preparation with NO to the season question.
  std::optional<int> Prepare() {
    // The answer must be queued before the call, because the preparation reads its keys while it
    // runs. No key follows it, so an unexpected popup ends the test with KeysExhausted instead of
    // being passed over.
    Answer(false, false);
    return PrepareNewDraft(s);
  }
};

TEST_F(DraftPreparationTest, TwelveKeepersPassAndThirteenStopTheDraft) {
  Keepers(1, 12);
  Keepers(2, 13);
  Start();
  // The snapshot has to follow Start(), which writes the league files; the preparation is then the
  // only thing that can change them.
  const std::string before = LeagueFiles();
  Answer(false, false);
  // Any key but Esc lets the check go on to the remaining teams, and the draft is still refused at
  // the end. Esc here would leave at once and the second key would stay pending.
  term.PushKey('x');  // the popup of team 2
  term.PushKey('x');  // the closing message
  EXPECT_FALSE(PrepareNewDraft(s).has_value());
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(LeagueFiles(), before);
  EXPECT_EQ(term.beeps(), 1);  // team 2 only
  EXPECT_NE(term.ScreenText().find("Rosters Must Be Reduced To 12 Players"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Or Less Before Beginning Player Draft"), std::string::npos);
}

TEST_F(DraftPreparationTest, TheOverLimitPopupNamesTheTeam) {
  Keepers(2, 13);
  Start();
  Answer(false, false);
  // No key is queued for the popup, so the wait for one throws and leaves the popup on the screen,
  // where its rows can be read.
  EXPECT_THROW(PrepareNewDraft(s), KeysExhausted);
  EXPECT_EQ(term.RowText(11).substr(11, 60), CenterLine("Team 2 exceeding 12 player limit", 60));
  EXPECT_EQ(term.RowText(12).substr(11, 60), CenterLine("Press <ESC> to Return to Main Menu", 60));
  EXPECT_EQ(term.RowText(13).substr(11, 60),
            CenterLine("Press Any Other Key To Continue Check", 60));
}

TEST_F(DraftPreparationTest, EscAtTheSecondTeamsPopupChangesNothingAndChecksNoFurther) {
  Keepers(2, 13);
  Keepers(3, 14);
  Start();
  const std::string before = LeagueFiles();
  Answer(false, false);
  // A single key is enough: Esc returns without the closing message. Had the check gone on, team 3
  // with its 14 keepers would have raised a second popup and a second beep.
  Keys({kEsc});
  EXPECT_FALSE(PrepareNewDraft(s).has_value());
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(LeagueFiles(), before);
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(term.ScreenText().find("Team 3"), std::string::npos);
}

TEST_F(DraftPreparationTest, OptionYearPlayersAreMarked) {
  const std::string full = "Twenty Chars Exactly";  // 20 characters: no room for the mark
  // The league year is 1991, so a contract that expires in 1991 earns the "!" and one that expires
  // in 1992 does not. The name of 20 characters is also due for the mark but has to stay whole
  // rather than lose its last letter.
  lg.Player(1, 1,
            [](PlayerRecord& p) {
              p = MakePlayer("Joe Smith", 1, 2);
              p.contractExpires = 1991;
            })
      .Player(1, 2,
              [&](PlayerRecord& p) {
                p = MakePlayer(full, 2, 2);
                p.contractExpires = 1991;
              })
      .Player(1, 3, [](PlayerRecord& p) {
        p = MakePlayer("Next Year", 3, 2);
        p.contractExpires = 1992;
      });
  Start();
  ASSERT_TRUE(Prepare().has_value());
  EXPECT_EQ(Player(1, 1).name, "Joe Smith!");
  EXPECT_EQ(Player(1, 2).name, full);
  EXPECT_EQ(Player(1, 3).name, "Next Year");
  // The expected record is the fixture's own with only the name altered, so a change to any other
  // field breaks the equality.
  PlayerRecord unmarked = lg.PlayerAt(1, 1);
  unmarked.name = "Joe Smith!";
  EXPECT_EQ(Player(1, 1), unmarked);  // nothing else of the record changes
}

// Team 1 has 1000 to spend: 600 and 300 make 900 and are kept, while another 200 would make 1100,
// so that player is dropped. Team 2 is charged 50 for a player in place 5, which shows that a
// keeper need not stand in the first places.
TEST_F(DraftPreparationTest, AnAuctionTeamKeepsOnlyWhatItsFundsCover) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.draftFunds = 1000;
    })
      .LeagueInfo([](TeamRecord& t) { t.expenditures = 40; })
      .Player(1, 1,
              [](PlayerRecord& p) {
                p = MakePlayer("Six Hundred", 1, 2);
                p.salary = 600;
              })
      .Player(1, 2,
              [](PlayerRecord& p) {
                p = MakePlayer("Three Hundred", 2, 2);
                p.salary = 300;
              })
      .Player(1, 3,
              [](PlayerRecord& p) {
                p = MakePlayer("Two Hundred", 3, 2);
                p.salary = 200;
                // Gives the dropped player a statistic, so the comparison at the end also proves
                // that his figures are cleared along with his name and contract.
                p.season.touchdowns = 2;
              })
      .Player(2, 5, [](PlayerRecord& p) {
        p = MakePlayer("Cheap", 4, 2);
        p.salary = 50;
      });
  Start();
  Answer(false, false);
  term.PushKey('x');  // the popup naming the player dropped
  ASSERT_EQ(PrepareNewDraft(s), kSeasonNotStarted);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(Team(1).expenditures, 900);
  EXPECT_EQ(Team(2).expenditures, 50);
  // A kept salary is charged as a bought player's price is: what the team owes, what it spent
  // and the prize fund grow alike, so the fund holds what the teams are billed.
  EXPECT_EQ(Team(1).amountDue, " 900");
  EXPECT_EQ(Team(2).amountDue, " 50");
  // The fund keeps the 40 it already held and gains both teams' kept salaries, 900 + 50, which
  // makes 990. The dropped 200 is in none of the totals.
  EXPECT_EQ(Team(kLeagueInfoRecord).expenditures, 40 + 950);
  // The player dropped is a free agent again, and the release is logged.
  const std::vector<std::string> log = s.files.ReadTextLines("transact.dat");
  // Must be an ASSERT: back() on an empty vector is undefined, so the test has to end here if
  // nothing was logged.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Two Hundred released by Team 1 09-01");
  EXPECT_EQ(Player(1, 1).name, "Six Hundred");
  EXPECT_EQ(Player(1, 2).name, "Three Hundred");
  PlayerRecord dropped = lg.PlayerAt(1, 3);
  // Releasing a player takes both steps, emptying the record and zeroing the statistics; the
  // expected place is built the same way.
  EmptyPlayerRecord(dropped);
  ZeroPlayerStats(dropped);
  EXPECT_EQ(Player(1, 3), dropped);
  EXPECT_FALSE(std::filesystem::exists(data / "standing.dat"));  // an auction has no order
}

// Kept salaries that use up the funds to the cent are kept, whatever binary fractions their
// figures carry (0.10 and 99.90 as singles add up to a little more than 100).
TEST_F(DraftPreparationTest, KeptSalariesThatUseUpTheFundsToTheCentAreKept) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.draftFunds = 100;
    })
      .Player(1, 1,
              [](PlayerRecord& p) {
                p = MakePlayer("Ten Cents", 1, 2);
                p.salary = 0.1f;
              })
      .Player(1, 2,
              [](PlayerRecord& p) {
                p = MakePlayer("The Rest", 2, 2);
                p.salary = 99.9f;
              })
      .Player(1, 3, [](PlayerRecord& p) {
        p = MakePlayer("One Cent More", 3, 2);
        // Sets the other bound of the comparison: it has to forgive the tiny binary excess over
        // 100 and still refuse 100.01.
        p.salary = 0.01f;
      });
  Start();
  Answer(false, false);
  term.PushKey('x');  // the popup of the one player the funds do not cover
  ASSERT_EQ(PrepareNewDraft(s), kSeasonNotStarted);
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_EQ(Player(1, 1).name, "Ten Cents");
  EXPECT_EQ(Player(1, 2).name, "The Rest");
  EXPECT_TRUE(IsOpenPlace(Player(1, 3)));
  // The total is a sum of singles and need not be exactly 100, so half a cent of difference is
  // allowed.
  EXPECT_NEAR(Team(1).expenditures, 100, 0.005);
}

TEST_F(DraftPreparationTest, TheDropPopupNamesThePlayer) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.draftFunds = 100;
    }).Player(2, 1, [](PlayerRecord& p) {
    p = MakePlayer("Too Dear", 1, 2);
    // One dollar above the funds of 100, so this player cannot be covered even though he is the
    // team's only charge.
    p.salary = 101;
  });
  Start();
  Answer(false, false);
  EXPECT_THROW(PrepareNewDraft(s), KeysExhausted);
  EXPECT_EQ(term.RowText(13).substr(21, 40), CenterLine("Too Dear", 40));
  EXPECT_EQ(term.RowText(14).substr(21, 40), CenterLine("Insufficient Funds", 40));
  EXPECT_NE(term.RowText(15).find(" Press Any Key "), std::string::npos);
}

TEST_F(DraftPreparationTest, ADraftFeeIsChargedToEveryTeamAndFillsThePrizeFund) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      c.draftFunds = 25;
    })
      .Team(2,
            [](TeamRecord& t) {
              // An earlier debt shows that the fee is added and does not replace what stands
              // there: 10.5 + 25 gives 35.5 in both the text and the number.
              t.amountDue = " 10.5";
              t.expenditures = 10.5;
            })
      .LeagueInfo([](TeamRecord& t) { t.expenditures = 7; });
  Start();
  ASSERT_TRUE(Prepare().has_value());
  EXPECT_EQ(Team(1).amountDue, " 25");
  EXPECT_EQ(Team(1).expenditures, 25);
  EXPECT_EQ(Team(2).amountDue, " 35.5");
  EXPECT_EQ(Team(2).expenditures, 35.5);
  EXPECT_EQ(Team(3).amountDue, " 25");
  // Only the three new fees reach the fund, 7 + 75 = 82. Team 2's earlier 10.5 is not counted
  // again, as it would be if the fund were recomputed from the teams' totals.
  EXPECT_EQ(Team(kLeagueInfoRecord).expenditures, 7 + 25 * 3);
}

TEST_F(DraftPreparationTest, TheDraftOrderFileHasTheLastPlacedTeamFirst) {
  lg.Team(1, [](TeamRecord& t) { t.standingPlace = 3; })
      .Team(2, [](TeamRecord& t) { t.standingPlace = 1; })
      .Team(3, [](TeamRecord& t) { t.standingPlace = 2; });
  Start();
  ASSERT_TRUE(Prepare().has_value());
  // Each record is the team followed by its standing place, so places 3, 1, 2 for teams 1, 2, 3
  // give the turn order 1, 3, 2.
  EXPECT_EQ(Order(1), (StandingRecord{1, 3}));
  EXPECT_EQ(Order(2), (StandingRecord{3, 2}));
  EXPECT_EQ(Order(3), (StandingRecord{2, 1}));
  // Exactly three records: one for each team and nothing after them.
  EXPECT_EQ(Bytes("standing.dat").size(), 3u * StandingRecord::kSize);
}

// Calls DraftOrder directly, without a league. The first place in the list belongs to team 1, so
// {1, 2, 2, 1, 5} puts team 5 first, then teams 2 and 3 tied at 2, then teams 1 and 4 tied at 1.
// When all places are equal the order is by team number, and an empty list gives an empty order.
TEST(DraftOrderTest, LargestPlaceFirstTiesInTeamOrder) {
  struct Case {
    std::vector<float> places;
    std::vector<int> teams;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, {1, 3, 2}},
      {{0, 0, 0, 0}, {1, 2, 3, 4}},
      {{1, 2, 2, 1, 5}, {5, 2, 3, 1, 4}},
      {{1}, {1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> teams;
    for (const StandingRecord& r : DraftOrder(c.places)) teams.push_back(r.team);
    EXPECT_EQ(teams, c.teams);
  }
}

TEST_F(DraftPreparationTest, TheLastWriteHoldsTheDraftAtItsFirstTurn) {
  Start();
  Answer(true, false);
  ASSERT_EQ(PrepareNewDraft(s), kSeasonStarted);
  EXPECT_EQ(Team(kLeagueInfoRecord).standingPlace, 1.0f);
  // The held position is text: round 1, no picks made yet, and 01 for the YES to the season
  // question. Together with the 1.0 in standingPlace it lets a later entry resume the draft
  // instead of preparing it again.
  EXPECT_EQ(Team(kLeagueInfoRecord).amountDue, " 1  0 01");
  EXPECT_EQ(s.ui.helpTopic, 71);
}

TEST_F(DraftPreparationTest, SeasonFiguresInAnyRosterRefuseANewDraft) {
  struct Case {
    std::function<void(PlayerRecord&)> figures;
    bool mayStart;
  };
  const std::vector<Case> cases = {
      {[](PlayerRecord&) {}, true},
      {[](PlayerRecord& p) {
         // Touchdowns and sacks alone do not count as a season in progress; the attempts and yards
         // in the cases below do.
         p.season.touchdowns = 3;
         p.season.sacks = 2;
       },
       true},
      {[](PlayerRecord& p) { p.season.passAttempts = 1; }, false},
      {[](PlayerRecord& p) { p.season.rushAttempts = 1; }, false},
      {[](PlayerRecord& p) { p.season.receivingYards = 1; }, false},
      {[](PlayerRecord& p) {
         // The figures are judged by their sum, so 5 yards and -5 attempts cancel to 0 and the
         // draft may start.
         p.season.receivingYards = 5;
         p.season.rushAttempts = -5;
       },
       true},
  };
  Start();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    // The whole record is replaced before the case's figures go in, so nothing carries over from
    // the case before.
    lg.Player(3, 4, [&](PlayerRecord& p) {
      p = MakePlayer("Veteran", 14, 1);
      cases[k].figures(p);
    });
    // The session's open management file belongs to the previous case's directory. It is closed
    // before the move and opened again after it, so that SeasonMayStart works on the league just
    // written.
    s.mgmtFile.reset();
    data = lg.Write(dir.path() / std::to_string(k));
    test::Enter(s.files, data);
    s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
    const std::string before = LeagueFiles();
    // A key is queued only where a refusal is expected. A wrong refusal would run out of keys, and
    // a missing one would leave this key pending.
    if (!cases[k].mayStart) term.PushKey('x');
    EXPECT_EQ(SeasonMayStart(s), cases[k].mayStart);
    EXPECT_EQ(term.PendingKeys(), 0u);
    EXPECT_EQ(LeagueFiles(), before);
    if (!cases[k].mayStart) {
      EXPECT_EQ(term.RowText(11).substr(21, 40), CenterLine("Season In Progress", 40));
      EXPECT_EQ(term.RowText(13).substr(21, 40), CenterLine("Before Beginning New Draft", 40));
    }
  }
}

// A draft fee that a team's amount due cannot hold stops the preparation before it marks or
// charges anything, with the refusal naming the team.
TEST_F(DraftPreparationTest, ADraftFeeAnAmountDueCannotHoldStopsTheDraftBeforeAnyWrite) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kDraftFeeLeague;
      // 99999980 + 25 = 100000005, which needs nine digits where the amount due has eight places.
      // Teams 1 and 3 could take the fee, so unchanged files show that no team is charged before
      // all have been checked.
      c.draftFunds = 25;
    }).Team(2, [](TeamRecord& t) { t.amountDue = "99999980"; });
  Keepers(1, 3);
  // Comes after Keepers, which fills this place, and changes only the contract year. It gives the
  // preparation a mark to make, so marking before the refusal would show up in the files.
  lg.Player(1, 1, [](PlayerRecord& p) { p.contractExpires = 1991; });  // an option-year mark
  Start();
  const std::string before = LeagueFiles();
  Answer(false, false);
  term.PushKey('x');  // the refusal
  EXPECT_FALSE(PrepareNewDraft(s).has_value());
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_NE(term.ScreenText().find("Team 2"), std::string::npos);
  EXPECT_NE(term.ScreenText().find("Its Amount Due Would Not Fit Its 8 Places"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), before);
}

// The same for an auction's kept salaries, which the amount due now holds too.
TEST_F(DraftPreparationTest, KeptSalariesAnAmountDueCannotHoldStopTheAuctionBeforeAnyWrite) {
  lg.Config([](LeagueConfig& c) {
      c.leagueType = kAuctionLeague;
      c.draftFunds = 1000;
    }).Team(2, [](TeamRecord& t) { t.amountDue = "99999980"; });
  lg.Player(2, 1, [](PlayerRecord& p) {
    p = MakePlayer("Kept", 1, 2);
    // The funds of 1000 easily cover 30, so no drop popup comes up and the one queued key is for
    // the refusal. What stops the auction is the amount due: 99999980 + 30 = 100000010, again nine
    // digits.
    p.salary = 30;
  });
  Start();
  const std::string before = LeagueFiles();
  Answer(false, false);
  term.PushKey('x');  // the refusal
  EXPECT_FALSE(PrepareNewDraft(s).has_value());
  EXPECT_EQ(term.PendingKeys(), 0u);
  EXPECT_NE(term.ScreenText().find("Its Amount Due Would Not Fit Its 8 Places"), std::string::npos);
  EXPECT_EQ(LeagueFiles(), before);
}

}  // namespace
}  // namespace gv::test

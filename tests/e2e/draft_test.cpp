// SPDX-License-Identifier: MIT
// The draft and the auction in the real program on leagues fresh from gridvane-setup: a draft
// held after its first round and resumed in a second run, then closed out; an auction with a
// refused and an accepted purchase.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/player_record.h"
#include "store/record_file.h"
#include "store/standing_record.h"
#include "store/team_record.h"
#include "support/fixture_league.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

// The tests build a league with WriteLeague, play it through tmux with StartProgram, EnterDraft
// and key presses, leave through ExitProgram, and then check the records on disk. The order
// matters, because the program must have ended before its files are compared. Steps are paced by
// text on the screen: a key that opens a new screen is normally followed by a wait for that
// screen's wording. What one run leaves for the next lives only in the league directory, so the
// draft test can close one session and go on in another.
const std::vector<std::string> kEnvironment{"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};

// The options go to the shell unquoted so that it splits them into separate arguments, while the
// directory is quoted to stay one. The output, errors included, is what the tests print when the
// league did not appear.
std::string WriteLeague(const fs::path& dir, const std::string& options) {
  return test::CommandOutput(std::string(GV_BINARY_DIR "/gridvane-setup ") + options + " " +
                             test::ShellQuote(dir.string()) + " 2>&1");
}

std::unique_ptr<TmuxSession> StartProgram(const fs::path& dir) {
  // The clock is set to 1991 because later checks contain that year, such as "Close Out 1991
  // Draft" and " 1991 Player Draft".
  auto tmux = std::make_unique<TmuxSession>(
      dir, test::OnDate("1991-09-01 12:00:00", {GV_BINARY_DIR "/gridvane"}), "tmux-256color",
      kEnvironment);
  // EXPECT is used here because gtest's ASSERT macros can only return from functions that return
  // void. After a failed wait the keys are still sent.
  EXPECT_TRUE(tmux->WaitForText("Press Any Key")) << tmux->Screen();
  tmux->Keys({"Space"});
  EXPECT_TRUE(tmux->WaitForText("Select Team")) << tmux->Screen();
  return tmux;
}

// From the main menu's first drop-down: Commissioner's Options, the draft's entry.
void EnterDraft(TmuxSession& tmux, const std::string& label) {
  tmux.Keys({"Right"});
  ASSERT_TRUE(tmux.WaitForText(label)) << tmux.Screen();
  // The label only proves that the drop-down is open and in the expected state. The entry itself
  // is chosen by its position, five steps down, so an entry added above it would shift the choice.
  tmux.Keys({"Down", "Down", "Down", "Down", "Down", "Enter"});
}

void Expect(TmuxSession& tmux, const std::string& text) {
  // A failure returns from this helper alone; the calling test carries on with its next step, and
  // the screen printed first is the one to read.
  ASSERT_TRUE(tmux.WaitForText(text)) << "waiting for \"" << text << "\"\n" << tmux.Screen();
}

// One pick from the team menu: the name, QB (the first position), the first real team, YES.
void Pick(TmuxSession& tmux, const std::string& name) {
  Expect(tmux, "Select Player");
  tmux.Keys({"Enter"});
  Expect(tmux, "Player's Name:");
  tmux.Type(name);
  tmux.Keys({"Enter"});
  // The prompt repeats the name, which shows that the typed text was taken before a position is
  // chosen.
  Expect(tmux, "Select a Position for " + name);
  tmux.Keys({"Enter"});
  Expect(tmux, "Real Team");
  tmux.Keys({"Enter"});
  Expect(tmux, "Is Data Correct?");
  tmux.Keys({"Enter"});
  // The pick ends only when its question has left the screen, so the next wait cannot be met by
  // what this pick was still showing.
  ASSERT_TRUE(tmux.WaitForTextGone("Is Data Correct?")) << tmux.Screen();
}

void ExitProgram(TmuxSession& tmux) {
  // This has to start from the drop-down that holds the standings entry; the exit entry is in the
  // one to its right.
  Expect(tmux, "Calculate League Standings");
  tmux.Keys({"Right"});
  Expect(tmux, "Exit to DOS");
  tmux.Keys({"Down", "Enter"});
  // Waiting for the process to end, not just for the menu to close, lets the caller read the
  // league's files afterwards.
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
}

TEST(E2eDraft, TwoRoundsHeldAfterTheFirstResumedAndClosedOut) {
  test::TempDir dir;
  const std::string setup = WriteLeague(dir.path(), "--teams 3 --roster-size 4 --type draft");
  const fs::path data = dir.path() / "DATA";
  ASSERT_TRUE(fs::exists(data / "Mgmt.dat")) << setup;

  {
    // The block ends this session before the second one opens on the same directory.
    auto tmux = StartProgram(dir.path());
    EnterDraft(*tmux, "Hold Player Draft");
    Expect(*tmux, "Has The Season");
    tmux->Keys({"Enter"});  // NO
    // With three teams, three picks fill a round, so the end-of-round question must follow the
    // third.
    for (const char* name : {"Able One", "Baker One", "Charlie One"}) Pick(*tmux, name);
    Expect(*tmux, "End of Round 1");
    tmux->Keys({"Right", "Enter"});  // NO
    Expect(*tmux, "Quit Draft?");
    tmux->Keys({"Down", "Enter"});  // Quit for Today
    Expect(*tmux, "Resume Player Draft");
    ExitProgram(*tmux);
  }
  TeamRecord league = test::ReadTeamRecord(data, kLeagueInfoRecord);
  // The league's own record carries the held draft from one run to the next. Both fields are set
  // here and are back to zeros once the draft is closed out.
  EXPECT_EQ(league.standingPlace, 1.0f);
  EXPECT_EQ(league.amountDue, " 2  0 02");

  {
    auto tmux = StartProgram(dir.path());
    EnterDraft(*tmux, "Resume Player Draft");
    // The second run answers no season question and goes straight to the round after the one that
    // was finished.
    Expect(*tmux, "Round 2");
    for (const char* name : {"Able Two", "Baker Two", "Charlie Two"}) Pick(*tmux, name);
    Expect(*tmux, "End of Round 2");
    tmux->Keys({"Right", "Enter"});
    Expect(*tmux, "Quit Draft?");
    tmux->Keys({"Down", "Down", "Enter"});  // Close Out 1991 Draft
    Expect(*tmux, "1991 Player Draft?");
    tmux->Keys({"Left", "Enter"});  // it opens on the last answer, NO
    // The entry reads "Hold" again instead of "Resume", so closing out has ended the held draft.
    Expect(*tmux, "Hold Player Draft");
    ExitProgram(*tmux);
  }

  league = test::ReadTeamRecord(data, kLeagueInfoRecord);
  EXPECT_EQ(league.standingPlace, 0.0f);
  EXPECT_EQ(league.amountDue, "00 00 00");
  // A fresh league's places are all 0: the teams pick in team order.
  const std::vector<std::vector<std::string>> picks = {
      {}, {"Able One", "Able Two"}, {"Baker One", "Baker Two"}, {"Charlie One", "Charlie Two"}};
  // The empty list at index 0 lets team numbers index the table directly, while rounds are shifted
  // by one. Team 2 in round 2 reads picks[2][1], "Baker Two", and expects it in that team's place
  // 2.
  for (int team = 1; team <= 3; ++team) {
    for (int round = 1; round <= 2; ++round) {
      const PlayerRecord player = test::ReadPlayerRecord(data, team, round);
      EXPECT_EQ(player.name, picks[team][round - 1]);
      EXPECT_EQ(player.acquired, " 1991 Player Draft   Round " + std::to_string(round));
      // The contract runs to two years after the draft year: 1991 + 2 = 1993.
      EXPECT_EQ(player.contractExpires, 1993);
      EXPECT_EQ(player.salary, 0);
      EXPECT_EQ(player.realTeam, 1);
      // The second pick took QB from the first, who went to the reserve.
      EXPECT_EQ(player.position, round == 1 ? kPositionReserve : 1);
    }
    // Two rounds filled places 1 and 2, so place 3 of the four must still be open.
    EXPECT_TRUE(IsOpenPlace(test::ReadPlayerRecord(data, team, 3)));
    const TeamRecord record = test::ReadTeamRecord(data, team);
    EXPECT_EQ(record.expenditures, 0);
  }
  const RecordFile order(test::HostFiles(), (data / "standing.dat").string(), StandingRecord::kSize,
                         RecordFile::IfMissing::kFail);
  // Record k of the order must name team k, since no team is placed ahead of another.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(ReadRecord<StandingRecord>(order, k).team, k);
}

TEST(E2eDraft, AnAuctionRefusesAPriceAboveTheFundsAndTakesOneWithin) {
  test::TempDir dir;
  const std::string setup =
      WriteLeague(dir.path(), "--teams 2 --roster-size 4 --type auction --draft-funds 100");
  const fs::path data = dir.path() / "DATA";
  ASSERT_TRUE(fs::exists(data / "Mgmt.dat")) << setup;
  // The fund is read before the auction so that the later check can be for a rise of exactly 100,
  // whatever the setup put there.
  const double fundBefore = test::ReadTeamRecord(data, kLeagueInfoRecord).expenditures;

  auto tmux = StartProgram(dir.path());
  EnterDraft(*tmux, "Hold Player Auction");
  Expect(*tmux, "Has The Season");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Select Purchasing Team");
  tmux->Keys({"Enter"});  // team 1
  Expect(*tmux, "Total Funds Remaining: $100.00");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Purchase Price: $");
  tmux->Type("Dear Player");
  tmux->Keys({"Enter"});
  // One dollar above the 100 of funds must be refused; the second try pays exactly 100, so both
  // sides of the limit are tested.
  tmux->Type("101");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Proposed Salary Exceeds Funds Remaining");
  tmux->Keys({"Space"});
  // A refusal drops the whole purchase: the auction returns to the choice of team, and the
  // position is never asked.
  Expect(*tmux, "Select Purchasing Team");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Select Player");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Dear Player");  // the name typed before is offered again
  tmux->Keys({"Enter"});
  tmux->Type("100");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Select a Position for Dear Player");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Select Dear Player's Real Team");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Salary: $100.00");
  tmux->Keys({"Enter"});
  Expect(*tmux, "Select Purchasing Team");
  tmux->Keys({"Enter"});
  // Team 1 is opened again just to read its balance: 100 - 100 leaves $0.00.
  Expect(*tmux, "Total Funds Remaining: $0.00");
  // Up from the first entry wraps round to the last.
  tmux->Keys({"Up", "Enter"});  // Quit Auction, the last entry
  Expect(*tmux, "Quit Draft?");
  tmux->Keys({"Down", "Enter"});  // Quit for Today
  Expect(*tmux, "Resume Player Auction");
  ExitProgram(*tmux);

  const PlayerRecord bought = test::ReadPlayerRecord(data, 1, 1);
  EXPECT_EQ(bought.name, "Dear Player");
  EXPECT_EQ(bought.salary, 100);
  EXPECT_EQ(bought.acquired, " 1991 Player Auction");
  const TeamRecord team = test::ReadTeamRecord(data, 1);
  EXPECT_EQ(team.expenditures, 100);
  EXPECT_EQ(team.amountDue, " 100");
  // The price shows in three places: the player's salary, the team's expenditures and the league's
  // fund.
  EXPECT_EQ(test::ReadTeamRecord(data, kLeagueInfoRecord).expenditures, fundBefore + 100);
  EXPECT_EQ(test::ReadTeamRecord(data, kLeagueInfoRecord).amountDue, " 1  0 02");
  // Team 2 bought nothing, so its first place stays open.
  EXPECT_TRUE(IsOpenPlace(test::ReadPlayerRecord(data, 2, 1)));
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "finance/prize_money.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "session/session.h"
#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fault_table.h"
#include "support/faulty_file_calls.h"
#include "support/fixture_league.h"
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
using test::ScreenRow;

// Plays the prize fund routine against a small league in a temporary directory and checks what it
// showed and what it left on disk. A test shapes league_, calls Load, queues the keys and only
// then calls Run, since PrizeMoney takes its keys from that queue. Screens are read from what
// term_ recorded as keys were taken, results from the files themselves. The constants are menu
// positions counted from 1, as Menu expects them.
constexpr int kExpenditures = 1, kWeeklyWinnings = 2, kDistribution = 3, kReceivable = 4,
              kReturn = 5;

std::string FileBytes(const fs::path& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, so two missing files would compare equal.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrizeMoneyTest : public ::testing::Test {
 protected:
  PrizeMoneyTest() { league_.Teams(3); }

  void Load() {
    // Writes league_ as it stands now, so later changes to it reach neither the files nor the
    // session; the tests with a table of cases load again for each case.
    data_ = league_.Write(dir_.path());
    test::Enter(s_.files, data_);
    test::LoadLeague(s_, league_);
  }

  void Down(int times) {
    for (int i = 0; i < times; ++i) term_.PushKey(key::kDown);
  }
  void Menu(int entry) {
    // Counts on the list opening on its first entry: entry 3 takes two Downs and Enter, entry 1
    // Enter alone.
    Down(entry - 1);
    term_.PushKey(key::kEnter);
  }
  // Team `team` chosen from the accounts receivable and `paid` typed as its payment.
  void Pay(int team, const std::string& paid) {
    Menu(team);
    term_.PushText(paid);
    term_.PushKey(key::kEnter);
  }
  // The question opens on YES, so Enter alone accepts and NO needs one step to the right first.
  void Answer(bool yes) {
    term_.PushFlushPoint();
    if (!yes) term_.PushKey(key::kRight);
    term_.PushKey(key::kEnter);
  }

  void Run() {
    PrizeMoney(s_);
    EXPECT_EQ(term_.PendingKeys(), 0u) << "keys left over";
  }
  // The screen shown when the key `n` keys before the last one was taken (0 = the last).
  std::string ScreenBeforeLast(std::size_t n) const {
    // n must be below the number of keys taken: the subtraction is unsigned and would wrap round
    // to a huge index.
    return term_.screensAtKeys[term_.screensAtKeys.size() - 1 - n];
  }

  std::string FirstScreenWith(const std::string& text) const {
    for (const std::string& screen : term_.screensAtKeys)
      if (screen.find(text) != std::string::npos) return screen;
    return {};
  }

  // Reads the record from the file, not from the session, so a change made only in memory does not
  // pass.
  TeamRecord Team(int k) const { return test::ReadTeamRecord(data_, k); }

  // Members are destroyed in reverse order: the session goes before the terminal and clock it was
  // built on, and the directory goes last, after everything that may have files open in it.
  test::TempDir dir_;
  FixtureLeague league_;
  test::RecordingTerminal term_;
  FakeClock clock_;
  Session s_{term_, clock_};
  fs::path data_;
};

TEST_F(PrizeMoneyTest, MenuShowsTheOptionsAndLeavesWithoutWriting) {
  Load();
  const std::string before = FileBytes(data_ / "Mgmt.dat");
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Return To Main Menu");
    if (esc) {
      term_.PushKey(key::kEsc);
    } else {
      Menu(kReturn);
    }
    Run();
    const std::string menu = term_.screensAtKeys.back();
    EXPECT_EQ(ScreenRow(menu, 11).substr(20, 39),
              PadRight(std::string(10, ' ') + "PRIZE FUND OPTIONS", 39));
    EXPECT_NE(ScreenRow(menu, 13).find("View Team Expenditures To Date"), std::string::npos);
    EXPECT_NE(ScreenRow(menu, 17).find("Return To Main Menu"), std::string::npos);
    EXPECT_EQ(s_.ui.menuContext, 0);
    EXPECT_EQ(WindowDepth(s_.ui), 0);
  }
  EXPECT_EQ(FileBytes(data_ / "Mgmt.dat"), before);
}

TEST_F(PrizeMoneyTest, ExpendituresAndWeeklyWinningsListEveryTeam) {
  league_
      .Team(1,
            [](TeamRecord& t) {
              t.expenditures = 1234.5;
              t.weeklyWinnings = 123.5f;
            })
      .Team(3, [](TeamRecord& t) {
        t.expenditures = -3;
        t.weeklyWinnings = 12345.f;
      });
  Load();
  Menu(kExpenditures);
  term_.PushKey(' ');
  Run();
  std::string shown = term_.screensAtKeys.back();
  EXPECT_EQ(ScreenRow(shown, 4).substr(11, 4), "TEAM");
  EXPECT_EQ(ScreenRow(shown, 4).substr(39, 12), "EXPENDITURES");
  EXPECT_EQ(ScreenRow(shown, 5).substr(11, 40), PadRight("Team 1", 31) + "$1234.50 ");
  EXPECT_EQ(ScreenRow(shown, 6).substr(41, 7), " $0.00 ");
  EXPECT_EQ(ScreenRow(shown, 7).substr(41, 7), " $-3.00");

  Menu(kWeeklyWinnings);
  term_.PushKey(' ');
  Run();
  shown = term_.screensAtKeys.back();
  EXPECT_EQ(ScreenRow(shown, 4).substr(39, 23), "WEEKLY WINNINGS TO DATE");
  // Winnings are right-aligned in seven characters after the dollar sign, while expenditures
  // follow theirs directly. 123.50 gets one blank in front and 0.00 three, but 12345.00 needs
  // eight characters.
  EXPECT_EQ(ScreenRow(shown, 5).substr(41, 9), "$ 123.50 ");
  EXPECT_EQ(ScreenRow(shown, 6).substr(41, 9), "$   0.00 ");
  EXPECT_EQ(ScreenRow(shown, 7).substr(41, 10), "$%12345.00");  // too wide: in full after "%"
}

TEST_F(PrizeMoneyTest, DistributionTakesTheRemainingWeeklyPayoffsFromTheFund) {
  // Both cases have a fund of 1000 after 6 of 16 weeks. Payoffs of 20, 10 and 5 make 35 a week, so
  // 10 weeks hold back 350 and leave 650 to share. Without payoffs the whole 1000 is shared.
  const struct {
    float pay1, pay2, pay3;
    const char* remaining;
    const char* seasonEnd;
    const char* places[4];
  } cases[] = {
      {20, 10, 5, " $350.00", " $650.00", {" $260.00", " $195.00", " $130.00", " $65.00"}},
      {0, 0, 0, " $0.00", " $1000.00", {" $400.00", " $300.00", " $200.00", " $100.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remaining);
    league_.Config([&](LeagueConfig& config) {
      config.seasonWeeks = 16;
      config.weeklyPay1 = c.pay1;
      config.weeklyPay2 = c.pay2;
      config.weeklyPay3 = c.pay3;
    });
    // The fund's total comes from the league info record's expenditures, and the weeks already
    // paid from the counters record's standingPlace.
    league_.LeagueInfo([](TeamRecord& t) { t.expenditures = 1000; });
    league_.Counters([](TeamRecord& t) { t.standingPlace = 6; });
    Load();
    Menu(kDistribution);
    term_.PushKey(' ');
    Run();
    const std::string shown = term_.screensAtKeys.back();
    EXPECT_EQ(ScreenRow(shown, 7).substr(10, 59),
              PadRight(std::string(18, ' ') + "PRIZE FUND DISTRIBUTION", 59));
    EXPECT_EQ(RTrim(ScreenRow(shown, 8).substr(19, 40)), "Total Prize Fund to Date:  $1000.00");
    EXPECT_EQ(RTrim(ScreenRow(shown, 9).substr(19, 40)),
              std::string("Weekly Payoffs Remaining: ") + c.remaining);
    EXPECT_EQ(RTrim(ScreenRow(shown, 10).substr(19, 40)),
              std::string("Season End Prize Fund:    ") + c.seasonEnd);
    const char* labels[] = {"1st Place     ", "2nd Place     ", "3rd Place     ", "4th Place     "};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(RTrim(ScreenRow(shown, 11 + i).substr(19, 40)),
                std::string(labels[i]) + c.places[i]);
  }
}

// The keys walk the whole loop: team 2 from the list, an amount answered with NO, the amount typed
// again and accepted, then Esc from the list that comes back.
TEST_F(PrizeMoneyTest, PaymentIsConfirmedThenWrittenAndListed) {
  league_.Team(2, [](TeamRecord& t) {
    t.amountDue = " 25";
    t.expenditures = 25;
  });
  league_.LeagueInfo([](TeamRecord& t) { t.expenditures = 25; });
  Load();
  Menu(kReceivable);
  Pay(2, "$10");
  Answer(false);  // NO: the payment dialog again
  term_.PushText("10");
  term_.PushKey(key::kEnter);
  Answer(true);
  term_.PushKey(key::kEsc);  // the list, now with the new amount due
  Run();

  const std::string list = ScreenBeforeLast(0);
  EXPECT_EQ(ScreenRow(list, 4).substr(19, 41), "TEAM                           Amount Due");
  EXPECT_NE(ScreenRow(list, 23).find("Press <ESC> When Finished"), std::string::npos);
  // Team k stands on row 5 + k. Team 3 was not paid, and its amount due appears as the stored
  // text, not turned into 0.00.
  EXPECT_NE(ScreenRow(list, 8).find(PadRight("Team 3", 30) + "$00 00 00"), std::string::npos);
  EXPECT_NE(ScreenRow(list, 7).find(PadRight("Team 2", 30) + "$15.00"), std::string::npos);

  const std::string dialog = FirstScreenWith("Amount Paid :");
  EXPECT_EQ(ScreenRow(dialog, 11).substr(20, 39), PadRight(std::string(16, ' ') + "Team 2", 39));
  EXPECT_EQ(RTrim(ScreenRow(dialog, 12).substr(23, 35)), "Amount Due & Payable : $25.00");
  EXPECT_EQ(ScreenRow(dialog, 13).substr(23, 13), "Amount Paid :");

  EXPECT_EQ(Team(2).amountDue, " 15.00");
  // A payment lowers the amount due and leaves the expenditures of the team and of the league at
  // 25.
  EXPECT_EQ(Team(2).expenditures, 25);
  EXPECT_EQ(test::ReadTeamRecord(data_, kLeagueInfoRecord).expenditures, 25);
  EXPECT_EQ(s_.selectedTeam, 2);
}

// Every change of a payment may fail or the program may stop before it: the payment is then
// made whole or not at all, the rest of the league untouched.
TEST_F(PrizeMoneyTest, EveryFaultOfAPaymentLeavesItWholeOrNotMade) {
  league_.Team(2, [](TeamRecord& t) {
    t.amountDue = " 25";
    t.expenditures = 25;
  });
  league_.LeagueInfo([](TeamRecord& t) { t.expenditures = 25; });
  // The session's files and the fault table must share this one object, or the faults the table
  // arranges would not reach the files PrizeMoney writes.
  auto calls = std::make_shared<test::FaultyFileCalls>();
  s_.files.UseCalls(calls);
  test::FaultTable table(dir_.path(), calls);
  table.WholeOrNothing();
  const test::FaultTableCounts counts = table.Run(
      [&] {
        // Each run starts from nothing: open files are let go before the directory is emptied, and
        // keys that an interrupted run did not take are dropped before the new ones are queued.
        s_.mgmtFile.reset();
        s_.configFile.reset();
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
        term_.ClearKeys();
        Load();
        Menu(kReceivable);
        Pay(2, "10");
        Answer(true);
        term_.PushKey(key::kEsc);
      },
      [&] { PrizeMoney(s_); });
  // The table must have made more than three runs for each change: 4 changes, for example, need at
  // least 13 runs.
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("crash_points", counts.crashes);
}

// Team 1 starts with the text "00 00 00", which the dialog reads as 0; paying 5 leaves -5, a
// credit kept with its sign.
TEST_F(PrizeMoneyTest, AmountDueOfZerosShowsAsNoMoneyAndAnOverpaymentLeavesACredit) {
  Load();
  Menu(kReceivable);
  Pay(1, "5");
  Answer(true);
  term_.PushKey(key::kEsc);
  Run();
  EXPECT_TRUE(term_.EverShowed("Amount Due & Payable : $0.00"));
  EXPECT_EQ(Team(1).amountDue, " -5.00");
  EXPECT_NE(ScreenRow(ScreenBeforeLast(0), 6).find("$-5.00"), std::string::npos);
}

TEST_F(PrizeMoneyTest, EscInThePaymentFieldLeavesAtOnceWritingNothing) {
  league_.Team(1, [](TeamRecord& t) { t.amountDue = " 25"; });
  Load();
  const std::string before = FileBytes(data_ / "Mgmt.dat");
  Menu(kReceivable);
  Menu(1);
  term_.PushText("10");
  // The 10 is typed but not confirmed. Esc in the field leaves the whole routine, not just the
  // dialog, so no further key is queued for the list.
  term_.PushKey(key::kEsc);
  Run();
  EXPECT_EQ(FileBytes(data_ / "Mgmt.dat"), before);
  EXPECT_EQ(WindowDepth(s_.ui), 0);
}

TEST_F(PrizeMoneyTest, PaymentsTheFieldCannotHoldAreRefusedAndNothingIsWritten) {
  // What is left is due less paid. In the second case -9999999 less 999999 is -10999998, nine
  // characters with its sign, one more than the field holds. The last case is typed with the
  // letter O.
  const struct {
    const char* due;
    const char* paid;
    const char* reason;
  } cases[] = {
      {"99999999", "-1", "The Amount Due Left Would Not Fit"},  // 100000000: nine digits
      {"-9999999", "999999", "The Amount Due Left Would Not Fit"},
      {" 123456.7", ".05", "The Amount Due Left Would Not Fit"},  // 123456.65
      {" 25", "1O", "\"1O\" Is Not An Amount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid);
    league_.Team(1, [&](TeamRecord& t) { t.amountDue = c.due; });
    Load();
    const std::string before = FileBytes(data_ / "Mgmt.dat");
    term_.screensAtKeys.clear();
    Menu(kReceivable);
    Pay(1, c.paid);
    term_.PushKey(' ');        // the refusal
    term_.PushKey(key::kEsc);  // the payment dialog again: leave
    Run();
    EXPECT_NE(ScreenBeforeLast(1).find(c.reason), std::string::npos);
    EXPECT_NE(ScreenBeforeLast(0).find("Amount Paid :"), std::string::npos);
    EXPECT_EQ(FileBytes(data_ / "Mgmt.dat"), before);
    EXPECT_GT(term_.beeps(), 0);
  }
}

// The amount due left by a payment is kept exactly: " 12345.67" gives up its leading blank to fit
// the 8 characters, and the list shows it whole.
TEST_F(PrizeMoneyTest, AnAmountDueLeftOfNineCharactersKeepsItsCentsWithoutItsBlank) {
  league_.Team(2, [](TeamRecord& t) { t.amountDue = " 12345.7"; });
  Load();
  Menu(kReceivable);
  Pay(2, ".03");
  Answer(true);
  term_.PushKey(key::kEsc);
  Run();
  EXPECT_EQ(Team(2).amountDue, "12345.67");
  EXPECT_NE(ScreenRow(ScreenBeforeLast(0), 7).find(PadRight("Team 2", 30) + "$12345.67"),
            std::string::npos);
}

// Entered from the main menu, whose drop-downs leave the menu style with their corners, the
// list of amounts due has the standard double frame from its first showing on.
TEST_F(PrizeMoneyTest, TheAccountsReceivableListHasItsOwnFrameFromTheStart) {
  Load();
  s_.ui.styles.menu.edge = 4;  // as the main menu's drop-downs leave it
  Menu(kReceivable);
  term_.PushKey(key::kEsc);
  Run();
  // Esc is the first key the list takes, so this is its first showing.
  const std::string list = ScreenBeforeLast(0);
  // The cast is needed where char is signed: code 201 would read as -55 there and not match. The
  // three teams fill rows 6 to 8, which puts the bottom edge on row 9.
  EXPECT_EQ(static_cast<unsigned char>(ScreenRow(list, 5)[17]), 201);  // top left corner
  EXPECT_EQ(static_cast<unsigned char>(ScreenRow(list, 9)[17]), 200);  // bottom left, 3 teams
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/player_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/player_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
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

// Menu entries.
constexpr int kReturn = 1, kNameContract = 2, kPassing = 3, kRushing = 4, kKicking = 5,
              kDefensive = 6;

// Reads in binary mode, so two reads compare byte for byte with no line endings translated. A file
// that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test loads the league, queues all its keys in term_, and only then calls Run, which plays
// them against PlayerEdit. Results are checked on disk through Bo and FileBytes and on the screens
// term_ recorded as keys were read.
class PlayerEditTest : public ::testing::Test {
 protected:
  // Bo Smith is place 3 of team 2; every other place is open.
  PlayerEditTest() {
    // Three teams of four places give twelve places to search, of which only one is filled.
    league_.Teams(3).Config([](LeagueConfig& c) { c.rosterSize = 4; });
    league_.Player(2, 3, [](PlayerRecord& p) {
      p = test::MakePlayer("Bo Smith", 13, 4);
      p.salary = 12.5f;
      p.contractExtended = 1;
      p.acquired = "Free Agent";
      // The halves make rounding visible: a statistics screen that is confirmed turns 1.5 into 2
      // and .5 into 0, while a record that was only passed through keeps them.
      p.season.passYards = 250.5f;
      p.season.sacks = 1.5f;
      p.season.touchdowns = 3;
      p.bench.rushYards = 17;
      p.lastWeek.sacks = .5f;
    });
  }

  // Changes to league_ must be made before this call, since this is where the league is written to
  // disk. It also sets data_, which Bo and RosterPath need.
  void Load() {
    data_ = league_.Write(dir_.path());
    test::Enter(s_.files, data_);
    test::LoadLeague(s_, league_);
  }

  // Searches for "sm" and stops at the first match.
  void FindBo() {
    // Open places are named "open", which has no "sm", so the first match is him. The names the
    // tests save, "Bob Smyth" and "Bo Smithe", still contain "sm", so a later FindBo in the same
    // test finds him again.
    term_.PushText("sm");
    term_.PushKey(key::kEnter);
    Answer(false);
  }
  // Counts from the first entry, where the menu starts each time it comes back: entry 5 takes four
  // Downs and Enter, and kReturn takes Enter alone.
  void Menu(int entry) {
    for (int i = 1; i < entry; ++i) term_.PushKey(key::kDown);
    term_.PushKey(key::kEnter);
  }
  // A field's text replaced by `text`, or kept.
  void Type(const std::string& text) {
    term_.PushKey(key::kCtrlY);
    term_.PushText(text);
    term_.PushKey(key::kEnter);
  }
  // One Enter for each field passed over; with 0 it queues nothing, which the limit tests use when
  // the typed value is the last on the screen.
  void Keep(int fields = 1) {
    for (int i = 0; i < fields; ++i) term_.PushKey(key::kEnter);
  }
  // A YES/NO question, answered after the flush it makes; it starts on YES here, on NO in the
  // search.
  void Answer(bool right) {
    term_.PushFlushPoint();
    if (right) term_.PushKey(key::kRight);
    term_.PushKey(key::kEnter);
  }
  void Yes() { Answer(false); }
  void No() { Answer(true); }

  // A key left over means the edit ended, or skipped a question, earlier than the script expected.
  void Run() {
    PlayerEdit(s_, " EDIT:");
    EXPECT_EQ(term_.PendingKeys(), 0u) << "keys left over";
  }

  // Reads the record back from the roster file, so the tests see what was saved and not what the
  // session holds in memory.
  PlayerRecord Bo() const { return test::ReadPlayerRecord(data_, 2, 3); }
  fs::path RosterPath() const { return data_ / "team2.dat"; }

  test::TempDir dir_;
  FixtureLeague league_;
  test::RecordingTerminal term_;
  FakeClock clock_;
  // Must stay below term_ and clock_: members are constructed in the order they are declared, and
  // the session is built from both.
  Session s_{term_, clock_};
  fs::path data_;
};

TEST_F(PlayerEditTest, LeavingTheMenuAtOnceRewritesTheRecordUnchanged) {
  Load();
  const std::string before = FileBytes(RosterPath());
  // `before` is read once for both passes, so the second also shows that the first left nothing
  // behind.
  for (const int leave : {key::kEnter, key::kEsc}) {
    SCOPED_TRACE(leave == key::kEsc ? "Esc" : "Return To Main Menu");
    term_.screensAtKeys.clear();
    FindBo();
    term_.PushKey(leave);
    Run();
    EXPECT_EQ(FileBytes(RosterPath()), before);
    // The leaving key is the last one queued, so the last screen recorded at a key is the menu
    // itself.
    const std::string menu = term_.screensAtKeys.back();
    // Rows count from 1 but substr from 0, so this is columns 21 to 59. The title's 11 letters
    // centred in 39 cells leave 14 blanks before it.
    EXPECT_EQ(ScreenRow(menu, 11).substr(20, 39),
              PadRight(std::string(14, ' ') + "EDIT PLAYER", 39));
    EXPECT_NE(ScreenRow(menu, 13).find("Return To Main Menu"), std::string::npos);
    EXPECT_NE(ScreenRow(menu, 18).find("Defensive Stats"), std::string::npos);
  }
}

TEST_F(PlayerEditTest, NoPlayerChosenEndsWithoutTheMenu) {
  Load();
  const std::string before = FileBytes(RosterPath());
  term_.PushKey(key::kEsc);
  Run();
  // The second run does search: no name contains "nobody", and the blank answers the message that
  // says so.
  term_.PushText("nobody");
  term_.PushKey(key::kEnter);
  term_.PushKey(' ');
  Run();
  EXPECT_FALSE(term_.EverShowed("EDIT PLAYER"));
  EXPECT_EQ(FileBytes(RosterPath()), before);
}

TEST_F(PlayerEditTest, NameAndContractAreStoredAsTyped) {
  struct Case {
    std::string extension;
    int extended;
  };
  Load();
  // The passes share one league, each starting from what the one before saved. The record starts
  // at 1 and the cases expect 0, 1, 0, 1, so every pass has to change the stored flag. The full
  // word yes counts in either case; a lone Y is expected to store 0.
  for (const Case& c : {Case{"Y", 0}, Case{"yes", 1}, Case{"No", 0}, Case{"YES", 1}}) {
    SCOPED_TRACE("extension typed as " + c.extension);
    term_.screensAtKeys.clear();
    FindBo();
    Menu(kNameContract);
    Type("Bob Smyth");
    Type("1,250");
    Type("1994");
    Type(c.extension);
    Type("Trade with Miami");
    Yes();
    Menu(kReturn);
    Run();
    const PlayerRecord bo = Bo();
    EXPECT_EQ(bo.name, "Bob Smyth");
    EXPECT_EQ(bo.salary, 1250.0f);
    EXPECT_EQ(bo.contractExpires, 1994);
    EXPECT_EQ(bo.contractExtended, c.extended);
    EXPECT_EQ(bo.acquired, "Trade with Miami");
    // Saving this screen must not round the statistics, as confirming the defensive screen would.
    EXPECT_EQ(bo.season.sacks, 1.5f);
  }
  // The screen as the last run showed it at its question.
  const auto shown = std::find_if(
      term_.screensAtKeys.rbegin(), term_.screensAtKeys.rend(),
      [](const std::string& sc) { return sc.find("PLAYER'S NAME: ") != std::string::npos; });
  // Stops the test here when no screen matched, because the end iterator must not be dereferenced
  // below.
  ASSERT_NE(shown, term_.screensAtKeys.rend());
  const std::string& screen = *shown;
  EXPECT_EQ(Trim(ScreenRow(screen, 6).substr(10, 59)), "Bob Smyth");
  EXPECT_EQ(ScreenRow(screen, 7).substr(10, 59), PadRight(std::string(26, ' ') + "Team 2", 59));
  EXPECT_EQ(ScreenRow(screen, 12).substr(9, 22), "CONTRACT EXPIRES: 1994");
  EXPECT_EQ(ScreenRow(screen, 13).substr(9, 29), "CONTRACT EXTENSION:(Y/N) YES ");
  // Byte B0, the light shade of code page 437, fills the unused cells of a field; finding it right
  // after the text shows that nothing of an older, longer value remains.
  EXPECT_EQ(ScreenRow(screen, 14).substr(9, 37), "HOW PLAYER ACQUIRED:Trade with Miami\xB0");
  // The stored values come back in the fields: the salary as its number, the extension as No.
  EXPECT_TRUE(term_.EverShowed("SALARY: 1250\xB0"));
  // The last pass opened on the record saved by the "No" pass, hence 1250 without its comma and No
  // for a stored 0.
  EXPECT_TRUE(term_.EverShowed("CONTRACT EXTENSION:(Y/N) No\xB0"));
}

TEST_F(PlayerEditTest, NoEditsAgainFromTheFirstField) {
  Load();
  FindBo();
  Menu(kNameContract);
  Type("First Try");
  // The name screen has five fields: one typed and four kept bring up the question.
  Keep(4);
  No();
  // Lands in the name only if NO goes back to the first field; from any other field this text
  // would be stored elsewhere.
  Type("Bo Smithe");
  Keep(4);
  Yes();
  Menu(kKicking);
  Type("4");
  Keep(5);
  No();
  Type("7");
  Keep(5);
  Yes();
  Menu(kReturn);
  Run();
  EXPECT_EQ(Bo().name, "Bo Smithe");
  EXPECT_EQ(Bo().season.extraPoints, 7);
}

TEST_F(PlayerEditTest, StatisticsAreEditedAsWholeNumbersAndTouchdownsAreOneValue) {
  Load();
  FindBo();
  Menu(kDefensive);
  // Values run row by row in three columns, SEASON, BENCH and LAST WEEK. Six kept values pass two
  // rows, so the next one is the SEASON value of the third row.
  Keep(6);
  Type("5");  // SEASON touchdowns
  Keep(2);
  Yes();
  Menu(kRushing);
  Keep(15);
  Yes();
  Menu(kReturn);
  Run();

  // Screens at the first key they took and at their question, after every field was visited.
  std::vector<std::string> defensive, rushing;
  for (const std::string& sc : term_.screensAtKeys) {
    if (sc.find("SACKS") != std::string::npos) defensive.push_back(sc);
    if (sc.find("RECEIVING YARDAGE:") != std::string::npos) rushing.push_back(sc);
  }
  ASSERT_FALSE(defensive.empty());
  ASSERT_FALSE(rushing.empty());
  // The first screen already shows 2 for the stored 1.5, so the rounding happens when the fields
  // are filled, before anything is confirmed.
  EXPECT_EQ(ScreenRow(defensive.front(), 8).substr(31, 4), "2\xB0\xB0\xB0");
  EXPECT_EQ(ScreenRow(defensive.front(), 19).substr(1, 77),
            "\xBA" + std::string(7, ' ') + "SEASON =   the player's season total statistics" +
                std::string(21, ' ') + "\xBA");
  EXPECT_EQ(ScreenRow(defensive.back(), 7).substr(9, 47),
            "                      SEASON   BENCH  LAST WEEK");
  EXPECT_EQ(ScreenRow(defensive.back(), 8).substr(9, 46),
            "SACKS" + std::string(17, ' ') + "2\xB0\xB0\xB0      0\xB0\xB0\xB0      0\xB0\xB0\xB0");
  EXPECT_EQ(Trim(ScreenRow(defensive.back(), 6).substr(10, 59)), "Bo Smith");
  // The rushing screen shows the 5 typed on the defensive screen, because both edit the same
  // touchdowns value.
  EXPECT_EQ(ScreenRow(rushing.back(), 12).substr(9, 27),
            "TOUCHDOWNS:" + std::string(11, ' ') + "5\xB0\xB0\xB0 ");
  // The three columns start ten cells apart, at offsets 31, 41 and 51, so offset 41 is BENCH.
  EXPECT_EQ(ScreenRow(rushing.back(), 9).substr(41, 4), "17\xB0\xB0");

  const PlayerRecord bo = Bo();
  EXPECT_EQ(bo.season.sacks, 2.0f);
  EXPECT_EQ(bo.lastWeek.sacks, 0.0f);
  EXPECT_EQ(bo.season.touchdowns, 5);
  EXPECT_EQ(bo.bench.rushYards, 17);
  EXPECT_EQ(bo.season.passYards, 250.5f);  // the passing screen was not confirmed
}

// `value` counts from 0: value / 3 is the row and value % 3 the column, so 8 is the third row's
// LAST WEEK. `set` and `statistic` name the same number in the stored record, and `stored` is what
// it must hold at the end.
struct LimitCase {
  int menu;
  int value;  // row by row, SEASON, BENCH, LAST WEEK
  std::string text;
  std::string refusal;  // empty: the value fits
  StatSet PlayerRecord::*set;
  int statistic;
  double stored;
};

class PlayerEditLimitTest : public PlayerEditTest,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PlayerEditLimitTest, ValuesTheRecordCannotHoldAreRefused) {
  const LimitCase& c = GetParam();
  // Kicking has two rows of three values, defensive three, passing and rushing five.
  const int count = c.menu == kKicking ? 6 : c.menu == kDefensive ? 9 : 15;
  Load();
  FindBo();
  Menu(c.menu);
  Keep(c.value);
  Type(c.text);
  // Passes the values after the typed one: for value 8 of 15 that is 6, and for the last value 0.
  Keep(count - c.value - 1);
  Yes();
  if (!c.refusal.empty()) {
    // The refusal comes after the question is answered YES. One key closes it and the edit resumes
    // at the refused value, not at the first, so "400" is typed at once.
    term_.PushKey(' ');
    Type("400");
    Keep(count - c.value - 1);
    Yes();
  }
  Menu(kReturn);
  const int beeps = term_.beeps();
  Run();
  // When the value fits, the line common to refusals is looked for instead, and must never have
  // appeared.
  EXPECT_EQ(term_.EverShowed(c.refusal.empty() ? "Press Any Key and Correct" : c.refusal),
            !c.refusal.empty());
  EXPECT_EQ(term_.beeps() - beeps, c.refusal.empty() ? 0 : 1);
  EXPECT_EQ((Bo().*c.set).Get(c.statistic), c.stored);
}

// The same 40000 fits the season's passing yards but is refused for last week's and for rushing
// yards, so the limit depends on the set as well as on the statistic.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerEditLimitTest,
    ::testing::Values(LimitCase{kPassing, 6, "4E4", "", &PlayerRecord::season, 3, 40000},
                      LimitCase{kPassing, 8, "4E4", "Last Week Passing Yards Would Be 40000",
                                &PlayerRecord::lastWeek, 3, 400},
                      LimitCase{kRushing, 3, "4E4", "Season Rushing Yards Would Be 40000",
                                &PlayerRecord::season, 7, 400},
                      LimitCase{kRushing, 4, "-4E4", "Bench Rushing Yards Would Be -40000",
                                &PlayerRecord::bench, 7, 400},
                      LimitCase{kDefensive, 1, "9E99", "Bench Sacks Would Be Too Large",
                                &PlayerRecord::bench, 13, 400},
                      LimitCase{kKicking, 5, "3E4", "", &PlayerRecord::lastWeek, 11, 30000}));

TEST_F(PlayerEditTest, ContractYearAndSalaryBeyondTheRecordAreRefused) {
  struct Case {
    int field;
    std::string text;
    std::string refusal;
  };
  Load();
  // The salary is read as every money field: no exponent, no sign, commas only between groups
  // of three; the refusal says what is allowed.
  for (const Case& c :
       {Case{3, "9E9", "Contract Year Would Be 9000000000"},
        Case{2, "9E99", "\"9E99\" Is Not An Amount"}, Case{2, "-20", "\"-20\" Is Not An Amount"},
        Case{2, "$1,5", "Type Dollars And Cents, Like 25.50"},
        Case{2, "abc", "\"abc\" Is Not An Amount"}}) {
    SCOPED_TRACE(c.text);
    FindBo();
    Menu(kNameContract);
    Keep(c.field - 1);
    Type(c.text);
    // Unlike the statistics screens, this one refuses as soon as the field is entered, before the
    // remaining fields and the question.
    term_.PushKey(' ');
    Type("1995");  // the same field again
    Keep(5 - c.field);
    Yes();
    Menu(kReturn);
    Run();
    EXPECT_TRUE(term_.EverShowed(c.refusal));
    // 1995 serves as a year and as an amount, so one expected value covers both kinds of case.
    EXPECT_EQ(c.field == 3 ? Bo().contractExpires : Bo().salary, 1995);
  }
}

TEST_F(PlayerEditTest, HelpOfEveryField) {
  Load();
  std::vector<int> topics;
  // Notes the topic current at the moment F1 is pressed instead of opening a help window, so the
  // Enter after each F1 goes to the field or question.
  s_.ui.showHelp = [&] { topics.push_back(s_.ui.helpTopic); };
  FindBo();
  Menu(kNameContract);
  for (int field = 1; field <= 5; ++field) term_.PushKeys({key::kF1, key::kEnter});
  term_.PushFlushPoint();
  term_.PushKeys({key::kF1, key::kEnter});
  Menu(kKicking);
  for (int value = 1; value <= 6; ++value) term_.PushKeys({key::kF1, key::kEnter});
  term_.PushFlushPoint();
  term_.PushKeys({key::kF1, key::kEnter});
  Menu(kReturn);
  Run();
  // Five field topics and 30 for the question, then the kicking screen: its topics follow the
  // column, so 130 to 132 repeat for the second row, and 30 comes again.
  EXPECT_EQ(topics, (std::vector<int>{3, 4, 5, 107, 110, 30, 130, 131, 132, 130, 131, 132, 30}));
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/stat_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/league_session.h"
#include "support/recording_terminal.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "ui/keys.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::FixtureLeague;

using test::RecordingTerminal;

// The keys a commissioner types on the entry screen.
class Keys {
 public:
  // Opens menu entry n (1 FINISHED, 2 passing, 3 rushing/receiving, 4 kicking, 5 defensive).
  Keys& Menu(int n) {
    // Counts from entry 1, so it holds only while the menu opens with FINISHED highlighted, also
    // on the return from a screen. Menu(3) is Down, Down, Enter; Menu(1) is a lone Enter.
    for (int i = 1; i < n; ++i) keys_.push_back(key::kDown);
    keys_.push_back(key::kEnter);
    return *this;
  }
  Keys& Finish() { return Menu(1); }
  // One entry per field, in order: "" keeps the field as it is, anything else replaces it.
  Keys& Fields(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      // An empty text sends no Ctrl-Y, because a field that is to keep its value must be passed
      // with Enter alone. One text is needed for each field of the screen, or the keys after it
      // land on the wrong prompt.
      if (!text.empty()) Type(text);
      keys_.push_back(key::kEnter);
    }
    return *this;
  }
  Keys& Type(const std::string& text) {
    // Ctrl-Y comes before the text so that the text replaces what the field holds instead of being
    // added to it.
    keys_.push_back(key::kCtrlY);
    // Going through unsigned char keeps bytes above 127 positive. As a signed char, byte 255 would
    // become -1 and be taken for kFlushPoint.
    for (unsigned char c : text) keys_.push_back(c);
    return *this;
  }
  Keys& Key(int code) {
    keys_.push_back(code);
    return *this;
  }
  // Keys for a YES/NO question, which discards the keys typed ahead of it.
  Keys& Verify(std::initializer_list<int> codes) {
    // The marker stands before the answer: keys queued ahead of it are the ones the question
    // throws away, and the codes after it are read as the answer.
    keys_.push_back(kFlushPoint);
    keys_.insert(keys_.end(), codes);
    return *this;
  }
  // Enter alone takes the highlighted answer, so this fits only a question that opens on YES.
  // After a No() the next question opens on NO and needs Left first, as the walk case with two
  // questions shows.
  Keys& Yes() { return Verify({key::kEnter}); }
  Keys& No() { return Verify({key::kRight, key::kEnter}); }

  // Leaves the script unchanged, so it can run on the const test parameters. Markers become flush
  // points on the terminal and are not delivered as keys.
  void PushTo(test::FlushPointTerminal& terminal) const {
    for (int code : keys_) {
      if (code == kFlushPoint)
        terminal.PushFlushPoint();
      else
        terminal.PushKey(code);
    }
  }

 private:
  // Must differ from any key code a script can hold, since PushTo tells markers from keys by this
  // value alone.
  static constexpr int kFlushPoint = -1;
  std::vector<int> keys_;
};

// A league on disk and a session loaded from it as start-up loads it.
class StatInputTest : public ::testing::Test {
 protected:
  // The league has to be on disk before the session's files are pointed at its directory, and both
  // must be done before the load. Tests call this before Apply or Input.
  void Load(FixtureLeague league) {
    data_ = league.Write(dir_.path());
    test::Enter(s_.files, data_);
    test::LoadLeague(s_, league);
  }

  // Runs one update rule on team 1, place 1, typing `keys`.
  PlayerRecord Apply(int mode, const Keys& keys) {
    // The whole script is queued first, because the update call below reads keys until the player
    // is finished and returns only then.
    keys.PushTo(terminal_);
    s_.OpenRoster(1);
    s_.selectedTeam = 1;
    // Name and real team come from the stored record, so the update is called with the values that
    // are in place 1 of the roster file.
    const PlayerRecord before = ReadRecord<PlayerRecord>(*s_.rosterFile, 1);
    if (mode == kEnterWeeklyStats)
      ApplyWeeklyStats(s_, before.name, before.realTeam, 1);
    else
      ApplySeasonTotals(s_, before.name, before.realTeam, 1);
    // A leftover key means the dialogue ended sooner than the script expected, for example because
    // a screen had fewer fields. Without this check, such a script could still give the right
    // figures by chance.
    EXPECT_EQ(terminal_.PendingKeys(), 0u) << "keys left over";
    // Reads the record again from the league directory and not from the session, so a change that
    // never reached the disk fails the test.
    return test::ReadPlayerRecord(data_, 1, 1);
  }

  // Runs StatInput without an update rule around it. StatInput changes `values` in place; as this
  // is a copy, the caller's array stays as it was and the result is returned.
  StatEntries Input(StatEntries values, const Keys& keys, int position = 1) {
    keys.PushTo(terminal_);
    PlayerRecord loaded = test::MakePlayer("Joe Montana", position, 3);
    s_.selectedTeam = 2;
    StatInput(s_, loaded.name, loaded.realTeam, values, topic::kWeeklyEntry, loaded);
    EXPECT_EQ(terminal_.PendingKeys(), 0u) << "keys left over";
    return values;
  }

  // Declaration order matters here. The session is built from the terminal and the clock, so both
  // must come before it, and the directory comes first so that it is removed last, after the
  // session that has files open in it.
  test::TempDir dir_;
  RecordingTerminal terminal_;
  FakeClock clock_;
  Session s_{terminal_, clock_};
  fs::path data_;
};

// Compares season, bench and last week in full, so a figure that changed in the wrong set is
// caught too. EXPECT lets the loop go on and report further differences. Equality is exact, which
// works because the fractions in the rule cases are halves and have an exact binary form.
void ExpectStatistics(const PlayerRecord& got, const PlayerRecord& want) {
  for (int st = 1; st <= kStatCount; ++st) {
    EXPECT_EQ(got.season.Get(st), want.season.Get(st)) << "SEASON statistic " << st;
    EXPECT_EQ(got.bench.Get(st), want.bench.Get(st)) << "BENCH statistic " << st;
    EXPECT_EQ(got.lastWeek.Get(st), want.lastWeek.Get(st)) << "LAST WEEK statistic " << st;
  }
}

// 39 is the width inside the frame, between the two border columns.
std::string CenterTextOf(std::string text) { return CenterText(text, 39); }

using Edit = std::function<void(PlayerRecord&)>;

// `after` is applied to a copy of the record that `before` prepared, so a case names just the
// figures that change and anything it leaves out must stay as it was.
struct RuleCase {
  std::string name;
  int mode;
  int position;
  Edit before;  // the record before the entry
  Keys keys;
  Edit after;  // what the entry changes in it
};

// GoogleTest finds this overload by argument type and prints the name in failure messages in place
// of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

std::vector<RuleCase> RuleCases() {
  // Season and bench start from different figures, so a sum made from the wrong set shows up in
  // the result. The half in the passing yards shows that the season total keeps fractions.
  const Edit history = [](PlayerRecord& p) {
    p.season.passYards = 1000.5f;
    p.season.rushYards = 300;
    p.season.touchdowns = 3;
    p.season.sacks = 2;
    p.bench.passYards = 100;
    p.bench.rushYards = 40;
    p.lastWeek.receptions = 6;  // last week's figures, replaced by every entry
  };
  // An update replaces last week as a whole, so the cases clear it first and then set the figures
  // just entered. Done the other way round, the expected figures would be wiped.
  const auto zeroLastWeek = [](PlayerRecord& p) { p.lastWeek = StatSet{}; };
  return {
      {"WeeklyStarterPassingYards", kEnterWeeklyStats, 1, history,
       Keys().Menu(2).Fields({"", "", "250", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // Weekly entries are added to the season: 1000.5 + 250 = 1250.5. A starter's entry also
         // becomes last week's figure.
         p.season.passYards = 1250.5f;
         zeroLastWeek(p);
         p.lastWeek.passYards = 250;
       }},
      {"WeeklyReserveCountsOnTheBench", kEnterWeeklyStats, kPositionReserve, history,
       Keys().Menu(2).Fields({"", "", "250", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // A reserve's week counts in the season and on the bench, 100 + 250 = 350, while last
         // week stays at zero.
         p.season.passYards = 1250.5f;
         p.bench.passYards = 350;
         zeroLastWeek(p);
       }},
      {"WeeklyStarterHalfSacksStayReal", kEnterWeeklyStats, 8, history,
       Keys().Menu(5).Fields({"1.5", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         p.season.sacks = 3.5f;
         zeroLastWeek(p);
         p.lastWeek.sacks = 1.5f;
       }},
      {"WeeklyPassingYardsAreWholeLastWeek", kEnterWeeklyStats, 1, history,
       Keys().Menu(2).Fields({"", "", "2.5", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // The season adds the unrounded entry, 1000.5 + 2.5 = 1003; only the whole-number last
         // week field rounds 2.5.
         p.season.passYards = 1003;
         zeroLastWeek(p);
         p.lastWeek.passYards = 2;  // half to even
       }},
      {"WeeklyTextThatIsNoNumberReadsZero", kEnterWeeklyStats, 2, history,
       Keys().Menu(3).Fields({"x5", "12yd", "", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // The leading digits of a text count and the rest is dropped: "12yd" gives 12 and 300 +
         // 12 = 312, while "x5" has no leading digits and leaves the rushing attempts unchanged.
         p.season.rushYards = 312;
         zeroLastWeek(p);
         p.lastWeek.rushYards = 12;
       }},
      {"WeeklyFinishedAtOnceEntersAnEmptyWeek", kEnterWeeklyStats, 1, history, Keys().Finish(),
       zeroLastWeek},
      {"SeasonStarterTotalsGiveTheWeek", kEnterSeasonTotals, 2, history,
       Keys().Menu(3).Fields({"", "385", "", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // In season mode the typed figure is the new total, and the week is the difference from
         // the stored one: 385 - 300 = 85.
         p.season.rushYards = 385;
         zeroLastWeek(p);
         p.lastWeek.rushYards = 85;
       }},
      {"SeasonReserveTotalsGoOnTheBench", kEnterSeasonTotals, kPositionReserve, history,
       Keys()
           .Menu(3)
           .Fields({"", "385", "", "", ""})
           .Yes()
           .Menu(5)
           .Fields({"3.5", "", ""})
           .Yes()
           .Finish(),
       [=](PlayerRecord& p) {
         // For a reserve the differences go to the bench: 385 - 300 = 85 makes the rushing yards
         // 40 + 85 = 125, and 3.5 - 2 = 1.5 sacks are added to a bench figure of 0.
         p.season.rushYards = 385;
         p.season.sacks = 3.5f;
         p.bench.rushYards = 125;
         p.bench.sacks = 1.5f;
         zeroLastWeek(p);
       }},
      {"SeasonFinishedAtOnceChangesNothingButTheWeek", kEnterSeasonTotals, 1, history,
       Keys().Finish(), zeroLastWeek},
      // Defensive touchdowns count once in statistic 10.
      {"WeeklyRushingPlusDefensiveTouchdown", kEnterWeeklyStats, 12, history,
       Keys()
           .Menu(3)
           .Fields({"", "", "", "", "1"})
           .Yes()
           .Menu(5)
           .Fields({"", "", "1"})
           .Yes()
           .Finish(),
       [=](PlayerRecord& p) {
         // The rushing screen gives one touchdown and the defensive screen another, both in the
         // same statistic: 3 + 1 + 1 = 5, of which 2 are last week's.
         p.season.touchdowns = 5;
         zeroLastWeek(p);
         p.lastWeek.touchdowns = 2;
       }},
      {"WeeklyDefensiveScreenReopenedCountsOnce", kEnterWeeklyStats, 12, history,
       Keys()
           .Menu(5)
           .Fields({"", "", "1"})
           .Yes()
           .Menu(5)
           .Fields({"", "", ""})
           .Yes()
           .Menu(3)
           .Fields({"", "", "", "", ""})
           .Yes()
           .Finish(),
       [=](PlayerRecord& p) {
         // Confirming the defensive screen a second time with its 1 kept must not add it again,
         // and passing the touchdowns field on the rushing screen must not either: 3 + 1 = 4.
         p.season.touchdowns = 4;
         zeroLastWeek(p);
         p.lastWeek.touchdowns = 1;
       }},
      {"WeeklyDefensiveTouchdownsCorrected", kEnterWeeklyStats, 12, history,
       Keys().Menu(5).Fields({"", "", "2"}).Yes().Menu(5).Fields({"", "", "1"}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // The second answer replaces the first: the 2 is taken back before the 1 is added, giving
         // 3 + 1 = 4 and not 3 + 2 + 1 = 6.
         p.season.touchdowns = 4;
         zeroLastWeek(p);
         p.lastWeek.touchdowns = 1;
       }},
      {"WeeklyReserveDefensiveTouchdownOnTheBench", kEnterWeeklyStats, kPositionReserve, history,
       Keys().Menu(5).Fields({"", "", "1"}).Yes().Finish(),
       [=](PlayerRecord& p) {
         p.season.touchdowns = 4;
         p.bench.touchdowns = 1;
         zeroLastWeek(p);
       }},
      {"SeasonDefensiveTouchdownSinceLastUpdate", kEnterSeasonTotals, 12, history,
       Keys().Menu(5).Fields({"", "", "1"}).Yes().Menu(5).Fields({"", "", ""}).Yes().Finish(),
       [=](PlayerRecord& p) {
         // Even in season mode the defensive touchdowns field takes an increase and not a total,
         // so 1 gives 3 + 1 = 4 and a week of 1.
         p.season.touchdowns = 4;
         zeroLastWeek(p);
         p.lastWeek.touchdowns = 1;
       }},
      {"SeasonRushingTotalPlusDefensiveTouchdown", kEnterSeasonTotals, 2, history,
       Keys()
           .Menu(3)
           .Fields({"", "", "", "", "4"})
           .Yes()
           .Menu(5)
           .Fields({"", "", "1"})
           .Yes()
           .Finish(),
       [=](PlayerRecord& p) {
         // The typed 4 is a season total that replaces the 3, and the defensive 1 is added to it:
         // 4 + 1 = 5, so the week is 5 - 3 = 2.
         p.season.touchdowns = 5;
         zeroLastWeek(p);
         p.lastWeek.touchdowns = 2;
       }},
  };
}

class UpdateRuleTest : public StatInputTest, public ::testing::WithParamInterface<RuleCase> {};

// The player is stored as team 1, place 1, the place Apply updates. `expected` starts from the
// same record, so figures that `after` doesn't touch are checked for being unchanged.
TEST_P(UpdateRuleTest, UpdatesTheThreeSets) {
  const RuleCase& c = GetParam();
  PlayerRecord player = test::MakePlayer("Joe Montana", c.position, 3);
  c.before(player);
  Load(FixtureLeague().Player(1, 1, player));
  const PlayerRecord written = Apply(c.mode, c.keys);
  PlayerRecord expected = player;
  c.after(expected);
  ExpectStatistics(written, expected);
  EXPECT_EQ(written.name, expected.name);
}

// The case name becomes part of the test name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StatInput, UpdateRuleTest, ::testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return info.param.name; });

// A sum that a 16-bit field cannot hold is refused on "Is Data Correct?": the commissioner sees
// which statistic, corrects it on the same screen, and only values that fit are written.
struct LimitCase {
  std::string name;
  int mode;
  int position;
  Edit before;
  // Menu entry and field are counted from 1; `fieldCount` tells how many Enters are still needed
  // to reach the question.
  int menu, field, fieldCount;  // where the value is typed
  std::string typed, alert, corrected;
  Edit after;  // with the corrected value
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class LimitTest : public StatInputTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, RefusesTheEntryUntilItFits) {
  const LimitCase& c = GetParam();
  PlayerRecord player = test::MakePlayer("Reggie White", c.position, 3);
  c.before(player);
  Load(FixtureLeague().Player(1, 1, player));
  Keys keys;
  keys.Menu(c.menu);
  // One Enter for each field before the target. With field 2 of 5 that is one Enter here, one that
  // ends the typed text, and three in the loop after it.
  for (int f = 1; f < c.field; ++f) keys.Key(key::kEnter);
  keys.Type(c.typed).Key(key::kEnter);
  for (int f = c.field; f < c.fieldCount; ++f) keys.Key(key::kEnter);
  keys.Yes().Key(' ');  // the refusal, then back on the field
  // No Enters lead up to this text, because the refusal puts the cursor on the refused field
  // itself and not on the first one. The fields after it must be passed again to reach the
  // question.
  keys.Type(c.corrected).Key(key::kEnter);
  for (int f = c.field; f < c.fieldCount; ++f) keys.Key(key::kEnter);
  keys.Yes().Finish();

  const PlayerRecord written = Apply(c.mode, keys);
  EXPECT_TRUE(terminal_.EverShowed(c.alert)) << c.alert;
  EXPECT_TRUE(terminal_.EverShowed("Statistics Are Kept From -32768 To 32767"));
  EXPECT_GE(terminal_.beeps(), 1);
  PlayerRecord expected = player;
  c.after(expected);
  ExpectStatistics(written, expected);
}

// The starting figures lie near the limit. Weekly: 32000 + 800 = 32800 is above 32767. Reserve:
// the season's 100 + 100 fits, but the bench's 32700 + 100 does not. Season: 9000 fits as a real
// total, but the week, 9000 - (-25000) = 34000, does not. Defensive: 32767 + 1 = 32768 is one too
// many.
INSTANTIATE_TEST_SUITE_P(
    StatInput, LimitTest,
    ::testing::Values(LimitCase{"WeeklySeasonTotal", kEnterWeeklyStats, 2,
                                [](PlayerRecord& p) { p.season.rushYards = 32000; }, 3, 2, 5, "800",
                                "Season Rushing Yards Would Be 32800", "700",
                                [](PlayerRecord& p) {
                                  p.season.rushYards = 32700;
                                  p.lastWeek.rushYards = 700;
                                }},
                      LimitCase{"WeeklyReserveBench", kEnterWeeklyStats, kPositionReserve,
                                [](PlayerRecord& p) {
                                  p.season.receptions = 100;
                                  p.bench.receptions = 32700;
                                },
                                3, 3, 5, "100", "Bench Receptions Would Be 32800", "-5",
                                [](PlayerRecord& p) {
                                  // A negative entry is accepted as a correction: 100 - 5 = 95 in
                                  // the season and 32700 - 5 = 32695 on the bench.
                                  p.season.receptions = 95;
                                  p.bench.receptions = 32695;
                                }},
                      LimitCase{"SeasonLastWeekPassingYardsAreWhole", kEnterSeasonTotals, 1,
                                [](PlayerRecord& p) { p.season.passYards = -25000; }, 2, 3, 5,
                                "9000", "Last Week Passing Yards Would Be 34000", "0",
                                [](PlayerRecord& p) {
                                  p.season.passYards = 0;
                                  // The new total is 0, so the week is 0 - (-25000) = 25000, which
                                  // fits.
                                  p.lastWeek.passYards = 25000;
                                }},
                      LimitCase{"WeeklyDefensiveTouchdown", kEnterWeeklyStats, 12,
                                [](PlayerRecord& p) { p.season.touchdowns = 32767; }, 5, 3, 3, "1",
                                "Season Touchdowns Would Be 32768", "0", [](PlayerRecord&) {}}),
    [](const auto& info) { return info.param.name; });

// The screen the refusal leaves for the correction shows every field with what it holds: the
// fields typed before the refused one as well as those after it.
TEST_F(StatInputTest, AfterARefusalTheScreenShowsWhatEveryFieldHolds) {
  PlayerRecord player = test::MakePlayer("Barry Sanders", 2, 3);
  player.season.rushYards = 32000;
  Load(FixtureLeague().Player(1, 1, player));
  Keys keys;
  keys.Menu(3).Fields({"21", "800", "", "3", ""}).Yes().Key(' ');  // the refusal of the yards
  // The cursor is back on the second field, so three empty texts pass the remaining three of the
  // five.
  keys.Type("700").Key(key::kEnter).Fields({"", "", ""}).Yes().Finish();
  Apply(kEnterWeeklyStats, keys);

  // The terminal keeps a copy of the screen for each key read. The first copy with the alert is
  // the one waiting for the space, so the next one shows the fields as the correction starts.
  std::size_t refusal = 0;
  while (refusal < terminal_.screensAtKeys.size() &&
         terminal_.screensAtKeys[refusal].find("Would Be 32800") == std::string::npos)
    ++refusal;
  // Covers an alert that never appeared as well as one on the last screen; in both cases the index
  // below would run past the end.
  ASSERT_LT(refusal + 1, terminal_.screensAtKeys.size());
  const std::string again = terminal_.screensAtKeys[refusal + 1];  // the correction begins
  const std::string fill(1, static_cast<char>(176));
  // A field is four cells wide, and the unused ones hold the fill character. Column 42 counts from
  // 0, while rows count from 1.
  EXPECT_EQ(test::ScreenRow(again, 10).substr(42, 4), "21" + fill + fill);
  EXPECT_EQ(test::ScreenRow(again, 11).substr(42, 4), "800 ");  // being edited again
  EXPECT_EQ(test::ScreenRow(again, 13).substr(42, 4), "0" + fill + fill + fill);
  EXPECT_EQ(test::ScreenRow(again, 14).substr(42, 4), "3" + fill + fill + fill);
  EXPECT_EQ(test::ScreenRow(again, 16).substr(42, 4), "0" + fill + fill + fill);
}

struct Fit {
  StatSetKind kind;
  int statistic;
  double value;
  bool fits;
};

// An empty alert means the value fits. Whole fields are judged after rounding half to even:
// 32767.5 becomes 32768 and is refused, while -32768.5 becomes -32768 and fits. Passing yards,
// statistic 3, are real in the season but whole in last week, so 1e9 passes and 40000 fails.
// Sacks, statistic 13, are real in both, with the range of a float as the limit, which 1e39
// exceeds.
TEST(StatLimitAlert, WholeFieldsHoldTheNearestWholeOfSixteenBits) {
  const std::vector<Fit> cases{
      {StatSetKind::kSeason, 7, 32767, true},    {StatSetKind::kSeason, 7, 32767.5, false},
      {StatSetKind::kSeason, 7, 32766.5, true},  {StatSetKind::kBench, 1, -32768, true},
      {StatSetKind::kBench, 1, -32768.5, true},  {StatSetKind::kBench, 1, -32769, false},
      {StatSetKind::kSeason, 3, 1e9, true},      {StatSetKind::kLastWeek, 3, 40000, false},
      {StatSetKind::kLastWeek, 13, 40000, true}, {StatSetKind::kSeason, 13, 1e39, false},
  };
  for (const Fit& c : cases)
    EXPECT_EQ(StatLimitAlert(c.kind, c.statistic, c.value).empty(), c.fits)
        << "statistic " << c.statistic << " value " << c.value;
}

// StatInput on its own: the array the caller passes and reads.
struct WalkCase {
  std::string name;
  Keys keys;
  // Applied to a copy of the array passed in, so an entry it doesn't set must come back exactly as
  // given.
  std::function<void(StatEntries&)> typed;  // what the keys change in the entries
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class WalkTest : public StatInputTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, ReturnsTheEntriesTyped) {
  const WalkCase& c = GetParam();
  Load(FixtureLeague());
  StatEntries given{};
  given[3] = 250.25;
  given[7] = 1.0 / 3.0;  // a value whose text is not exact comes back exactly when untouched
  given[13] = 1.5;
  // StatInput clears this entry on its own, whatever the caller passes, so the 7 must come back as
  // 0 even if the menu is left at once.
  given[kEntryExtra] = 7;
  StatEntries expected = given;
  expected[kEntryExtra] = 0;
  c.typed(expected);
  EXPECT_EQ(Input(given, c.keys), expected);
  // The entry must leave these session-wide settings at the same values whichever way it ends, by
  // FINISHED or by Esc.
  EXPECT_EQ(s_.ui.menuContext, 0);
  EXPECT_EQ(s_.ui.styles.menu.edge, 2);
}

// Up on the first field goes round to the last one, except on the defensive screen, where it ends
// the screen. Up keeps the typed text, so sacks become 2; Esc drops it, so the typed 9 goes back
// to 1.5. Defensive touchdowns are stored in entry 15 and also added to entry 10. After NO the
// earlier figures are still there, so 5 and 6 both come back.
INSTANTIATE_TEST_SUITE_P(
    StatInput, WalkTest,
    ::testing::Values(
        WalkCase{"FinishedAtOnce", Keys().Finish(), [](StatEntries&) {}},
        WalkCase{"EscOnTheMenu", Keys().Key(key::kEsc), [](StatEntries&) {}},
        WalkCase{"PassingFields", Keys().Menu(2).Fields({"1", "2", "3", "4", "5"}).Yes().Finish(),
                 [](StatEntries& e) { e[1] = 1, e[2] = 2, e[3] = 3, e[4] = 4, e[5] = 5; }},
        WalkCase{"RushingReceivingFields",
                 Keys().Menu(3).Fields({"6", "7", "8", "9", "10"}).Yes().Finish(),
                 [](StatEntries& e) { e[6] = 6, e[7] = 7, e[8] = 8, e[9] = 9, e[10] = 10; }},
        WalkCase{"KickingFields", Keys().Menu(4).Fields({"11", "12"}).Yes().Finish(),
                 [](StatEntries& e) { e[11] = 11, e[12] = 12; }},
        WalkCase{"DefensiveFieldsAddTheTouchdowns",
                 Keys().Menu(5).Fields({"-1", "14", "2"}).Yes().Finish(),
                 [](StatEntries& e) { e[13] = -1, e[14] = 14, e[15] = 2, e[10] = 2; }},
        WalkCase{"UpOnTheFirstPassingFieldGoesToInterceptions",
                 Keys().Menu(2).Key(key::kUp).Type("3").Key(key::kEnter).Yes().Finish(),
                 [](StatEntries& e) { e[5] = 3; }},
        WalkCase{"UpOnTheFirstKickingFieldGoesToExtraPoints",
                 Keys().Menu(4).Key(key::kUp).Type("3").Key(key::kEnter).Yes().Finish(),
                 [](StatEntries& e) { e[12] = 3; }},
        WalkCase{"UpOnSacksEndsTheDefensiveScreen",
                 Keys().Menu(5).Type("2").Key(key::kUp).Yes().Finish(),
                 [](StatEntries& e) { e[13] = 2; }},
        WalkCase{"EscRestoresTheFieldAndGoesToTheLast",
                 Keys().Menu(2).Type("99").Key(key::kEsc).Type("4").Key(key::kEnter).Yes().Finish(),
                 [](StatEntries& e) { e[5] = 4; }},
        WalkCase{"EscOnSacksRestoresItAndEndsTheScreen",
                 Keys().Menu(5).Type("9").Key(key::kEsc).Yes().Finish(), [](StatEntries&) {}},
        WalkCase{"NoEditsTheScreenAgainAndIsTheNextAnswer",
                 Keys()
                     .Menu(2)
                     .Fields({"5", "", "", "", ""})
                     .No()
                     .Fields({"", "6", "", "", ""})
                     .Verify({key::kLeft, key::kEnter})
                     .Finish(),
                 [](StatEntries& e) { e[1] = 5, e[2] = 6; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(StatInputTest, DrawsTheFrameTheMenuAndTheScreen) {
  Load(FixtureLeague());
  StatEntries values{};
  values[kEntryTouchdowns] = 2;
  Input(values, Keys().Menu(3).Fields({"", "", "", "", ""}).Yes().Finish(), 3);
  const auto& screens = terminal_.screensAtKeys;
  // Three menu keys and five field keys give the screens 0 to 7 used below.
  ASSERT_GE(screens.size(), 8u);
  const auto row = [](const std::string& screen, int r) {
    // A screen is one string of 80 columns plus a line end per row, hence 81; rows count from 1.
    return screen.substr(static_cast<std::size_t>(r - 1) * 81, 80);
  };
  const std::string& menu = screens[0];
  EXPECT_EQ(Trim(row(menu, 7).substr(20, 39)), "CITY 3 NICK 3");
  EXPECT_EQ(row(menu, 8).substr(20, 39), CenterTextOf("Joe Montana"));
  const std::string separator = "\xC7" + std::string(39, static_cast<char>(196)) + "\xB6";
  EXPECT_EQ(row(menu, 9).substr(19, 41), separator);
  EXPECT_EQ(row(menu, 18).substr(19, 41), separator);
  EXPECT_EQ(row(menu, 19).substr(20, 39), CenterTextOf("Running Back"));
  EXPECT_EQ(row(menu, 20).substr(20, 39), CenterTextOf("TEAM 2"));
  // The pair of arrow characters marks the highlighted entry; the entry below it has blanks in
  // their place.
  EXPECT_EQ(row(menu, 11).substr(24, 31), "  \xAF FINISHED WITH THIS PLAYER \xAE");
  EXPECT_EQ(row(menu, 12).substr(24, 20), "    Passing Stats   ");

  const std::string& rushing = screens[3];  // at the first field, after three menu keys
  EXPECT_EQ(row(rushing, 10).substr(25, 21), "RUSHING ATTEMPTS:0\xB0\xB0\xB0");
  EXPECT_EQ(row(rushing, 12).substr(19, 41), separator);
  EXPECT_EQ(row(rushing, 15).substr(19, 41), separator);
  EXPECT_EQ(row(rushing, 16).substr(25, 17), "TOUCHDOWNS*     :");
  EXPECT_EQ(row(rushing, 17).substr(25, 24), " (* rushing & receiving)");
  // Index 3 is the first field and each Enter moves on by one, so index 7 is the fifth, which
  // shows the 2 the caller passed.
  const std::string& last = screens[7];  // at the touchdowns field, shown with its value
  EXPECT_EQ(row(last, 16).substr(42, 4), "2\xB0\xB0\xB0");
  EXPECT_TRUE(terminal_.EverShowed("Is Data Correct?"));
}

TEST_F(StatInputTest, HelpTopicsOfTheMenuTheFieldsAndTheQuestion) {
  Load(FixtureLeague());
  std::vector<int> topics;
  // Replaces the help display with a recorder, so F1 opens no window that would need keys of its
  // own to close.
  s_.ui.showHelp = [&] { topics.push_back(s_.ui.helpTopic); };
  // F1 must leave the menu highlight where it is, since Menu(4) still counts from entry 1. At the
  // question it is sent through Verify, because an F1 typed ahead would be discarded before it
  // could ask for help.
  Input({}, Keys()
                .Key(key::kF1)
                .Menu(4)
                .Key(key::kF1)
                .Fields({"", ""})
                .Verify({key::kF1, key::kEnter})
                .Finish());
  EXPECT_EQ(topics, (std::vector<int>{89, topic::kWeeklyEntry, 30}));
}

}  // namespace
}  // namespace gv

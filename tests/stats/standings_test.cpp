// SPDX-License-Identifier: MIT
#include "stats/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "session/session.h"
#include "shell/startup.h"
#include "stats/payoffs.h"
#include "stats/standings_categories.h"
#include "stats/standings_format.h"
#include "stats/standings_ranking.h"
#include "store/leader_flags.h"
#include "store/rating_table.h"
#include "store/standing_record.h"
#include "store/team_record.h"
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

using test::FixtureLeague;

// --- Pure parts: the decimal alignment, ranking, shares and category values ------------------

TEST(AlignDecimal, PutsThePointInTheGivenPositionAndRoundsTheVariable) {
  // The width is the column of the decimal point, counted from 1: 5.0 with width 4 gets two
  // spaces, so the point is the fourth character. It is a minimum, since 150.0 with width 3 still
  // keeps one leading space and pushes the point to column 5. A fraction such as 0.5 loses its
  // leading zero, but 0.0 keeps it.
  struct Case {
    float x;
    int width;
    std::string text;
    float rounded;
  };
  const Case cases[] = {
      {12.5f, 4, " 12.50", 12.5f},        {5.0f, 4, "  5.00", 5.0f},
      {0.5f, 4, "   .50", 0.5f},          {150.0f, 3, " 150.00", 150.0f},
      {10.5f, 3, " 10.50", 10.5f},        {8.0f, 3, " 8.00", 8.0f},
      {-5.0f, 4, " -5.00", -5.0f},        {85.4f, 4, " 85.40", 85.4f},
      {12.345f, 0, " 12.35", 12.35f},     {0.0f, 4, "  0.00", 0.0f},
      {33.33333f, 6, "   33.33", 33.33f},
  };
  for (const Case& c : cases) {
    // AlignDecimal writes the rounded value back into its argument, so it gets a copy: 33.33333
    // goes in and 33.33 is left in x.
    float x = c.x;
    EXPECT_EQ(AlignDecimal(x, c.width), c.text) << c.x << " width " << c.width;
    EXPECT_FLOAT_EQ(x, c.rounded) << c.x;
  }
}

// The position in the list becomes the team number, counted from 1. The ranking tests rely on this
// to tell teams with equal values apart.
std::vector<StandingRecord> Teams(const std::vector<float>& values) {
  std::vector<StandingRecord> teams;
  for (std::size_t i = 0; i < values.size(); ++i)
    teams.push_back({static_cast<int>(i) + 1, values[i]});
  return teams;
}

TEST(RankDescending, OrdersByValueAndKeepsTiesInTeamOrder) {
  // Team 4 leads with 12, teams 2 and 5 follow with 9, and teams 1 and 3 close with 5. An unstable
  // sort could swap either pair.
  const auto ranked = RankDescending(Teams({5, 9, 5, 12, 9}));
  std::vector<int> order;
  for (const auto& r : ranked) order.push_back(r.team);
  EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 1, 3}));
}

TEST(RankPoints, TiedTeamsShareThePointsOfTheirPlaces) {
  struct Case {
    const char* what;
    std::vector<float> sortedValues;
    std::vector<float> points;  // positions 1..N
  };
  // Place p is worth 16 - p points whatever the number of teams, and tied teams get the average of
  // the places they fill. Three teams tied for third fill places 3 to 5, so each gets (13 + 12 +
  // 11) / 3 = 12, and the next team takes place 6 with 10.
  const Case cases[] = {
      {"all ten equal", std::vector<float>(10, 0.0f), std::vector<float>(10, 10.5f)},
      {"two tied for first", {20, 20, 10, 5}, {14.5f, 14.5f, 13, 12}},
      {"three tied for third", {30, 20, 10, 10, 10, 1}, {15, 14, 12, 12, 12, 10}},
      {"eight teams", {8, 7, 6, 5, 4, 3, 2, 1}, {15, 14, 13, 12, 11, 10, 9, 8}},
      {"four tied for first", {3, 3, 3, 3}, {13.5f, 13.5f, 13.5f, 13.5f}},
  };
  for (const Case& c : cases) {
    const auto points = RankPoints(Teams(c.sortedValues));
    // Positions count from 1 in the result, so element 0 is skipped before the comparison.
    // PayoffShares numbers its result the same way.
    EXPECT_EQ(std::vector<float>(points.begin() + 1, points.end()), c.points) << c.what;
  }
}

TEST(PayoffShares, TiedTeamsShareThePrizesOfThePositionsTheyHold) {
  LeagueConfig config;
  config.weeklyPay1 = 50;
  config.weeklyPay2 = 30;
  config.weeklyPay3 = 20;
  struct Case {
    const char* what;
    std::vector<float> sortedValues;
    std::vector<float> shares;
  };
  // Tied teams pool the prizes of their places and divide them evenly. Two teams tied for first
  // share (50 + 30) / 2 = 40 and the next team still gets the third prize; two tied for third
  // split the 20 because fourth place adds nothing. With two teams the third prize goes to nobody.
  const Case cases[] = {
      {"no ties", {60, 50, 40, 30}, {50, 30, 20, 0}},
      {"tied for first", {60, 60, 40, 30}, {40, 40, 20, 0}},
      {"tied for third", {60, 50, 40, 40, 30}, {50, 30, 10, 10, 0}},
      {"three tied for first", {60, 60, 60, 30}, {100.0f / 3, 100.0f / 3, 100.0f / 3, 0}},
      {"two teams", {60, 50}, {50, 30}},
  };
  for (const Case& c : cases) {
    const auto shares = PayoffShares(Teams(c.sortedValues), config);
    EXPECT_EQ(std::vector<float>(shares.begin() + 1, shares.end()), c.shares) << c.what;
  }
}

TEST(CategoryValue, PointsScoredCountKickersOnlyWithTheKickerSwitch) {
  StatTotals t{};
  t[4] = 1;   // touchdown pass
  t[10] = 1;  // touchdown
  t[11] = 2;  // field goals
  t[12] = 3;  // extra points
  // The two touchdowns give 2 x 6 = 12 points. The kicks add 2 x 3 + 3 = 9, making 21, for a
  // switch of -1 as well as 1, so the code must test for nonzero and not for one particular value.
  for (const auto& [kicker, points] : {std::pair{0, 12.0f}, {-1, 21.0f}, {1, 21.0f}}) {
    CategoryContext context;
    context.kickerSwitch = kicker;
    EXPECT_EQ(CategoryValue(9, t, context), points) << "kicker switch " << kicker;
  }
}

TEST(CategoryValue, AveragesAreZeroWithoutAttemptsOrWithNegativeYards) {
  StatTotals t{};
  t[6] = 3;
  t[7] = -5;
  const CategoryContext context;
  // Three attempts for -5 yards would average below zero, and the result is held at 0.
  EXPECT_EQ(CategoryValue(3, t, context), 0.0f);
  t[7] = 10;
  EXPECT_FLOAT_EQ(CategoryValue(3, t, context), 3.33f);
  t[1] = 10;
  t[3] = 70.4f;  // passing yards are real: the average takes the nearest whole, 70
  t[8] = 4;
  // Categories 5, 6 and 8 combine passing with t[8] and t[9]. The total in category 5 keeps the
  // fraction, 70.4 + 35 = 105.4, while the averages use the rounded 70: category 6 is (70 + 35) /
  // (10 + 4), and category 8 adds the 10 yards and 3 attempts of t[7] and t[6].
  t[9] = 35;
  EXPECT_FLOAT_EQ(CategoryValue(5, t, context), 105.4f);
  EXPECT_FLOAT_EQ(CategoryValue(6, t, context), 7.5f);   // 105 / 14
  EXPECT_FLOAT_EQ(CategoryValue(8, t, context), 6.76f);  // 115 / 17
}

TEST(CategoryValue, RatingIsThePasserRatingOfTheNearestWholeTotals) {
  StatTotals t{};
  t[1] = 20;
  t[2] = 12;
  t[3] = 180.4f;
  t[4] = 1;
  t[5] = 1;
  const auto table = StandardYardsTable();
  CategoryContext context;
  // The terms are numbered from 1 and the table from 0. The lambda refers to the local table, so
  // the context must not be used after the table is gone.
  context.yardsTerm = [&](int k) { return table[static_cast<std::size_t>(k - 1)]; };
  // The four terms of the usual passer rating are 1.5, 1.5, 1.0 and 1.125 for 12 of 20, 180 yards,
  // one touchdown and one interception; 5.125 / 6 x 100 gives 85.4. Using 180.4 yards unrounded in
  // that formula would give 85.5.
  EXPECT_FLOAT_EQ(CategoryValue(1, t, context), 85.4f);
}

TEST(Categories, OnlyTheFlagOneSwitchesACategoryOnAndTheStandingsAlwaysCount) {
  LeaderFlagTable flags{};
  flags[2] = 1;
  flags[5] = 2;
  flags[10] = 1;  // the kicker switch is never a category
  EXPECT_TRUE(IsComputed(2, flags));
  EXPECT_FALSE(IsComputed(5, flags));
  EXPECT_FALSE(IsComputed(10, flags));
  EXPECT_TRUE(IsComputed(13, flags));
  EXPECT_EQ(CategoryInfo(5).title, "PASSING YARDAGE *");
  // Category numbers and league record numbers are two different series. The tests below read
  // record 9 for the standings, record 4 for category 5 and record 7 for category 11.
  EXPECT_EQ(CategoryInfo(13).leagueRecord, 9);
}

// --- The standings run on fixture leagues ------------------------------------------------------

// Every page presented; polls find no key, and the commissioner presses one as soon as a timed
// pause shows a category (the clock below does not skip the pauses).
class SnapshotTerminal : public ScriptedTerminal {
 public:
  void Present(const PageCells& cells, const CursorState& cursor) override {
    ScriptedTerminal::Present(cells, cursor);
    pages.push_back(cells);
  }
  // A poll gets no key, a timed wait gets Enter, and only a wait with a negative timeout takes a
  // key from the script. The pauses between categories therefore use up no scripted keys, and a
  // test queues just the title and the real questions.
  int ReadKey(int timeoutMs) override {
    if (timeoutMs == 0) return 0;
    if (timeoutMs > 0) return key::kEnter;
    return ScriptedTerminal::ReadKey(timeoutMs);
  }
  std::vector<PageCells> pages;
};

// The pauses have to be real waits here, because it is the timed ReadKey during a pause that
// SnapshotTerminal answers with Enter.
class PausingClock : public FakeClock {
 public:
  PausingClock() : FakeClock("09-15-1991") {}
  bool InstantPauses() const override { return false; }
};

// A fixture league for one standings run: the league is built in code, written to a temporary
// directory (which becomes the current directory) and loaded into a Session as start-up would.
class Week {
 public:
  Week() = default;

  // Only category c (and the standings) is computed.
  Week& OnlyCategory(int c) {
    // The kicker switch shares the numbering of the categories but is not one of them, so it is
    // passed over and keeps the value the league already has.
    for (int n = 1; n <= kStatsCfgRecords; ++n)
      if (n != kKickerSwitch) league.LeaderFlag(n, n == c ? 1 : 0);
    return *this;
  }
  // Team t's player in place 1 with these statistics.
  Week& Stats(int team, const std::function<void(PlayerRecord&)>& edit) {
    // The player is replaced by a fresh one before edit runs, so a test names just the statistics
    // it cares about.
    league.Player(team, 1, [&](PlayerRecord& p) {
      p = test::MakePlayer("Player " + std::to_string(team), 1, 1);
      edit(p);
    });
    return *this;
  }
  // Teams 1..N with these rushing yards, for the season and for the last week.
  Week& Rushing(const std::vector<int>& yards) {
    // The team count is set before the players are added. Season and last week get the same yards,
    // so one list of numbers fixes both rankings.
    league.Teams(static_cast<int>(yards.size()));
    for (std::size_t i = 0; i < yards.size(); ++i)
      Stats(static_cast<int>(i) + 1, [&](PlayerRecord& p) {
        p.season.rushYards = yards[i];
        p.lastWeek.rushYards = yards[i];
      });
    return *this;
  }
  Week& Payoffs(float first, float second, float third) {
    league.Config([&](LeagueConfig& c) {
      c.weeklyPay1 = first;
      c.weeklyPay2 = second;
      c.weeklyPay3 = third;
    });
    return *this;
  }

  // Writes the league and starts the program on it (the title waits for the first key of
  // `term`), with team 2 selected.
  Session& Open(Terminal& term, Clock& clk) {
    // The league must be on disk before the session enters the directory and StartUp loads it. The
    // title key has to be queued already, since StartUp waits for it. Team 2 is selected and its
    // roster opened so that a test can see whether the run clears both.
    data = league.Write(dir.path());
    s = std::make_unique<Session>(term, clk);
    test::Enter(s->files, dir.path());
    StartUp(*s);
    s->selectedTeam = 2;
    s->OpenRoster(2);
    return *s;
  }

  // Runs the standings; `keys` answer the payoff question and the winners window.
  void Run(std::initializer_list<int> keys = {}) {
    // All keys are queued before Open, in the order they are read: the title during StartUp, then
    // the answers that CalculateStandings asks for.
    terminal.PushKey(key::kEnter);  // the title
    terminal.PushFlushPoint();
    terminal.PushKeys(keys);
    CalculateStandings(Open(terminal, clock));
  }

  std::vector<StandingRecord> SortFile() const {
    // This reads through the session, so Open or Run must have come first. The loop bound drops
    // trailing bytes that do not fill a whole record.
    const auto bytes = s->files.ReadFileBytes((data / "sort.tmp").string());
    std::vector<StandingRecord> records;
    for (std::size_t i = 0; i + StandingRecord::kSize <= bytes.size(); i += StandingRecord::kSize)
      records.push_back(StandingRecord::Decode(std::span(bytes).subspan(i, StandingRecord::kSize)));
    return records;
  }
  std::vector<std::string> News() const {
    return s->files.ReadTextLines((data / "News.dat").string());
  }
  TeamRecord Team(int k) const { return test::ReadTeamRecord(data, k); }
  LeagueRecord Record(int n) const { return test::ReadLeagueRecord(data, n); }

  FixtureLeague league;
  test::TempDir dir;
  std::filesystem::path data;
  test::FlushPointTerminal terminal;
  FakeClock clock{"09-15-1991"};
  // The session is declared last so that it is destroyed first, while the terminal and clock it
  // was made with and the directory of its files still exist.
  std::unique_ptr<Session> s;
};

TEST(Standings, RankPointsMakeTheStandingsWithTiesSharedAndPlacesInTeamOrder) {
  struct Case {
    const char* what;
    std::vector<int> rushing;          // last week and season, teams 1..N
    std::vector<StandingRecord> week;  // sort.tmp afterwards
  };
  // With one category on, a team's total is just its rushing points. In the second case teams 2
  // and 4 tie at 100 yards and take (15 + 14) / 2 = 14.5 each, then team 1 gets 13 and team 3 gets
  // 12.
  const Case cases[] = {
      {"all ten teams equal",
       std::vector<int>(10, 0),
       {{1, 10.5f},
        {2, 10.5f},
        {3, 10.5f},
        {4, 10.5f},
        {5, 10.5f},
        {6, 10.5f},
        {7, 10.5f},
        {8, 10.5f},
        {9, 10.5f},
        {10, 10.5f}}},
      {"two tied for first", {50, 100, 10, 100}, {{2, 14.5f}, {4, 14.5f}, {1, 13}, {3, 12}}},
      {"three tied for third", {70, 90, 70, 80, 70}, {{2, 15}, {4, 14}, {1, 12}, {3, 12}, {5, 12}}},
      {"eight teams",
       {10, 20, 30, 40, 50, 60, 70, 80},
       {{8, 15}, {7, 14}, {6, 13}, {5, 12}, {4, 11}, {3, 10}, {2, 9}, {1, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Week w;
    w.OnlyCategory(2).Rushing(c.rushing).Run();
    EXPECT_EQ(w.SortFile(), c.week);
    // The season standings are the same ranking: the places follow it, ties by team number.
    for (std::size_t k = 0; k < c.week.size(); ++k)
      EXPECT_EQ(w.Team(c.week[k].team).standingPlace, static_cast<float>(k + 1))
          << "team " << c.week[k].team;
    // Open selected team 2 and opened its roster, so these two lines show that the run resets
    // both.
    EXPECT_EQ(w.s->selectedTeam, 0);
    EXPECT_FALSE(w.s->rosterFile.has_value());
  }
}

TEST(Standings, EveryCategoryOfAnEmptyLeagueGivesEachTeamTheAverage) {
  Week w;
  w.league.Teams(10);
  // OnlyCategory is not called, so the fixture's own flags decide what is computed. Ten teams
  // without statistics tie everywhere, and each place from 15 down to 6 points averages to 10.5.
  w.Run();
  // Eleven categories at 10.5 points each.
  std::vector<StandingRecord> expected;
  for (int t = 1; t <= 10; ++t) expected.push_back({t, 115.5f});
  EXPECT_EQ(w.SortFile(), expected);
}

TEST(Standings, SeasonTotalsAreActiveStatisticsIncludingReleasedPlayers) {
  Week w;
  w.league.Teams(3);
  w.OnlyCategory(2);
  // The 85 yards sit between the 84 of team 2 and the 86 of team 3, so any slip moves team 1.
  // Counting the bench yards would give 125 and first place; leaving out the released player would
  // give 60 and last place.
  w.Stats(1, [](PlayerRecord& p) {
    p.season.rushYards = 100;
    p.bench.rushYards = 40;
  });
  StatSet released;
  released.rushYards = 25;
  w.league.Released(1, released);  // team 1: 100 - 40 + 25 = 85
  w.Stats(2, [](PlayerRecord& p) { p.season.rushYards = 84; });
  w.Stats(3, [](PlayerRecord& p) { p.season.rushYards = 86; });
  w.Run();
  EXPECT_EQ(w.Team(3).standingPlace, 1.0f);
  EXPECT_EQ(w.Team(1).standingPlace, 2.0f);
  EXPECT_EQ(w.Team(2).standingPlace, 3.0f);
}

TEST(Standings, KickerSwitchDecidesWhetherKicksCountInPointsScored) {
  // One touchdown gives 6 points; the kicks add 2 x 3 + 3 = 9 when the switch is on. Record 6
  // takes the best points scored in the last week.
  for (const auto& [kicker, points] : {std::pair{0, 6.0f}, {-1, 15.0f}}) {
    SCOPED_TRACE(kicker);
    Week w;
    w.league.Teams(2).LeaderFlag(kKickerSwitch, kicker);
    w.Stats(1, [](PlayerRecord& p) {
      p.lastWeek.touchdowns = 1;
      p.lastWeek.fieldGoals = 2;
      p.lastWeek.extraPoints = 3;
    });
    w.Run();
    EXPECT_EQ(w.Record(6).value, points);
    EXPECT_EQ(w.Record(6).teamName, "Team 1");
  }
}

TEST(Standings, PasserRatingRecordNeedsMoreThanTwentyAttemptsInTheWeek) {
  // Twenty attempts lie exactly on the limit and must not count, although their rating of 85.4 is
  // higher than the 81.4 of twenty-one attempts. The record then stays at 0 without a holder.
  for (int attempts : {20, 21}) {
    SCOPED_TRACE(attempts);
    Week w;
    w.league.Teams(2);
    w.Stats(1, [&](PlayerRecord& p) {
      p.lastWeek.passAttempts = attempts;
      p.lastWeek.passCompletions = 12;
      p.lastWeek.passYards = 180;
      p.lastWeek.passTouchdowns = 1;
      p.lastWeek.passInterceptions = 1;
    });
    w.Run();
    if (attempts == 20) {
      EXPECT_EQ(w.Record(1).value, 0.0f);
      EXPECT_EQ(w.Record(1).teamName, "");
    } else {
      EXPECT_FLOAT_EQ(w.Record(1).value, 81.4f);
      EXPECT_EQ(w.Record(1).teamName, "Team 1");
      EXPECT_EQ(w.Record(1).date, "09-15-1991");
    }
  }
}

TEST(Standings, ARecordFallsOnlyToAGreaterValueAndTheEarlierTeamKeepsATie) {
  struct Case {
    const char* what;
    int team1, team2;
    float value;
    std::string holder;
  };
  // The teams are compared in number order against the record as it stands by then. In the third
  // case team 1 raises it from 100 to 120 and team 2 then raises it to 130; in the second case
  // team 2 only equals 120, so team 1 keeps it.
  const Case cases[] = {
      {"a tie with the record does not replace it", 100, 90, 100, "Old Team"},
      {"equal values: the lower team number holds it", 120, 120, 120, "Team 1"},
      {"the later team only when greater still", 120, 130, 130, "Team 2"},
      {"the greater value stands", 130, 120, 130, "Team 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Week w;
    w.league.LeagueRecordHeld(2, 100, "Old Team", "09-01-1991").Teams(2);
    w.Stats(1, [&](PlayerRecord& p) { p.lastWeek.rushYards = c.team1; });
    w.Stats(2, [&](PlayerRecord& p) { p.lastWeek.rushYards = c.team2; });
    w.Run();
    EXPECT_EQ(w.Record(2).value, c.value);
    EXPECT_EQ(w.Record(2).teamName, c.holder);
    // The date moves together with the holder: a record that is merely tied keeps its old date as
    // well as its old team.
    EXPECT_EQ(w.Record(2).date, c.holder == "Old Team" ? "09-01-1991" : "09-15-1991");
    EXPECT_EQ(w.Record(2).title, "RUSHING YARDAGE");
  }
}

TEST(Standings, SwitchedOffCategoriesSetNoRecords) {
  Week w;
  w.league.Teams(2);
  // Receptions and sacks are filled in on purpose, so that records 3 and 7 staying at 0 is due to
  // the flags and not to missing statistics.
  w.OnlyCategory(2).Stats(1, [](PlayerRecord& p) {
    p.lastWeek.rushYards = 50;
    p.lastWeek.receptions = 5;
    p.lastWeek.sacks = 2;
  });
  w.Run();
  EXPECT_EQ(w.Record(2).value, 50.0f);
  EXPECT_EQ(w.Record(3).value, 0.0f);
  EXPECT_EQ(w.Record(7).value, 0.0f);
  EXPECT_EQ(w.Record(9).value, 15.0f);  // the week's standings total: first in rushing
}

TEST(Standings, WeeklyPayoffsAreSharedByTiedTeamsAndTakenFromThePrizeFund) {
  struct Case {
    const char* what;
    float second;  // the second prize; the first is 50, the third 20
    std::vector<int> rushing;
    std::vector<float> winnings;  // teams 1..N
  };
  const Case cases[] = {
      {"tied for first", 30, {100, 100, 50, 10}, {40, 40, 20, 0}},
      {"tied for third", 30, {100, 90, 50, 50}, {50, 30, 10, 10}},
      {"two teams: the third prize is taken but nobody wins it", 30, {100, 50}, {50, 30}},
      {"no second prize: the third team still wins its prize",
       0,
       {100, 90, 50, 10},
       {50, 0, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Week w;
    w.OnlyCategory(2).Payoffs(50, c.second, 20).Rushing(c.rushing);
    w.league.LeagueInfo([](TeamRecord& r) { r.expenditures = 1000; });
    w.league.Counters([](TeamRecord& r) { r.standingPlace = 3; });
    // The 5 already won shows that a payoff is added to earlier winnings and does not replace
    // them: in the first case team 1 ends with 5 + 40 = 45.
    w.league.Team(1, [](TeamRecord& r) { r.weeklyWinnings = 5; });
    w.Run({key::kEnter, key::kEnter});  // YES, then the winners window

    for (std::size_t t = 1; t <= c.winnings.size(); ++t)
      EXPECT_EQ(w.Team(static_cast<int>(t)).weeklyWinnings,
                c.winnings[t - 1] + (t == 1 ? 5.0f : 0.0f))
          << "team " << t;
    // The whole set of prizes leaves the fund whether or not someone wins each of them. In the
    // case with two teams that is 50 + 30 + 20, although just 80 is handed out.
    EXPECT_EQ(w.Team(kLeagueInfoRecord).expenditures, 1000.0 - 70.0 - c.second);
    // The counters record started at 3 and goes up by one for a paid week.
    EXPECT_EQ(w.Team(kLeagueCountersRecord).standingPlace, 4.0f);

    // The winners window lists the teams with a share, and News.dat ends with the same lines.
    int winners = 0, lastWinner = 0;
    // A team with a zero share is not listed, so in the last case there are two winners, teams 1
    // and 3. The highest numbered winner is also the lowest ranked one in these cases, which makes
    // it the last line of the list.
    for (std::size_t t = 1; t <= c.winnings.size(); ++t)
      if (c.winnings[t - 1] > 0) ++winners, lastWinner = static_cast<int>(t);
    const auto news = w.News();
    ASSERT_GE(news.size(), static_cast<std::size_t>(winners + 2));
    // One line stands between the heading and the first winner. With three winners the heading is
    // therefore the fifth line from the end, and in the window it is on row 7 with the winners on
    // rows 9 to 11.
    EXPECT_EQ(news[news.size() - static_cast<std::size_t>(winners) - 2],
              std::string(17, ' ') + "WEEKLY PAYOFF WINNERS");
    EXPECT_NE(w.terminal.RowText(7).find("WEEKLY PAYOFF WINNERS"), std::string::npos);
    EXPECT_EQ(news.back().substr(0, 10), "    Team " + std::to_string(lastWinner));
    EXPECT_NE(w.terminal.RowText(8 + winners).find("Team " + std::to_string(lastWinner)),
              std::string::npos);
    EXPECT_EQ(w.terminal.RowText(9 + winners).substr(9, 3), "\xc8\xcd\xcd");  // bottom frame
  }
}

TEST(Standings, DecliningThePayoffLeavesTheMoneyUntouched) {
  Week w;
  w.OnlyCategory(2).Payoffs(50, 30, 20).Rushing({10, 20, 30});
  w.league.LeagueInfo([](TeamRecord& r) { r.expenditures = 1000; });
  // The question opens on YES, so Right moves to NO before Enter. There is no winners window
  // afterwards and so no third key.
  w.Run({key::kRight, key::kEnter});  // NO
  EXPECT_EQ(w.Team(kLeagueInfoRecord).expenditures, 1000.0);
  EXPECT_EQ(w.Team(kLeagueCountersRecord).standingPlace, 0.0f);
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(w.Team(t).weeklyWinnings, 0.0f);
  // The standings are written all the same.
  EXPECT_EQ(w.SortFile(), (std::vector<StandingRecord>{{3, 15}, {2, 14}, {1, 13}}));
  EXPECT_EQ(w.News().back(), " ");
  EXPECT_EQ(w.terminal.PendingKeys(), 0u);
}

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& directory) {
  // Comparing two of these maps finds a file that was added or removed as well as one whose bytes
  // changed.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const auto bytes = test::HostFiles().ReadFileBytes(entry.path().string());
    files[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

// The standings run again on the league date of the last payoff ask before paying the week a
// second time, opening on NO; NO leaves every file as the first run left it, the winners table
// of the payoff included. On another league date the question is the usual one, opening on YES.
TEST(Standings, ASecondPayoffOnTheSameLeagueDateIsAskedForOpeningOnNo) {
  Week w;
  w.OnlyCategory(2).Payoffs(50, 30, 20).Rushing({10, 20, 30});
  w.league.LeagueInfo([](TeamRecord& r) { r.expenditures = 1000; });
  w.Run({key::kEnter, key::kEnter});  // YES, then the winners window
  ASSERT_EQ(w.Team(kLeagueInfoRecord).expenditures, 900.0);
  // The snapshot is taken after the paid run, so the later comparison covers the winners in
  // News.dat, the counters and the team winnings together.
  const auto paid = FilesOf(w.data);

  w.terminal.PushFlushPoint();
  // A single Enter accepts whatever answer is framed at the start. Were it YES, the money would
  // move and the comparison of the files would fail.
  w.terminal.PushKey(key::kEnter);
  CalculateStandings(*w.s);
  EXPECT_NE(w.terminal.ScreenText().find("Pay Week Again?"), std::string::npos);
  EXPECT_NE(w.terminal.RowText(14).find("\xBA  NO  \xBA"), std::string::npos);  // boxed NO
  EXPECT_EQ(FilesOf(w.data), paid);
  EXPECT_EQ(w.terminal.PendingKeys(), 0u);

  // Changing the session's date is enough to make it a new week. The second payment takes the fund
  // from 900 to 800 and the counter from 1 to 2.
  w.s->currentDate = "09-22-1991";
  w.terminal.PushFlushPoint();
  w.terminal.PushKeys({key::kEnter, key::kEnter});
  CalculateStandings(*w.s);
  EXPECT_EQ(w.Team(kLeagueInfoRecord).expenditures, 800.0);
  EXPECT_EQ(w.Team(kLeagueCountersRecord).standingPlace, 2.0f);
  EXPECT_EQ(w.terminal.PendingKeys(), 0u);
}

// A League Update held part-way leaves teams with an earlier week's figures: the run asks before
// it counts them, opening on NO, and NO writes nothing.
TEST(Standings, AHeldLeagueUpdateIsAskedForBeforeTheWeekIsCounted) {
  Week w;
  w.OnlyCategory(2).Rushing({100, 50});
  w.league.LeagueInfo([](TeamRecord& r) { r.amountDue = "03 02 00"; }).Counters([](TeamRecord& r) {
    r.teamName = "09-08-1991";
  });
  w.Run({key::kEnter});
  EXPECT_NE(w.terminal.ScreenText().find("League Update Held At Nick 2 Since 09-08-1991"),
            std::string::npos);
  EXPECT_NE(w.terminal.ScreenText().find("Calculate Anyway?"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(w.data / "News.dat"));
  EXPECT_EQ(w.Team(1).standingPlace, 0.0f);

  w.terminal.PushFlushPoint();
  w.terminal.PushKeys({key::kLeft, key::kEnter});
  CalculateStandings(*w.s);
  EXPECT_EQ(w.Team(1).standingPlace, 1.0f);
  EXPECT_EQ(w.terminal.PendingKeys(), 0u);
}

TEST(Standings, WithoutWeeklyPayoffsNothingIsAskedAndTheWeekShowsNoPoints) {
  Week w;
  w.OnlyCategory(2).Rushing({100, 50});
  w.Run();  // no keys: any question would run out of them
  const auto news = w.News();
  // The name field is 26 wide after an indent of 4. Season yards and points follow, then last
  // week's 100 yards, and the line ends there: the week's points are left out when there are no
  // payoffs.
  const std::string team1 = "    Team 1" + std::string(20, ' ') + " 100" + std::string(4, ' ') +
                            "  15" + std::string(7, ' ') + "    100 ";
  EXPECT_NE(std::find(news.begin(), news.end(), team1), news.end());
  EXPECT_EQ(std::find(news.begin(), news.end(), std::string(17, ' ') + "WEEKLY PAYOFF WINNERS"),
            news.end());
  EXPECT_EQ(w.Team(kLeagueCountersRecord).standingPlace, 0.0f);
}

TEST(Standings, MissingLeagueRecordsStopTheRunBeforeAnythingIsWritten) {
  Week w;
  w.Rushing({100, 50});
  w.terminal.PushKey(key::kEnter);  // the title
  Session& s = w.Open(w.terminal, w.clock);
  // The file is removed after Open, so StartUp still finds a complete league and it is the
  // standings run that meets the gap.
  std::filesystem::remove(w.data / "lgrecord.dat");
  try {
    CalculateStandings(s);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, err::kFileNotFound);
  }
  EXPECT_FALSE(std::filesystem::exists(w.data / "News.dat"));
  // The failed run must not create an empty records file in place of the missing one.
  EXPECT_FALSE(std::filesystem::exists(w.data / "lgrecord.dat"));
  EXPECT_EQ(w.Team(1).standingPlace, 0.0f);
}

// --- News.dat and the screens of one fixture week ---------------------------------------------

// Three teams, four categories (rating, rushing, passing yardage with its footnote, sacks),
// weekly payoffs 50, 30, 20. The golden file shows what this week's numbers come to.
class FixtureWeek : public Week {
 public:
  FixtureWeek() {
    league.Teams(3);
    // This name has 28 characters, two more than the name column of the category window, so it
    // shows both the cut on screen and the full name in the league record.
    league.Team(3, [](TeamRecord& r) { r.teamName = "Mighty Ducks of the Northern"; });
    for (int n = 1; n <= kStatsCfgRecords; ++n)
      if (n != kKickerSwitch) league.LeaderFlag(n, n == 1 || n == 2 || n == 5 || n == 11 ? 1 : 0);
    Payoffs(50, 30, 20);
    league.LeagueInfo([](TeamRecord& r) { r.expenditures = 500; });
    // Last week teams 1 and 2 have equal passing and rushing, so their points are shared. Team 1
    // gets 14.5 + 13.5 + 14.5 + 13.5 = 56 for rating, rushing, passing yardage and sacks; team 2
    // differs just in sacks, where it leads with 15, and reaches 57.5.
    Stats(1, [](PlayerRecord& p) {
      p.season = Passing(20, 12, 180, 1, 1);
      p.season.rushYards = 50;
      p.season.sacks = 1.5f;
      p.lastWeek = Passing(10, 5, 70, 0, 0);
      p.lastWeek.rushYards = 20;
      p.lastWeek.sacks = 0.5f;
    });
    Stats(2, [](PlayerRecord& p) {
      p.season = Passing(10, 6, 100, 1, 0);
      p.season.rushYards = 120;
      p.season.sacks = 3;
      p.lastWeek = Passing(10, 5, 70, 0, 0);
      p.lastWeek.rushYards = 20;
      p.lastWeek.sacks = 1;
    });
    // Team 3 has no passes, so its rating is 0 and its 60 receiving yards are all it has in
    // passing yardage. It gets 13 + 15 + 13 + 13.5 = 54.5 for the week.
    Stats(3, [](PlayerRecord& p) {
      p.season.rushYards = 80;
      p.season.receivingYards = 150;
      p.season.sacks = 1.5f;
      p.lastWeek.rushYards = 30;
      p.lastWeek.receivingYards = 60;
      p.lastWeek.sacks = 0.5f;
    });
  }

  static StatSet Passing(int attempts, int completions, float yards, int touchdowns,
                         int interceptions) {
    StatSet set;
    set.passAttempts = attempts;
    set.passCompletions = completions;
    set.passYards = yards;
    set.passTouchdowns = touchdowns;
    set.passInterceptions = interceptions;
    return set;
  }
};

std::string GoldenPath(const std::string& name) {
  return std::string(GV_SOURCE_DIR) + "/tests/stats/golden/" + name;
}

TEST(Standings, NewsDatHoldsTheWeeksStandingsLineForLine) {
  FixtureWeek w;
  w.Run({key::kEnter, key::kEnter});
  std::string expected;
  // The golden file is read as lines and joined again with CR LF, so the byte comparison does not
  // depend on its own line ends. It does require News.dat to end its last line with CR LF.
  for (const auto& line : test::HostFiles().ReadTextLines(GoldenPath("news_fixture_week.txt")))
    expected += line + "\r\n";
  const auto bytes = test::HostFiles().ReadFileBytes((w.data / "News.dat").string());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

  // The places follow the season totals, 58 for team 2, 55.5 for team 1 and 54.5 for team 3, while
  // sort.tmp and the winnings follow the week. Both give the same order here.
  EXPECT_EQ(w.Team(2).standingPlace, 1.0f);
  EXPECT_EQ(w.Team(1).standingPlace, 2.0f);
  EXPECT_EQ(w.Team(3).standingPlace, 3.0f);
  EXPECT_EQ(w.SortFile(), (std::vector<StandingRecord>{{2, 57.5f}, {1, 56}, {3, 54.5f}}));
  EXPECT_EQ(w.Team(2).weeklyWinnings, 50.0f);
  EXPECT_EQ(w.Team(1).weeklyWinnings, 30.0f);
  EXPECT_EQ(w.Team(3).weeklyWinnings, 20.0f);
  EXPECT_EQ(w.Team(kLeagueInfoRecord).expenditures, 400.0);
  // The week's records: rushing 30 by team 3 (team 1's 20 first, team 2's tie not counting),
  // passing yardage 70 by team 1, sacks 1 by team 2, standings 57.5 by team 2; the rating needs
  // more than 20 attempts.
  EXPECT_EQ(w.Record(1).value, 0.0f);
  EXPECT_EQ(w.Record(2).value, 30.0f);
  EXPECT_EQ(w.Record(2).teamName, "Mighty Ducks of the Northern");
  EXPECT_EQ(w.Record(4).value, 70.0f);
  EXPECT_EQ(w.Record(4).teamName, "Team 1");
  EXPECT_EQ(w.Record(7).value, 1.0f);
  EXPECT_EQ(w.Record(7).teamName, "Team 2");
  EXPECT_EQ(w.Record(9).value, 57.5f);
  EXPECT_EQ(w.Record(9).teamName, "Team 2");
}

// The cells of a page lie row by row, with rows and columns counted from 1: row 3, column 1 is
// cell 2 x kScreenCols. The text drops the colours, which AttrAt reads.
std::string Row(const PageCells& page, int row) {
  std::string text;
  for (int c = 1; c <= kScreenCols; ++c)
    text.push_back(
        static_cast<char>(page[static_cast<std::size_t>((row - 1) * kScreenCols + c - 1)].ch));
  return text;
}

std::uint8_t AttrAt(const PageCells& page, int row, int col) {
  return page[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)].attr;
}

TEST(Standings, EachCategoryIsShownInAWindowOverTheCalculatingBox) {
  FixtureWeek w;
  SnapshotTerminal snaps;
  PausingClock pausing;
  // The category windows need no keys here, since SnapshotTerminal ends their pauses itself.
  snaps.PushKeys({key::kEnter, key::kEnter, key::kEnter});  // title, YES, winners
  CalculateStandings(w.Open(snaps, pausing));

  // This finds the first page with the text in the given row. After a failure it returns the first
  // page so that the test can go on, which is why the list is checked for being empty before the
  // first call. The references stay valid because nothing is presented after the run.
  const auto showing = [&](int row, const std::string& text) -> const PageCells& {
    for (const auto& page : snaps.pages)
      if (Row(page, row).find(text) != std::string::npos) return page;
    ADD_FAILURE() << "no page shows " << text;
    return snaps.pages.front();
  };
  ASSERT_FALSE(snaps.pages.empty());
  const PageCells& box = showing(11, "Calculating Standings");
  EXPECT_EQ(Row(box, 11).substr(20, 39),
            std::string(9, ' ') + "Calculating Standings" + std::string(9, ' '));
  EXPECT_EQ(Row(box, 12).substr(20, 39),
            std::string(12, ' ') + "Please Stand By" + std::string(12, ' '));

  const PageCells& rushing = showing(3, " RUSHING YARDAGE ");
  const std::string bar = "\xba";
  EXPECT_EQ(Row(rushing, 4).substr(9, 56),
            "                           SEASON            " + bar + " LAST WEEK");
  EXPECT_EQ(Row(rushing, 5).substr(9, 62),
            "                                   pts       " + bar + "             pts");
  // The rows follow the season, not the week: team 2 leads with 120 yards although team 3 had the
  // better week. Its 20 yards of last week tie with team 1 behind team 3's 30, which gives (14 +
  // 13) / 2 = 13.5.
  EXPECT_EQ(Row(rushing, 6).substr(9, 64), "Team 2" + std::string(20, ' ') + " 120" +
                                               std::string(4, ' ') + "  15" + std::string(7, ' ') +
                                               bar + "     20 " + "     " + " 13.5");
  EXPECT_EQ(Row(rushing, 7).substr(9, 62), "Mighty Ducks of the Northe" + std::string(" 80") +
                                               std::string(5, ' ') + "  14" + std::string(7, ' ') +
                                               bar + "     30 " + "     " + " 15");
  // The three teams take rows 6 to 8, so row 9 holds just the divider. In the passing yardage
  // window the footnote takes this row.
  EXPECT_EQ(Row(rushing, 9).substr(9, 46), std::string(45, ' ') + bar);
  EXPECT_NE(Row(rushing, 10).find(" Press Any Key "), std::string::npos);
  // The progress tick: one diamond in five cells at row 13 from column 38, white on blue.
  const std::string tick = Row(rushing, 13).substr(37, 5);
  EXPECT_EQ(std::count(tick.begin(), tick.end(), '\x04'), 1) << tick;
  EXPECT_EQ(AttrAt(rushing, 13, 38), 0x1F);

  const PageCells& passing = showing(3, " PASSING YARDAGE * ");
  EXPECT_EQ(Row(passing, 9).substr(9, 48), std::string(kReceivingFootnote));

  const PageCells& standings = showing(3, " LEAGUE STANDINGS ");
  // The standings have no points columns, so the row that reads "pts" in the other windows is
  // blank. The totals themselves follow: 58.00 for the season and 57.50 for the week.
  EXPECT_EQ(Row(standings, 5).substr(9, 56), std::string(56, ' '));
  EXPECT_EQ(Row(standings, 6).substr(9, 54),
            "Team 2" + std::string(20, ' ') + " 58.00" + std::string(13, ' ') + bar + "  57.50 ");
}

// For a league that had neither places nor a standings text before its first run: the places
// the teams hold and News.dat come and go together, never one without the other.
std::vector<std::string> PlacesAgreeWithTheStandingsText(
    const std::map<std::string, std::string>& league) {
  bool placed = false, news = false;
  for (const auto& [name, bytes] : league) {
    const std::string file = std::filesystem::path(name).filename().string();
    if (file == "News.dat") news = true;
    if (file != "Mgmt.dat") continue;
    for (int k = 1; k <= kMaxTeams; ++k) {
      const TeamRecord t = TeamRecord::Decode(std::span(
          reinterpret_cast<const std::uint8_t*>(bytes.data()) + (k - 1) * TeamRecord::kSize,
          static_cast<std::size_t>(TeamRecord::kSize)));
      if (RTrim(t.teamName) == "open") break;
      placed = placed || t.standingPlace != 0;
    }
  }
  if (placed == news) return {};
  return {placed ? "the teams hold their places, but there is no standings text"
                 : "a standings text, but the teams hold no places"};
}

// Every write of a standings run with its payoffs may fail: the run then ends in the error of the
// failure, and every league file is whole: each record old or new, News.dat and the work files
// old or new as a whole.
TEST(Standings, EveryFaultOfARunWithPayoffsEndsInItsErrorAndLeavesWholeFiles) {
  Week w;
  w.OnlyCategory(2).Payoffs(50, 30, 20).Rushing({100, 90, 50});
  // The fund holds what team 1 was charged, so that the money totals can be checked.
  w.league.LeagueInfo([](TeamRecord& r) { r.expenditures = 1000; });
  w.league.Team(1, [](TeamRecord& t) { t.expenditures = 1000; });
  w.league.LeagueRecords();
  auto calls = std::make_shared<test::FaultyFileCalls>();
  test::FaultTable table(w.dir.path(), calls);
  // The standings and their payoff are one unit (the places and News.dat never disagree); the
  // start-up before the run writes files of its own, each whole.
  table.ResumePoints().Holds(PlacesAgreeWithTheStandingsText);
  const test::FaultTableCounts counts = table.Run(
      [&] {
        w.s.reset();
        for (const auto& entry : std::filesystem::directory_iterator(w.dir.path()))
          std::filesystem::remove_all(entry.path());
        w.terminal.ClearKeys();
        w.terminal.PushKey(key::kEnter);  // the title
        w.terminal.PushFlushPoint();
        w.terminal.PushKeys({key::kEnter, key::kEnter});  // YES, then the winners window
        w.data = w.league.Write(w.dir.path());
        w.s = std::make_unique<Session>(w.terminal, w.clock);
        w.s->files.UseCalls(calls);
        test::Enter(w.s->files, w.dir.path());
        StartUp(*w.s);
      },
      [&] { CalculateStandings(*w.s); });
  EXPECT_GT(counts.runs, 3 * counts.changes);
  RecordProperty("faulty_runs", counts.runs);
  RecordProperty("crash_points", counts.crashes);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// Host calls that note which files are opened and which are synced.
class CountingCalls : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    // A descriptor number can be used again after a close, so each open overwrites the name kept
    // for it. Sync then finds the file that has the number now.
    const int fd = FileCalls::Open(path, flags, mode);
    names_[fd] = std::filesystem::path(path).filename().string();
    opened.push_back(names_[fd]);
    return fd;
  }
  int MakeTemporary(char* pattern) override {
    const int fd = FileCalls::MakeTemporary(pattern);
    // ".News.dat.AbC123" stands for News.dat.
    std::string name = std::filesystem::path(pattern).filename().string();
    // Eight characters go: the leading dot and the seven of ".AbC123". The 16 characters of the
    // example leave the 8 of "News.dat". The name must have at least eight characters, or the
    // unsigned subtraction wraps around.
    names_[fd] = name.substr(1, name.size() - 8);
    made.push_back(names_[fd]);
    return fd;
  }
  int Sync(int fd) override {
    synced.push_back(names_[fd]);
    return FileCalls::Sync(fd);
  }
  int Count(const std::vector<std::string>& names, const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  std::vector<std::string> opened;
  std::vector<std::string> synced;
  std::vector<std::string> made;  // files written whole, through a temporary

 private:
  std::map<int, std::string> names_;
};

TEST(StandingsFiles, TheRatingTableIsOpenedOnceAndNewsDatWrittenOnceWorkFilesUnsynced) {
  for (const bool pay : {true, false}) {
    SCOPED_TRACE(pay ? "payoff paid" : "payoff declined");
    FixtureWeek w;
    w.terminal.PushKey(key::kEnter);  // the title
    w.terminal.PushFlushPoint();
    if (pay)
      w.terminal.PushKeys({key::kEnter, key::kEnter});  // YES, the winners
    else
      w.terminal.PushKeys({key::kRight, key::kEnter});  // NO
    Session& s = w.Open(w.terminal, w.clock);
    auto calls = std::make_shared<CountingCalls>();
    // The counting starts after Open, so files opened during StartUp are left out and the single
    // open of qbag.dta belongs to the standings run.
    s.files.UseCalls(calls);
    CalculateStandings(s);
    EXPECT_EQ(calls->Count(calls->opened, "qbag.dta"), 1);
    // With the payoff paid, the winners are part of News.dat too, so one temporary file means that
    // standings and winners are written in one go.
    EXPECT_EQ(calls->Count(calls->made, "News.dat"), 1);
    EXPECT_EQ(calls->Count(calls->synced, "sort.tmp"), 0);
    // The work file is not synced but must still be complete, with one record for each of the
    // three teams.
    EXPECT_EQ(w.SortFile().size(), 3u);
    EXPECT_EQ(w.News().empty(), false);
  }
}

}  // namespace
}  // namespace gv

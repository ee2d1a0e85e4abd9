// SPDX-License-Identifier: MIT
#include "roster/player_views.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "session/session.h"
#include "stats/passer_rating.h"
#include "store/league_config.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Shows one player's statistics and contract on full screens chosen from a menu that returns after
// each view. ViewStatsMenu runs the loop: ChooseView gives the entry number, which picks a view
// function from a table. The four statistics views gather each figure as a set of four columns,
// turn the sets into text rows and hand them to ShowStatScreen, which draws the common frame and
// waits for a key; the contract view draws its own box. The player comes in as a const record read
// by the caller, so the views work from that one reading.
constexpr int kReturnEntry = 6;
constexpr int kColumnCount = 4;

// One value per column: ACTIVE, BENCH, TOTAL, LAST WEEK.
using Columns = std::array<double, kColumnCount>;

Columns ColumnsOf(const PlayerRecord& p, int statistic) {
  // The order must match the headings that ShowStatScreen prints, since the columns are told apart
  // by position alone.
  return {ActiveStat(p, statistic), p.bench.Get(statistic), p.season.Get(statistic),
          p.lastWeek.Get(statistic)};
}

// A column's value where a derived figure needs a whole number (real passing yards).
int Whole(const Columns& values, int column) {
  return NearestWhole(values[static_cast<std::size_t>(column)]);
}

// The label, then each column in `format`, separated by `gap` blanks.
std::string Row(const std::string& label, const std::string& format, int gap,
                const std::function<float(int column)>& value) {
  // The width of the format plus the gap is 9 in every call: "####" and "##.#" take a gap of 5,
  // "###.#" a gap of 4 and a label one character shorter (16, not 17). The columns therefore end
  // at characters 21, 30, 39 and 48, the first three right under ACTIVE, BENCH and TOTAL. A new
  // format or label has to keep these sums.
  std::string row = label;
  for (int column = 0; column < kColumnCount; ++column) {
    if (column > 0) row += Blanks(gap);
    row += FormatUsing(format, value(column));
  }
  return row;
}

std::string CountRow(const std::string& label, const Columns& values) {
  return Row(label, "####", 5,
             [&](int c) { return static_cast<float>(values[static_cast<std::size_t>(c)]); });
}

// A percentage of `part` in `whole`, each column from its own values.
std::string PercentRow(const std::string& label, const std::string& format, int gap,
                       const Columns& part, const Columns& whole) {
  // TOTAL is worked out from the season's own counts and not from the percentages beside it: 13
  // completions in 20 attempts give 65.0 there, whatever ACTIVE and BENCH show.
  return Row(label, format, gap, [&](int c) { return PercentOf(Whole(part, c), Whole(whole, c)); });
}

std::string AverageRow(const std::string& label, const Columns& amount, const Columns& count) {
  // Both figures are rounded to whole numbers before the division, so 250 yards on 30 attempts
  // show as 8.3.
  return Row(label, "##.#", 5,
             [&](int c) { return PerAttempt(Whole(amount, c), Whole(count, c)); });
}

std::string SacksRow(const std::string& label, const Columns& values) {
  // Sacks keep one decimal place and are not rounded to a whole number first, so 4.5 sacks show as
  // such; CountRow's format would have no place for the half.
  return Row(label, "##.#", 5,
             [&](int c) { return static_cast<float>(values[static_cast<std::size_t>(c)]); });
}

// A row of a statistics screen: its text, or the separator when the text is empty.
struct StatRow {
  // A row of the screen itself, not counted from the top of the box: moving a box means
  // renumbering its rows too.
  int row;
  std::string text;
};

std::string Separator() {
  // With 59 characters between the two ends the line is 61 long; printed at column 10 it reaches
  // column 70, so its ends fall on the box's side edges.
  return static_cast<char>(199) + std::string(59, static_cast<char>(glyph::kSglH)) +
         static_cast<char>(182);
}

const std::string& SelectedTeamName(const Session& s) {
  return s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
}

// Entry k of a name table; empty for a number outside it (a damaged record).
template <std::size_t N>
std::string TableEntry(const std::array<std::string, N>& table, int k) {
  // The position and real team come from the stored record, so a number such as 99 must not index
  // the table; the screen then shows a blank instead.
  return k >= 0 && static_cast<std::size_t>(k) < N ? table[static_cast<std::size_t>(k)] : "";
}

void PrintCentred(Screen& screen, int row, int column, std::string text, int width) {
  screen.PrintAt(row, column, CenterText(text, width));
}

// Clears the screen, draws the box and the player's heading, and prints the rows.
void ShowStatScreen(Session& s, const PlayerRecord& p, const std::string& name, int boxTop,
                    int boxBottom, const std::vector<StatRow>& rows, int footnoteRow) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  // The heading, the separator and the column titles take the five rows below the top edge, so a
  // caller's first row belongs at boxTop + 6, for example row 11 for a box that starts at 5. The
  // callers put the footnote one row above the bottom edge.
  DrawBox(screen, boxTop, 10, boxBottom, 70);
  PrintCentred(screen, boxTop + 1, 11, SelectedTeamName(s), 59);
  PrintCentred(screen, boxTop + 2, 11, name, 59);
  PrintCentred(screen, boxTop + 3, 11, TableEntry(s.positionNames, p.position), 59);
  screen.PrintAt(boxTop + 4, 10, Separator());
  screen.PrintAt(boxTop + 5, 11, "               ACTIVE    BENCH    TOTAL    LAST WEEK *");
  for (const StatRow& r : rows) {
    if (r.text.empty())
      screen.PrintAt(r.row, 10, Separator());
    else
      screen.PrintAt(r.row, 11, r.text);
  }
  PrintCentred(screen, footnoteRow, 11, "* Last Week's stats reflect active stats only", 59);
  WaitKey(screen);
}

void PassingStats(Session& s, const PlayerRecord& p, const std::string& name) {
  const Columns attempts = ColumnsOf(p, 1);
  const Columns completions = ColumnsOf(p, 2);
  const Columns yards = ColumnsOf(p, kStatPassYards);
  const Columns touchdowns = ColumnsOf(p, 4);
  const Columns interceptions = ColumnsOf(p, 5);
  const std::string& table = s.ratingTablePath;
  // The rating is worked out for each column from that column's five rounded counts, with the
  // table file named in the session. Like the percentages, it cannot be added up across the
  // columns.
  const std::string rating = Row(" RATING        :", "###.#", 4, [&](int c) {
    return PasserRating(Whole(attempts, c), Whole(completions, c), Whole(yards, c),
                        Whole(touchdowns, c), Whole(interceptions, c), s.files, table);
  });
  ShowStatScreen(s, p, name, 5, 23,
                 {{11, CountRow(" ATTEMPTS      : ", attempts)},
                  {12, CountRow(" COMPLETE      : ", completions)},
                  {13, PercentRow(" COMPLETION PCT:", "###.#", 4, completions, attempts)},
                  {14, CountRow(" YARDAGE       : ", yards)},
                  {15, AverageRow(" AVERAGE GAIN  : ", yards, attempts)},
                  {16, CountRow(" TDS           : ", touchdowns)},
                  {17, PercentRow(" TD. PERCENT   : ", "##.#", 5, touchdowns, attempts)},
                  {18, CountRow(" INTERCEPTIONS : ", interceptions)},
                  {19, PercentRow(" INT. PERCENT  : ", "##.#", 5, interceptions, attempts)},
                  {20, rating}},
                 22);
}

void RushingReceivingStats(Session& s, const PlayerRecord& p, const std::string& name) {
  const Columns rushes = ColumnsOf(p, 6);
  const Columns rushYards = ColumnsOf(p, 7);
  const Columns catches = ColumnsOf(p, 8);
  const Columns catchYards = ColumnsOf(p, 9);
  ShowStatScreen(s, p, name, 6, 23,
                 {{12, CountRow(" RUSH ATTEMPTS:  ", rushes)},
                  {13, CountRow(" YARDS GAINED :  ", rushYards)},
                  {14, AverageRow(" AVERAGE GAIN :  ", rushYards, rushes)},
                  {15, ""},
                  {16, CountRow(" PASSES CAUGHT:  ", catches)},
                  {17, CountRow(" YARDS GAINED :  ", catchYards)},
                  {18, AverageRow(" AVERAGE GAIN :  ", catchYards, catches)},
                  {19, ""},
                  {20, CountRow(" TOUCHDOWNS   :  ", ColumnsOf(p, 10))}},
                 22);
}

void KickingStats(Session& s, const PlayerRecord& p, const std::string& name) {
  ShowStatScreen(s, p, name, 8, 18,
                 {{14, CountRow(" FIELD GOALS  :  ", ColumnsOf(p, 11))},
                  {15, CountRow(" EXTRA POINTS :  ", ColumnsOf(p, 12))}},
                 17);
}

void DefensiveStats(Session& s, const PlayerRecord& p, const std::string& name) {
  // Touchdowns are statistic 10 here as in the rushing and receiving view, so both screens show
  // the same figure. The interceptions are statistic 14, while the passing view shows statistic 5.
  ShowStatScreen(s, p, name, 8, 20,
                 {{14, SacksRow(" QB SACKS     :  ", ColumnsOf(p, kStatSacks))},
                  {15, CountRow(" INTERCEPTIONS:  ", ColumnsOf(p, 14))},
                  {16, CountRow(" TOUCHDOWNS   :  ", ColumnsOf(p, 10))}},
                 19);
}

void ContractStats(Session& s, const PlayerRecord& p, const std::string& name) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 8, 10, 16, 70);
  PrintCentred(screen, 9, 11, UpperCaseName(SelectedTeamName(s)), 59);
  screen.PrintAt(10, 11, "PLAYER : " + name);
  screen.PrintAt(11, 11, "POSITION : " + TableEntry(s.positionNames, p.position));
  screen.PrintAt(12, 11, "TEAM : " + TableEntry(s.realTeamNames, p.realTeam));
  screen.PrintAt(13, 11, "ACQUIRED : " + Trim(p.acquired));
  screen.PrintAt(14, 11, "SALARY : ");
  // A salary is shown in an auction league alone; in any other the stored amount is left out.
  screen.PrintAt(14, 20,
                 s.config.leagueType == kAuctionLeague ? "$" + LTrim(NumberText(p.salary))
                                                       : std::string("Draft League"));
  screen.PrintAt(15, 11, "CONTRACT :");
  // The flag is the one ExtendContract sets to 1 on signing, so an extended contract reads as
  // guaranteed and any other just gives its last year.
  screen.PrintAt(15, 22,
                 std::string(p.contractExtended == 1 ? "Guaranteed Through" : "Through") +
                     NumberText(p.contractExpires));
  WaitKey(screen);
  ClearScreen(s);
}

int ChooseView(Session& s, const std::string& name) {
  ClearScreen(s);
  s.ui.helpTopic = topic::kPlayerStatistics;
  Screen& screen = s.ui.screen;
  DrawBox(screen, 6, 20, 9, 60);
  PrintCentred(screen, 7, 21, SelectedTeamName(s), 39);
  PrintCentred(screen, 8, 21, name, 39);
  std::vector<std::string> lines{"View Contract Stats",       "Passing Stats",
                                 "Rushing / Receiving Stats", "Kicking Stats",
                                 "Defensive Stats",           "Return to Player Options"};
  // This window style is shared through the session, and the player's own menu places it at
  // another column, so the position is set again on each call.
  WindowSpec& menu = s.ui.styles.menu;
  menu.edge = 4;
  menu.top = 9;
  menu.left = 24;
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice;
}

}  // namespace

void ViewStatsMenu(Session& s, const PlayerRecord& player, const std::string& name) {
  // The menu's own help topic holds for all its entries, not one derived from the caller's menu.
  const int callerContext = s.ui.menuContext;
  s.ui.menuContext = 0;
  using View = void (*)(Session&, const PlayerRecord&, const std::string&);
  // The order must follow the first five menu lines, because entry n calls element n - 1. A new
  // view needs its line, its place here and a higher kReturnEntry.
  constexpr std::array<View, 5> kViews{ContractStats, PassingStats, RushingReceivingStats,
                                       KickingStats, DefensiveStats};
  // Any result outside 1 to 5 ends the loop, which also keeps the index below within the table.
  for (int choice = ChooseView(s, name); choice >= 1 && choice < kReturnEntry;
       choice = ChooseView(s, name))
    kViews[static_cast<std::size_t>(choice - 1)](s, player, name);
  // The caller's value is put back once the loop is over, so its own menu finds the context it had
  // set.
  s.ui.menuContext = callerContext;
}

}  // namespace gv

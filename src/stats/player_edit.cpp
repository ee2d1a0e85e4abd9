// SPDX-License-Identifier: MIT
#include "stats/player_edit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "session/session.h"
#include "stats/player_search.h"
#include "stats/stat_input.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/typed_amount.h"
#include "ui/windows.h"

namespace gv {
namespace {

// The three statistic sets side by side: SEASON, BENCH, LAST WEEK.
constexpr int kSetCount = 3;
// The three arrays that follow share one index with Set(): 0 is SEASON, 1 BENCH, 2 LAST WEEK. A
// change of order has to be made in all of them together, or a figure would be checked or stored
// as another set's.
constexpr std::array<StatSetKind, kSetCount> kSetKinds{StatSetKind::kSeason, StatSetKind::kBench,
                                                       StatSetKind::kLastWeek};
// Screen columns of the three entry fields, placed under the headings that DrawStats prints on row
// 7.
constexpr std::array<int, kSetCount> kSetColumns{32, 42, 52};
constexpr std::array<int, kSetCount> kSetHelp{topic::kSeasonFigure, topic::kBenchFigure,
                                              topic::kLastWeekFigure};

// `statistic` is the number that StatSet's Get and Set take, and also the index into the editor's
// tables.
struct StatRow {
  std::string_view label;
  int statistic;
};

struct StatScreen {
  std::vector<StatRow> rows;  // from row 8 on
  int boxBottom;
};

// Menu entries 3 to 6.
const std::array<StatScreen, 4>& StatScreens() {
  // Statistic 10 appears on two screens, as the touchdowns of the second and of the fourth. Both
  // edit the same table entry, so a figure changed on one shows on the other.
  static const std::array<StatScreen, 4> screens{{
      {{{"PASSING ATTEMPTS:", 1},
        {"PASSING COMPLETIONS:", 2},
        {"PASSING YARDAGE:", 3},
        {"PASSING TDS:", 4},
        {"INTERCEPTIONS:", 5}},
       14},
      {{{"RUSHING ATTEMPTS:", 6},
        {"RUSHING YARDAGE:", 7},
        {"RECEPTIONS:", 8},
        {"RECEIVING YARDAGE:", 9},
        {"TOUCHDOWNS:", 10}},
       14},
      {{{"EXTRA POINTS", 12}, {"FIELD GOALS", 11}}, 10},
      {{{"SACKS", 13}, {"INTERCEPTIONS", 14}, {"TOUCHDOWNS", 10}}, 12},
  }};
  return screens;
}

// The value of an edit table: every statistic as a whole number (never a negative zero).
double Whole(double value) { return RoundHalfEven(value) + 0.0; }

// The text a field starts from: the number text without its leading blank.
std::string EditText(double value) { return LTrim(NumberText(value)); }
// Hands a salary to NumberText in single precision. Without this overload it would widen to
// double, and a stored 1.1 would arrive as about 1.10000002.
std::string EditText(float value) { return LTrim(NumberText(value)); }
std::string EditText(int value) { return LTrim(NumberText(value)); }

std::size_t Slot(int k) { return static_cast<std::size_t>(k); }

// Returns the lines of the refusal, or an empty list when the year fits in 16 bits. The test is
// made on the double, before any conversion to int: 32767 passes, 32768 gives the three lines.
std::vector<std::string> ContractLimitAlert(double year) {
  if (year >= std::numeric_limits<std::int16_t>::min() &&
      year <= std::numeric_limits<std::int16_t>::max())
    return {};
  return {"Contract Year Would Be " + EditText(year),
          "Contract Years Are Kept From -32768 To 32767", "Press Any Key and Correct the Entry"};
}

// Edits a copy of one roster record held in memory. Name and contract fields go straight into
// `record_`, while statistics are typed into `tables_` and copied to the record only when a whole
// screen has been confirmed and fits. The roster file is touched by the read in the constructor
// and the write at the end of Run.
class PlayerEditor {
 public:
  // Roster() already needs `s_` and `found_` here; both are set before the body runs.
  PlayerEditor(Session& s, PlayerFound found) : s_(s), found_(found) {
    record_ = ReadRecord<PlayerRecord>(Roster(), found_.place);
    for (int set = 0; set < kSetCount; ++set)
      for (int st = 1; st <= kStatCount; ++st)
        tables_[Slot(set)][Slot(st)] = Whole(Set(set).Get(st));
  }

  void Run() {
    for (;;) {
      const int choice = Menu();
      // Both results end the edit in the same way: the record is written, with whatever was
      // changed so far. There is no way out of this loop that discards the changes, short of an
      // exception.
      if (choice == 1 || choice == -1) break;
      if (choice == 2) EditNameAndContract();
      // Menu entry 3 is screen 0 and entry 6 is screen 3. A result outside 1 to 6, other than -1,
      // just shows the menu again.
      if (choice >= 3 && choice <= 6) EditStats(StatScreens()[Slot(choice - 3)]);
    }
    WriteRecord(Roster(), found_.place, record_);
  }

 private:
  // The roster file the search left open on the player's team.
  RecordFile& Roster() {
    // An open roster file is used only if it belongs to this player's team, since `place` is a
    // record number within that team's file. Otherwise the right roster is opened.
    if (s_.rosterFileTeam == found_.team && s_.rosterFile) return *s_.rosterFile;
    return s_.OpenRoster(found_.team);
  }

  StatSet& Set(int set) {
    return set == 0 ? record_.season : set == 1 ? record_.bench : record_.lastWeek;
  }

  int Menu() {
    Screen& screen = s_.ui.screen;
    ClearScreen(s_);
    DrawBox(screen, 10, 20, 12, 60);
    std::string title = "EDIT PLAYER";
    screen.PrintAt(11, 21, CenterText(title, 39));
    s_.ui.helpTopic = 0;
    WindowSpec& menu = s_.ui.styles.menu;
    menu.top = 12;
    menu.left = 25;
    // The order of these lines fixes the numbers that Run tests; a line inserted here shifts the
    // choices after it.
    std::vector<std::string> lines{"Return To Main Menu", "Player Name / Contract",
                                   "Passing Stats",       "Rushing / Receiving Stats",
                                   "Kicking Stats",       "Defensive Stats"};
    Windows(s_.ui, menu, lines);
    // The window reports its choice through the shared menu style, so it is copied out before the
    // window is closed.
    const int choice = menu.result;
    CloseWindow(s_.ui);
    return choice;
  }

  // Takes the name from the record being edited, so a corrected name heads the next screen drawn.
  // The heading is not redrawn while the name screen itself stays up.
  void ShowPlayerName() {
    std::string name = RTrim(record_.name);
    s_.ui.screen.PrintAt(6, 11, CenterText(name, 59));
  }

  void DrawNameAndContract() {
    Screen& screen = s_.ui.screen;
    ClearScreen(s_);
    DrawBox(screen, 4, 2, 24, 78);
    DrawBox(screen, 5, 10, 8, 70);
    ShowPlayerName();
    std::string team = s_.teamNames[Slot(found_.team)];
    screen.PrintAt(7, 11, CenterText(team, 59));
    screen.PrintAt(10, 10, "PLAYER'S NAME: ");
    screen.PrintAt(11, 10, "SALARY: ");
    screen.PrintAt(12, 10, "CONTRACT EXPIRES: ");
    screen.PrintAt(13, 10, "CONTRACT EXTENSION:(Y/N) ");
    screen.PrintAt(14, 10, "HOW PLAYER ACQUIRED: ");
  }

  void EditNameAndContract() {
    DrawNameAndContract();
    int field = 1;
    for (;;) {
      // Field 6 is the confirmation, not an entry. Answering YES there is the only return; any
      // other answer starts again at the name.
      if (field == 6) {
        s_.ui.helpTopic = topic::kConfirmation;
        if (Verify(s_.ui, 15, 27, "Is Data Correct?", "", 1) == 1) return;
        field = 1;
        continue;
      }
      const std::optional<int> direction = EditContractField(field);
      if (!direction) continue;  // refused: the same field again
      // From field 5 a direction of 1 leads to the confirmation; from field 1 a direction of -1
      // gives 0, which is brought back to 1.
      field += *direction;
      if (field < 1 || field > 6) field = 1;
    }
  }

  // Edits one of fields 1 to 5 and stores what was typed; the editor's direction, or none when
  // the value was refused and is not stored.
  std::optional<int> EditContractField(int field) {
    int direction = 0;
    switch (field) {
      case 1: {
        s_.ui.helpTopic = topic::kPlayerName;
        std::string text = RTrim(record_.name);
        record_.name = EditField(s_.ui, text, 10, 25, 20, direction);
        return direction;
      }
      case 2: {
        s_.ui.helpTopic = topic::kDollarAmount;
        std::string text = EditText(record_.salary);
        // Read as every money field is: a salary is never negative, "$1,5" is no amount.
        const std::string typed = EditField(s_.ui, text, 11, 18, 5, direction);
        const std::optional<double> salary = ReadMoney(typed);
        // An empty list means accepted, so past this test `salary` is known to hold a value and
        // may be dereferenced.
        if (!Accepted(salary ? std::vector<std::string>{}
                             : std::vector<std::string>{NotAnAmountLine(typed), kMoneyRule}))
          return std::nullopt;
        record_.salary = static_cast<float>(*salary);
        return direction;
      }
      case 3: {
        s_.ui.helpTopic = topic::kContractYear;
        std::string text = EditText(record_.contractExpires);
        const double year = Whole(ParseNumber(EditField(s_.ui, text, 12, 28, 4, direction)));
        if (!Accepted(ContractLimitAlert(year))) return std::nullopt;
        // The conversion is in range because the year was checked as a double just before.
        record_.contractExpires = static_cast<int>(year);
        return direction;
      }
      case 4: {
        s_.ui.helpTopic = topic::kGuaranteedContract;
        std::string text = record_.contractExtended == 1 ? "Yes" : "No";
        record_.contractExtended =
            UpperCase(EditField(s_.ui, text, 13, 35, 3, direction)) == "YES" ? 1 : 0;
        return direction;
      }
      default: {
        s_.ui.helpTopic = topic::kHowAcquired;
        std::string text = RTrim(record_.acquired);
        record_.acquired = EditField(s_.ui, text, 14, 30, 45, direction);
        return direction;
      }
    }
  }

  // True when there is no refusal; otherwise shows it.
  bool Accepted(const std::vector<std::string>& alert) {
    if (alert.empty()) return true;
    RefusalAlert(s_.ui, alert, 16, 18);
    return false;
  }

  void DrawStats(const StatScreen& stats) {
    Screen& screen = s_.ui.screen;
    s_.ui.helpTopic = topic::kCorrectingStatistics;
    ClearScreen(s_);
    DrawBox(screen, 18, 2, 24, 78);
    screen.PrintAt(19, 10, "SEASON =   the player's season total statistics");
    screen.PrintAt(20, 10, "BENCH  =   any stats accrued while this player was a reserve or");
    screen.PrintAt(21, 10, "           before he was owned by this team.");
    screen.PrintAt(22, 10, "LAST WEEK =the stats from the previous game (only if this player");
    screen.PrintAt(23, 10, "           occupied an active position)");
    DrawBox(screen, 4, 2, stats.boxBottom, 78);
    ShowPlayerName();
    screen.PrintAt(7, 10, "                      SEASON   BENCH  LAST WEEK");
    for (std::size_t r = 0; r < stats.rows.size(); ++r)
      screen.PrintAt(8 + static_cast<int>(r), 10, stats.rows[r].label);
  }

  // Values are numbered row by row, SEASON, BENCH, LAST WEEK in each row, from 0.
  void EditStats(const StatScreen& stats) {
    DrawStats(stats);
    const int count = static_cast<int>(stats.rows.size()) * kSetCount;
    // `first` is where the next pass begins: 0 after a "Correct?" answered NO, or the refused
    // value, from which the entry runs on to the end of the screen and asks again.
    for (int first = 0;;) {
      for (int value = first; value < count; ++value) EditStatValue(stats, value);
      s_.ui.helpTopic = topic::kConfirmation;
      first = 0;
      if (Verify(s_.ui, 15, 47, "Correct?", "", 1) == 2) continue;
      if (const std::optional<int> refused = RefusedValue(stats)) {
        first = *refused;
        continue;
      }
      break;
    }
    // Reached only when every value of this screen fits its field. Just the statistics shown here
    // are copied, in all three sets.
    for (const StatRow& row : stats.rows)
      for (int set = 0; set < kSetCount; ++set)
        Set(set).Set(row.statistic, tables_[Slot(set)][Slot(row.statistic)]);
  }

  void EditStatValue(const StatScreen& stats, int value) {
    // With three sets to a row, value 7 is row 2, set 1: on the passing screen, the BENCH figure
    // of PASSING YARDAGE.
    const int row = value / kSetCount;
    const std::size_t set = Slot(value % kSetCount);
    double& entry = tables_[set][Slot(stats.rows[Slot(row)].statistic)];
    s_.ui.helpTopic = kSetHelp[set];
    std::string text = EditText(entry);
    int direction = 0;
    // The direction is not used here, so entry moves forward value by value. The limits are not
    // checked yet either: the table's double keeps the figure until RefusedValue looks at it.
    entry = Whole(ParseNumber(EditField(s_.ui, text, 8 + row, kSetColumns[set], 4, direction)));
  }

  // The first value of the screen that its statistic field cannot hold, after showing why.
  std::optional<int> RefusedValue(const StatScreen& stats) {
    // Walks the values in the same numbering as EditStats, so the number returned can serve
    // directly as its new starting point. It stops at the first refusal, and one message is shown
    // at a time.
    const int count = static_cast<int>(stats.rows.size()) * kSetCount;
    for (int value = 0; value < count; ++value) {
      const std::size_t set = Slot(value % kSetCount);
      const int statistic = stats.rows[Slot(value / kSetCount)].statistic;
      if (!Accepted(StatLimitAlert(kSetKinds[set], statistic, tables_[set][Slot(statistic)])))
        return value;
    }
    return std::nullopt;
  }

  Session& s_;
  PlayerFound found_;
  PlayerRecord record_;
  std::array<std::array<double, kStatCount + 1>, kSetCount> tables_{};  // entries 1..14
};

}  // namespace

void PlayerEdit(Session& s, const std::string& prompt) {
  s.Enter("Player Edit");
  const PlayerFound found = PlayerSearch(s, prompt);
  // Place 0 means that no player was chosen, so no editor is made and no record is read or
  // written.
  if (found.place == 0) return;
  PlayerEditor(s, found).Run();
}

}  // namespace gv

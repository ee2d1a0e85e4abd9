// SPDX-License-Identifier: MIT
#include "stats/stat_input.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/errors.h"
#include "session/session.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kStatInputMenuContext = 5;

struct Label {
  int row;
  int column;
  std::string_view text;
};

struct Field {
  int entry;
  int row;
  int column;
  int width;
};

struct StatScreen {
  std::vector<Label> labels;
  std::vector<Field> fields;
  bool defensive = false;  // Up from the first field ends this screen's fields
};

// A single line joining the double frame: 199, 39 times 196, 182.
std::string Separator() {
  return static_cast<char>(199) + std::string(39, static_cast<char>(glyph::kSglH)) +
         static_cast<char>(182);
}

const std::vector<StatScreen>& Screens() {
  static const std::string separator = Separator();
  static const std::vector<StatScreen> screens{
      {{{10, 26, "ATTEMPTS     :"},
        {11, 26, "COMPLETIONS  :"},
        {12, 26, "YARDS GAINED :"},
        {13, 26, "TOUCHDOWNS   :"},
        {14, 26, "INTERCEPTIONS:"}},
       {{1, 10, 40, 4}, {2, 11, 40, 4}, {3, 12, 40, 4}, {4, 13, 40, 4}, {5, 14, 40, 4}}},
      {{{10, 26, "RUSHING ATTEMPTS:"},
        {11, 26, "RUSHING YARDS   :"},
        {12, 20, separator},
        {13, 26, "PASS RECEPTIONS :"},
        {14, 26, "RECEIVING YARDS :"},
        {15, 20, separator},
        {16, 26, "TOUCHDOWNS*     :"},
        {17, 26, " (* rushing & receiving)"}},
       {{6, 10, 43, 4}, {7, 11, 43, 4}, {8, 13, 43, 4}, {9, 14, 43, 4}, {10, 16, 43, 4}}},
      {{{10, 26, "FIELD GOALS"}, {11, 26, "EXTRA POINTS"}}, {{11, 10, 40, 4}, {12, 11, 40, 4}}},
      {{{10, 26, "SACKS         :"}, {11, 26, "INTERCEPTIONS :"}, {12, 26, "TOUCHDOWNS    :"}},
       {{13, 10, 41, 4}, {14, 11, 41, 4}, {15, 12, 41, 4}},
       true},
  };
  return screens;
}

// Entry k of a name table; none for a number outside it (a damaged record).
template <std::size_t N>
std::string TableEntry(const std::array<std::string, N>& table, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < N ? table[static_cast<std::size_t>(k)] : "";
}

std::size_t Slot(int k) { return static_cast<std::size_t>(k); }

// The edit text of a value: its number text without the leading blank.
std::string EditText(double value) { return LTrim(NumberText(static_cast<float>(value))); }

RecordFile& OpenRosterFile(Session& s) {
  if (!s.rosterFile || !s.rosterFile->IsOpen())
    throw FatalError(err::kBadFileMode, "no roster file open");
  return *s.rosterFile;
}

// One run of the entry screen over the caller's values.
class StatEntry {
 public:
  StatEntry(Session& s, const std::string& name, int realTeam, StatEntries& values, int helpTopic,
            int position, const EntryCheck& check)
      : s_(s),
        name_(name),
        realTeam_(realTeam),
        values_(values),
        helpTopic_(helpTopic),
        position_(position),
        check_(check) {
    for (int k = 1; k <= kEntryExtra; ++k) shownTexts_[Slot(k)] = EditText(values_[Slot(k)]);
    texts_ = shownTexts_;
  }

  void Run() {
    ClearScreen(s_);
    DrawFrame();
    s_.ui.menuContext = kStatInputMenuContext;
    for (int choice = Menu(); choice >= 2 && choice <= 5; choice = Menu()) {
      EditScreen(Screens()[static_cast<std::size_t>(choice - 2)]);
      CloseWindow(s_.ui);
      ClearScreen(s_);
      DrawFrame();
    }
    s_.ui.menuContext = 0;
    for (int k = 1; k <= kEntryDefensiveTouchdowns; ++k) values_[Slot(k)] = EntryValue(k);
    values_[kEntryTouchdowns] = TouchdownsCounted(defensiveCounted_);
    values_[kEntryExtra] = 0;
  }

 private:
  void DrawFrame() { StatHeader(s_, name_, realTeam_, position_); }

  int Menu() {
    WindowSpec& menu = s_.ui.styles.menu;
    const std::int16_t edge = menu.edge;
    menu.edge = 0;
    menu.top = 10;
    menu.left = 25;
    std::vector<std::string> lines{"FINISHED WITH THIS PLAYER", "Passing Stats",
                                   "Rushing / Receiving Stats", "Kicking Stats", "Defensive Stats"};
    Windows(s_.ui, menu, lines);
    const int choice = menu.result;
    menu.edge = edge;
    CloseWindow(s_.ui);
    s_.ui.helpTopic = helpTopic_;
    return choice;
  }

  // The frame and the labels; drawn again after a NO or a refusal, the fields too, as every one
  // of them already holds what was typed.
  void DrawScreen(const StatScreen& screen, bool withFields) {
    DrawFrame();
    for (const Label& label : screen.labels)
      s_.ui.screen.PrintAt(label.row, label.column, label.text);
    if (!withFields) return;
    for (const Field& field : screen.fields)
      ShowField(s_.ui.screen, texts_[Slot(field.entry)], field.row, field.column, field.width);
  }

  // Edits the screen's fields until the commissioner confirms them and every value fits.
  void EditScreen(const StatScreen& screen) {
    int first = 1;
    for (bool again = false;; again = true) {
      DrawScreen(screen, again);
      s_.ui.helpTopic = helpTopic_;
      WalkFields(screen, first);
      s_.ui.helpTopic = topic::kConfirmation;
      answer_ = Verify(s_.ui, 16, 47, "Is Data Correct?", "", answer_);
      first = 1;
      if (answer_ == 2) continue;
      if (const auto refused = RefusedField(screen)) {
        first = *refused;
        continue;
      }
      if (screen.defensive) defensiveCounted_ = EntryValue(kEntryDefensiveTouchdowns);
      return;
    }
  }

  // Moves through the fields by the editor's direction (+1, -1, -27) until one past the last.
  // Before the first field is the last one, except on the defensive screen, where it ends them.
  void WalkFields(const StatScreen& screen, int first) {
    const int count = static_cast<int>(screen.fields.size());
    for (int f = first; f <= count;) {
      const Field& field = screen.fields[static_cast<std::size_t>(f - 1)];
      int direction = 1;
      EditField(s_.ui, texts_[Slot(field.entry)], field.row, field.column, field.width, direction);
      f += direction;
      if (f <= 0) f = screen.defensive ? count + 1 : count;
    }
  }

  // The number entry k now gives: the value passed in while its text is as first shown (so an
  // untouched value comes back exactly), else the text read as a number.
  double EntryValue(int k) const {
    const std::size_t i = Slot(k);
    return RTrim(texts_[i]) == shownTexts_[i] ? values_[i] : ParseNumber(texts_[i]);
  }

  double TouchdownsCounted(double defensive) const {
    return EntryValue(kEntryTouchdowns) + defensive;
  }

  // The statistic that the entry of a field feeds and the value it would take if the screen
  // were confirmed now: the defensive touchdowns feed statistic 10.
  std::pair<int, double> StatisticOf(int entry) const {
    if (entry == kEntryDefensiveTouchdowns)
      return {kEntryTouchdowns, TouchdownsCounted(EntryValue(kEntryDefensiveTouchdowns))};
    if (entry == kEntryTouchdowns) return {entry, TouchdownsCounted(defensiveCounted_)};
    return {entry, EntryValue(entry)};
  }

  // The first field whose value the caller could not store, after showing why; none when all fit.
  std::optional<int> RefusedField(const StatScreen& screen) {
    if (!check_) return std::nullopt;
    for (std::size_t f = 0; f < screen.fields.size(); ++f) {
      const auto [statistic, value] = StatisticOf(screen.fields[f].entry);
      const std::vector<std::string> alert = check_(statistic, value);
      if (alert.empty()) continue;
      RefusalAlert(s_.ui, alert, 10, 19);
      return static_cast<int>(f) + 1;
    }
    return std::nullopt;
  }

  Session& s_;
  const std::string& name_;
  int realTeam_;
  StatEntries& values_;
  int helpTopic_;
  int position_;
  const EntryCheck& check_;
  std::array<std::string, 17> shownTexts_;
  std::array<std::string, 17> texts_;
  int answer_ = 1;               // the last "Is Data Correct?" answer, YES at first
  double defensiveCounted_ = 0;  // defensive touchdowns counted in statistic 10
};

}  // namespace

void StatHeader(Session& s, const std::string& name, int realTeam, int position) {
  Screen& screen = s.ui.screen;
  screen.SetColor(color::kWhite, color::kBlue);
  DrawBox(screen, 6, 20, 21, 60);
  std::string realTeamName = UpperCaseName(TableEntry(s.realTeamNames, realTeam));
  screen.PrintAt(7, 21, CenterText(realTeamName, 39));
  std::string player = name;
  screen.PrintAt(8, 21, CenterText(player, 39));
  screen.PrintAt(9, 20, Separator());
  for (int row = 10; row <= 17; ++row) screen.PrintAt(row, 21, std::string(38, ' '));
  screen.PrintAt(18, 20, Separator());
  std::string positionName = TableEntry(s.positionNames, position);
  screen.PrintAt(19, 21, CenterText(positionName, 39));
  std::string team = UpperCaseName(TableEntry(s.teamNames, s.selectedTeam));
  screen.PrintAt(20, 21, CenterText(team, 39));
}

void StatInput(Session& s, const std::string& name, int realTeam, StatEntries& values,
               int helpTopic, const PlayerRecord& loaded, const EntryCheck& check) {
  s.Enter("Stat Input");
  StatEntry(s, name, realTeam, values, helpTopic, loaded.position, check).Run();
}

void ApplyWeeklyStats(Session& s, const std::string& name, int realTeam, int place) {
  ApplyWeeklyStats(s, ReadRecord<PlayerRecord>(OpenRosterFile(s), place), name, realTeam, place);
}

void ApplyWeeklyStats(Session& s, const PlayerRecord& record, const std::string& name, int realTeam,
                      int place) {
  RecordFile& roster = OpenRosterFile(s);
  const EntryCheck check = [&record](int st, double week) {
    return WeeklyStatsRefusal(record, st, week);
  };
  StatEntries entries{};
  StatInput(s, name, realTeam, entries, topic::kWeeklyEntry, record, check);
  WriteRecord(roster, place, WithWeeklyStats(record, entries));
}

void ApplySeasonTotals(Session& s, const std::string& name, int realTeam, int place) {
  ApplySeasonTotals(s, ReadRecord<PlayerRecord>(OpenRosterFile(s), place), name, realTeam, place);
}

void ApplySeasonTotals(Session& s, const PlayerRecord& record, const std::string& name,
                       int realTeam, int place) {
  RecordFile& roster = OpenRosterFile(s);
  StatEntries entries = SeasonTotalsEntries(record);
  const StatEntries old = entries;
  const EntryCheck check = [&record, &old](int st, double total) {
    return SeasonTotalsRefusal(record, old, st, total);
  };
  StatInput(s, name, realTeam, entries, topic::kSeasonToDateEntry, record, check);
  WriteRecord(roster, place, WithSeasonTotals(record, entries, old));
}

}  // namespace gv

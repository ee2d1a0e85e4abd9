// SPDX-License-Identifier: MIT
#include "roster/print_roster.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/printer.h"
#include "roster/lineup.h"
#include "roster/roster_places.h"
#include "session/dialogs.h"
#include "session/printout.h"
#include "session/session.h"
#include "stats/passer_rating.h"
#include "store/roster_file.h"
#include "ui/frame.h"
#include "ui/help_topics.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

using Lines = std::vector<std::string>;

// A page break is the form-feed character on a line of its own, in the file and on the printer.
const std::string kPageBreak = "\f";
constexpr int kLinesPerPage = 55;
constexpr int kSectionCount = 5;

enum Report { kContractStatus = 1, kActiveStats = 2 };
// The destination dialog's answers; Esc (-1) prints nothing.
enum Destination { kDiskFile = 1, kPrinter = 2 };

std::string CenteredLine(std::string text) { return RTrim(CenterText(text, 80)); }

// The stored 20-character name field: the decoded name lost its trailing blanks.
std::string NameField(const PlayerRecord& p) { return PadRight(p.name, kNameWidth); }

void Opening(Lines& out, const Session& s, const std::string& title) {
  out.push_back(" ");
  out.push_back(CenteredLine(s.teamNames[static_cast<std::size_t>(s.selectedTeam)]));
  out.push_back(CenteredLine(title));
  out.push_back(CenteredLine(s.longDate));
  out.push_back(" ");
}

void Closing(Lines& out) {
  out.push_back(" ");
  out.push_back("       * indicates a player signed as a free agent");
  out.push_back("       ! indicates a player playing out his option");
  out.push_back(kPageBreak);
}

// Records 1 to 32 of the selected team's roster file, by record number (entry 0 unused).
std::vector<PlayerRecord> ReadRoster(Session& s) {
  std::vector<PlayerRecord> roster(kReleasedPlayersRecord + 1);
  for (int k = 1; k <= kReleasedPlayersRecord; ++k)
    roster[static_cast<std::size_t>(k)] = ReadPlace(s, k);
  return roster;
}

// The salary to cents in number text (" 12.5" becomes " 12.50", " 7" becomes " 7.00").
std::string SalaryText(float salary) {
  std::string text = NumberText(static_cast<float>(RoundTo(salary, -2)));
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  if (text.size() < point + 3) text.resize(point + 3, '0');
  return text;
}

Lines ContractStatus(const Session& s, const std::vector<PlayerRecord>& roster) {
  Lines out;
  Opening(out, s, "Contract Status");
  out.push_back(Blanks(12) + "PLAYER" + Blanks(10) + "POS    SALARY   CONTRACT EXPIRES");
  for (int place = 1; place <= kRosterPlaces; ++place) {
    const PlayerRecord& p = roster[static_cast<std::size_t>(place)];
    if (IsOpenPlace(p)) continue;
    out.push_back(Blanks(8) + NameField(p) + PadLeft(PositionLabelOf(s, p.position), 4) +
                  Blanks(2) + SalaryText(p.salary) + Blanks(3) + PrintNumber(p.contractExpires));
  }
  Closing(out);
  return out;
}

StatSet ActiveSet(const PlayerRecord& p) {
  StatSet active;
  for (int stat = 1; stat <= kStatCount; ++stat) active.Set(stat, ActiveStat(p, stat));
  return active;
}

int Points(const StatSet& a) {
  return 6 * a.touchdowns + 3 * a.fieldGoals + 6 * a.passTouchdowns + a.extraPoints;
}

constexpr std::array<std::string_view, kSectionCount + 1> kSectionHeadings{
    "",
    "   PASSING                ATT.  COMP.    PCT.   YARDS   TD   INT.    RATING",
    "   RUSHING                ATT.   YDS.     AVG.",
    "   RECEIVING               NO.   YDS.     AVG.",
    "   POINTS SCORED           PTS.",
    "   DEFENSE               SACKS      INT. "};

// Whether a record is listed in a section. A defender is listed for any sacks or interceptions,
// a lone half sack included (rounding the sum to a whole number would leave him out while his
// half sack still counts in the TOTAL).
bool Listed(int section, const StatSet& a) {
  switch (section) {
    case 1: return a.passAttempts != 0;
    case 2: return a.rushAttempts != 0;
    case 3: return a.receptions != 0;
    case 4: return Points(a) != 0;
    default: return a.sacks + static_cast<float>(a.defInterceptions) != 0.0f;
  }
}

std::string PassingFigures(const StatSet& a, const Session& s) {
  const float rating =
      PasserRating(a.passAttempts, a.passCompletions, NearestWhole(a.passYards), a.passTouchdowns,
                   a.passInterceptions, s.files, s.ratingTablePath);
  return FormatUsing("####", a.passAttempts) + Blanks(2) + FormatUsing("####", a.passCompletions) +
         Blanks(5) + FormatUsing("##.#", PercentOf(a.passCompletions, a.passAttempts)) + Blanks(2) +
         FormatUsing("#####", a.passYards) + Blanks(4) + FormatUsing("##", a.passTouchdowns) +
         Blanks(3) + FormatUsing("##", a.passInterceptions) + Blanks(6) +
         FormatUsing("###.#", rating);
}

std::string CountYardsAverage(int count, int yards) {
  return FormatUsing("####", count) + Blanks(2) + FormatUsing("####", yards) + Blanks(5) +
         FormatUsing("##.#", PerAttempt(yards, count));
}

// The figures after the name and label; the TOTAL line shows its sacks as a whole number.
std::string Figures(int section, const StatSet& a, bool total, const Session& s) {
  switch (section) {
    case 1: return PassingFigures(a, s);
    case 2: return CountYardsAverage(a.rushAttempts, a.rushYards);
    case 3: return CountYardsAverage(a.receptions, a.receivingYards);
    case 4: return FormatUsing("####", Points(a));
    default:
      return FormatUsing(total ? "####" : "##.#", a.sacks) + Blanks(6) +
             FormatUsing("####", a.defInterceptions) + Blanks(5);
  }
}

// Lists the five sections. Every player line counts one line of the page, and the end of a
// section's records two more; past 55 a new page begins (and counts its blank line).
// The TOTAL lines come from the team totals: for the points that is the sum of the listed
// players' points, as a player left out has none.
Lines ActiveStats(const Session& s, const std::vector<PlayerRecord>& roster) {
  std::vector<StatSet> active(roster.size());
  StatSet totals;
  for (int k = 1; k <= kReleasedPlayersRecord; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (IsOpenPlace(roster[i])) continue;
    active[i] = ActiveSet(roster[i]);
    for (int stat = 1; stat <= kStatCount; ++stat) totals.Add(stat, active[i].Get(stat));
  }

  Lines out;
  Opening(out, s, "ACTIVE STATS");
  int pageLines = 0;
  for (int section = 1; section <= kSectionCount; ++section) {
    out.emplace_back(kSectionHeadings[static_cast<std::size_t>(section)]);
    for (int k = 1; k <= kReleasedPlayersRecord; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (!IsOpenPlace(roster[i]) && Listed(section, active[i])) {
        out.push_back(Blanks(3) + NameField(roster[i]) +
                      PadRight(PositionLabelOf(s, roster[i].position), 3) +
                      Figures(section, active[i], false, s));
        ++pageLines;
      }
      if (k == kReleasedPlayersRecord) pageLines += 2;
      if (pageLines > kLinesPerPage) {
        out.push_back(kPageBreak);
        out.push_back(" ");
        pageLines = 1;
      }
    }
    out.push_back(Blanks(3) + PadRight("TOTAL", 20) + Blanks(3) +
                  Figures(section, totals, true, s));
    out.push_back(" ");
  }
  Closing(out);
  return out;
}

int ChooseReport(Session& s) {
  ClearScreen(s);
  Screen& screen = s.ui.screen;
  DrawBox(screen, 10, 20, 13, 60);
  std::string team = s.teamNames[static_cast<std::size_t>(s.selectedTeam)];
  std::string title = "Roster Printout";
  screen.PrintAt(11, 21, CenterText(team, 39));
  screen.PrintAt(12, 21, CenterText(title, 39));
  s.ui.helpTopic = topic::kRosterPrintout;
  std::vector<std::string> lines{"Print Contract Status", "Print Active Stats"};
  WindowSpec& menu = s.ui.styles.menu;
  menu.edge = 4;
  menu.top = 13;
  menu.left = 26;
  Windows(s.ui, menu, lines);
  const int choice = menu.result;
  CloseWindow(s.ui);
  return choice;
}

void PrintLines(Session& s, const Lines& lines, const std::string& fileName) {
  PrinterCheck(s);
  if (!s.printer) return;
  for (const std::string& line : lines) s.printer->Line(line);
  EndPrintout(s, fileName, lines);
}

}  // namespace

std::string RosterPrintFileName(int team) { return "Team" + Trim(NumberText(team)) + ".prn"; }

void PrintRoster(Session& s) {
  s.Enter("Print Roster");
  const int report = ChooseReport(s);
  if (report != kContractStatus && report != kActiveStats) return;
  const std::string fileName = RosterPrintFileName(s.selectedTeam);
  const int destination = ChoosePrintDestination(s, fileName);
  if (destination != kDiskFile && destination != kPrinter) return;
  const std::vector<PlayerRecord> roster = ReadRoster(s);
  const Lines lines =
      report == kContractStatus ? ContractStatus(s, roster) : ActiveStats(s, roster);
  if (destination == kDiskFile)
    s.files.WriteTextFileAtomic(fileName, lines);
  else
    PrintLines(s, lines, fileName);
  ClearScreen(s);
}

}  // namespace gv

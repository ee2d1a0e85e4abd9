// SPDX-License-Identifier: MIT
#include "stats/stat_update.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "stats/stat_input.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/help_key.h"
#include "ui/help_topics.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

constexpr int kPositionKicker = 7;
constexpr int kLastOffensivePosition = 7;
constexpr int kLastDefensivePosition = 13;
constexpr int kLeagueUsesKickers = -1;

// Which roster places of which team hold players of which real team. Places past the roster
// size are never entered, so they are never shown.
class Membership {
 public:
  void Add(int realTeam, int team, int place) {
    if (realTeam >= 0 && realTeam <= kMaxRealTeams)
      places_[Slot(realTeam)][Slot(team)].set(Slot(place));
  }
  bool Has(int realTeam, int team, int place) const {
    return places_[Slot(realTeam)][Slot(team)].test(Slot(place));
  }

 private:
  static std::size_t Slot(int k) { return static_cast<std::size_t>(k); }

  std::array<std::array<std::bitset<kRosterPlaces + 1>, kMaxTeams + 1>, kMaxRealTeams + 1>
      places_{};
};

TeamRecord ReadLeagueRecord(Session& s) {
  return ReadRecord<TeamRecord>(s.Mgmt(), kLeagueInfoRecord);
}

void WriteResumeMarker(Session& s, const std::string& marker) {
  TeamRecord league = ReadLeagueRecord(s);
  league.amountDue = marker;
  WriteRecord(s.Mgmt(), kLeagueInfoRecord, league);
}

// The league date an update was stopped on goes with its held marker, so that a resumed update
// and a run that counts the week can say since when the week is unfinished. (An update stopped
// by a crash has a held marker without it: it is still asked for.)
void WriteHeldDate(Session& s) {
  TeamRecord counters = ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord);
  if (RTrim(counters.teamName) == s.currentDate) return;
  counters.teamName = s.currentDate;
  WriteRecord(s.Mgmt(), kLeagueCountersRecord, counters);
}

// "MM-DD-YYYY", as WriteHeldDate leaves it; anything else (a league written by another program)
// is no date.
bool LooksLikeDate(const std::string& text) {
  if (text.size() != 10) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 2 || i == 5;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::string HeldSince(const HeldUpdate& held) {
  return held.date.empty() ? "" : " Since " + held.date;
}

std::string Nickname(const Session& s, int realTeam) {
  return s.realTeamNicknames[static_cast<std::size_t>(realTeam)];
}

// An update held on another league date goes on only when the commissioner says so, told where
// it stopped: the teams after it still hold the LAST WEEK figures of an earlier week.
bool ResumeHeldUpdate(Session& s, const HeldUpdate& held) {
  if (!held.date.empty() && held.date == s.currentDate) return true;
  ClearScreen(s);
  s.ui.helpTopic = topic::kHeldUpdate;
  return Verify(s.ui, 10, 20, "League Update Held" + HeldSince(held),
                "Resume With " + Nickname(s, held.realTeam) + "?", 1) == 1;
}

void DraftHeldAlert(Session& s) {
  PlayTune(s.ui.screen, 1);
  std::vector<std::string> lines{"Player Draft In Progress", "Please Close Out Player Draft",
                                 "Before Beginning Statistical Update"};
  for (std::string& line : lines) line = CenterText(line, 40);
  WindowSpec& alert = s.ui.styles.alert;
  alert.top = 10;
  alert.left = 20;
  Windows(s.ui, alert, lines);
  if (WaitKey(s.ui.screen) == key::kF1) {
    s.ui.helpTopic = topic::kDraftInProgress;
    HelpKey(s.ui);
  }
}

// Reads team t's roster places in use into the membership table; true when every starting
// position the league checks is filled.
bool CheckTeamRoster(Session& s, int team, Membership& membership) {
  RecordFile& roster = s.OpenRoster(team);
  const int checked = s.config.defenseUsed != 0 ? kLastDefensivePosition : kLastOffensivePosition;
  std::bitset<kPositionReserve + 1> filled;
  if (s.leaderFlags[kKickerSwitch] != kLeagueUsesKickers) filled.set(kPositionKicker);
  for (int place = 1; place <= s.RosterSize(); ++place) {
    const PlayerRecord record = ReadRecord<PlayerRecord>(roster, place);
    membership.Add(record.realTeam, team, place);
    if (record.position >= 0 && record.position <= kPositionReserve)
      filled.set(static_cast<std::size_t>(record.position));
  }
  for (int position = 1; position <= checked; ++position)
    if (!filled.test(static_cast<std::size_t>(position))) return false;
  return true;
}

// A team's line of the roster check: the name, cut where the line would run past the box's 39
// columns, then the state of its lineup in full.
std::string WithinBox(const std::string& name, const std::string& state) {
  constexpr std::size_t kBoxWidth = 39;
  return RTrim(name.substr(0, kBoxWidth - state.size())) + state;
}

// Lists every team with the state of its lineup; false when a lineup is incomplete.
bool CheckRosters(Session& s, Membership& membership) {
  Screen& screen = s.ui.screen;
  ClearScreen(s);
  DrawBox(screen, 6, 20, 23, 60);
  std::string title = "Checking Rosters";
  screen.PrintAt(7, 21, CenterText(title, 39));
  bool complete = true;
  for (int team = 1; team <= s.teamCount; ++team) {
    screen.SetColor(color::kWhite, color::kBlue);
    const std::string& name = s.teamNames[static_cast<std::size_t>(team)];
    std::string line;
    if (CheckTeamRoster(s, team, membership)) {
      line = WithinBox(LowerCaseName(name), " - roster ok");
    } else {
      PlayTune(screen, 1);
      line = WithinBox(UpperCaseName(name), " ROSTER INCOMPLETE");
      complete = false;
    }
    screen.PrintAt(team + 7, 21, line);
  }
  return complete;
}

// Brings up every rostered player of real team r, fantasy team by fantasy team.
void EnterRealTeam(Session& s, int realTeam, const Membership& membership) {
  for (int team = 1; team <= s.teamCount; ++team) {
    RecordFile& roster = s.OpenRoster(team);
    for (int place = 1; place <= kRosterPlaces; ++place) {
      if (!membership.Has(realTeam, team, place)) continue;
      const PlayerRecord record = ReadRecord<PlayerRecord>(roster, place);
      s.selectedTeam = team;
      const std::string name = RTrim(record.name);
      if (s.config.statEntryMode == kEnterSeasonTotals)
        ApplySeasonTotals(s, record, name, realTeam, place);
      else if (s.config.statEntryMode == kEnterWeeklyStats)
        ApplyWeeklyStats(s, record, name, realTeam, place);
    }
  }
}

// A real team of talent.dat in use: an open place has the bar of light shades for a name.
bool IsRealTeamInUse(const Session& s, int realTeam) {
  const std::string& name = s.realTeamNames[static_cast<std::size_t>(realTeam)];
  return !name.empty() && static_cast<std::uint8_t>(name.front()) != glyph::kLightShade;
}

// The first real team in use from `realTeam` on; past the last one when none is left. An open
// place among the real teams is passed over, so the teams after it still come up.
int RealTeamFrom(const Session& s, int realTeam) {
  while (realTeam <= s.realTeamLimit && !IsRealTeamInUse(s, realTeam)) ++realTeam;
  return realTeam;
}

// Asks whether to go on with the next real team.
bool BeginNextRealTeam(Session& s, int realTeam, int next) {
  s.ui.helpTopic = topic::kNextRealTeam;
  return Verify(s.ui, 16, 10, Nickname(s, realTeam) + " Finished",
                "Begin " + Nickname(s, next) + "?", 1) == 1;
}

}  // namespace

std::string UpdateHeldMarker(int realTeam) {
  std::string number = LTrim(NumberText(realTeam));
  if (number.size() < 2) number.insert(0, "0");
  return "03 " + number + " 00";
}

int UpdateStartTeam(const TeamRecord& leagueRecord) {
  const std::string& marker = leagueRecord.amountDue;
  if (marker.substr(0, 2) != "03" || marker.size() < 4) return 1;
  const int team = NearestWhole(ParseNumber(marker.substr(3, 2)));
  return team >= 1 ? team : 1;
}

std::optional<HeldUpdate> HeldWeeklyUpdate(Session& s) {
  const TeamRecord league = ReadLeagueRecord(s);
  // A held draft uses the same marker: then no update is held.
  if (league.standingPlace == 1.0f || league.amountDue.substr(0, 2) != "03") return std::nullopt;
  const int realTeam = RealTeamFrom(s, UpdateStartTeam(league));
  if (realTeam > s.realTeamLimit) return std::nullopt;
  std::string date = RTrim(ReadRecord<TeamRecord>(s.Mgmt(), kLeagueCountersRecord).teamName);
  if (!LooksLikeDate(date)) date.clear();
  return HeldUpdate{realTeam, date};
}

bool CountWeekDespiteHeldUpdate(Session& s, const std::string& goOn) {
  const std::optional<HeldUpdate> held = HeldWeeklyUpdate(s);
  if (!held) return true;
  ClearScreen(s);
  s.ui.helpTopic = topic::kWeekNotFinished;
  return Verify(s.ui, 10, 15,
                "League Update Held At " + Nickname(s, held->realTeam) + HeldSince(*held), goOn,
                2) == 1;
}

void StatUpdate(Session& s, int start) {
  s.Enter("Stat Update");
  if (ReadLeagueRecord(s).standingPlace == 1.0f) {
    DraftHeldAlert(s);
    return;
  }
  if (const std::optional<HeldUpdate> held = HeldWeeklyUpdate(s);
      held && start > 1 && !ResumeHeldUpdate(s, *held))
    return;
  Membership membership;
  if (!CheckRosters(s, membership)) {
    s.ui.helpTopic = topic::kRostersIncomplete;
    if (Verify(s.ui, 10, 37, "Some Rosters Incomplete", "Continue", 1) == 2) {
      s.CloseRoster();
      return;
    }
  }
  // A held update keeps its marker until its next real team is done.
  if (UpdateStartTeam(ReadLeagueRecord(s)) == 1) WriteResumeMarker(s, kNothingHeld);
  for (int realTeam = RealTeamFrom(s, std::max(start, 1)); realTeam <= s.realTeamLimit;) {
    // Each real team's entries are one unit with the marker of the real team after it, so that an
    // update stopped on the way resumes after the last real team done, never entering a week's
    // figures twice.
    const int next = RealTeamFrom(s, realTeam + 1);
    RollbackJournal unit(
        s.files, "statistics entry",
        "Update Stats: " + s.realTeamNicknames[static_cast<std::size_t>(realTeam)] + ", " +
            s.currentDate);
    EnterRealTeam(s, realTeam, membership);
    WriteResumeMarker(s, next <= s.realTeamLimit ? UpdateHeldMarker(next) : kNothingHeld);
    unit.Commit();
    if (next <= s.realTeamLimit && !BeginNextRealTeam(s, realTeam, next)) {
      WriteHeldDate(s);
      return;
    }
    realTeam = next;
  }
  s.selectedTeam = 0;
}

}  // namespace gv

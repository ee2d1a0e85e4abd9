// SPDX-License-Identifier: MIT
#include "stats/stat_update.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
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
    std::string line;
    if (CheckTeamRoster(s, team, membership)) {
      line = LowerCase(s.teamNames[static_cast<std::size_t>(team)]) + " - roster ok";
    } else {
      PlayTune(screen, 1);
      line = UpperCase(s.teamNames[static_cast<std::size_t>(team)]) + " ROSTER INCOMPLETE";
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
  const auto nickname = [&](int r) { return s.realTeamNicknames[static_cast<std::size_t>(r)]; };
  s.ui.helpTopic = topic::kNextRealTeam;
  return Verify(s.ui, 16, 10, nickname(realTeam) + " Finished", "Begin " + nickname(next) + "?",
                1) == 1;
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

void StatUpdate(Session& s, int start) {
  s.Enter("Stat Update");
  if (ReadLeagueRecord(s).standingPlace == 1.0f) {
    DraftHeldAlert(s);
    return;
  }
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
    if (next <= s.realTeamLimit && !BeginNextRealTeam(s, realTeam, next)) return;
    realTeam = next;
  }
  s.selectedTeam = 0;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The shared program state: everything start-up loads and every operation reads or changes.
// Operations are free functions that take the Session by reference; nothing here is global.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/terminal.h"
#include "store/league_config.h"
#include "store/real_team_record.h"
#include "store/record_file.h"
#include "store/team_record.h"
#include "ui/ui.h"

namespace gv {

class Printer;

inline constexpr int kMaxRosterPlaces = 30;

// The roster tables shared by the screens that show a lineup; all indexed from 1.
struct RosterTables {
  std::array<std::string, kMaxRosterPlaces + 1> rosterLines;  // one display line per place
  std::array<std::string, 15> starterNames;                   // by position code 0..14
  std::array<int, kMaxRosterPlaces + 1> positionByPlace{};    // position code of each place
  std::array<int, kMaxRosterPlaces + 1> markByPlace{};        // 1 = marked by TagPlayer
};

struct Session {
  Session(Terminal& terminal, Clock& clock, Settings settings = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Ui ui;
  Clock& clock;
  Settings settings;
  // Every file the program reaches goes through it: names, drives, current directories.
  FileSystem files;

  // The league date of this run.
  std::string currentDate;  // "MM-DD-YYYY"
  std::string longDate;     // "Sunday, September 01,1991"
  int currentYear = 0;

  // Where the program started and where the league lives (DOS-style paths).
  std::string startDrive;
  std::string startDirectory;
  std::string dataDirectory;
  std::string dataDrive;  // empty when the data directory is on the start drive
  std::string helpFilePath;
  std::string ratingTablePath;

  // The league's teams, by team number 1..teamCount.
  int teamCount = 0;
  std::array<std::string, kMaxTeams + 1> teamNames;
  std::array<std::string, kMaxTeams + 1> ownerNames;
  std::string leagueBanner;
  int selectedTeam = 0;

  // The real-life teams, by number 1..realTeamLimit (entries past it stay empty).
  std::array<std::string, kMaxRealTeams + 1> realTeamNames;
  std::array<std::string, kMaxRealTeams + 1> realTeamNicknames;
  int realTeamCount = 0;
  int realTeamLimit = kRealTeamsBeforeCode;  // 28, or 32 when talent.dat has records 30 to 33
  std::string leagueCode;
  std::string leagueTitle;

  // Leader-category switches 1..12 from stats.cfg; entry 13 (the standings) is always 1.
  std::array<int, 14> leaderFlags{};

  // Built-in lists, entries 1..14 (1..9 for the record titles); entry 0 is empty.
  std::array<std::string, 15> positionNames;
  std::array<std::string, 15> positionLabels;
  std::array<std::string, 10> recordTitles;

  LeagueConfig config;

  // Files kept open: the configuration and the team records for the whole run, the selected
  // team's roster file while a team is selected.
  // The league's lock, held from start-up to the end of the run (store/league_lock.h).
  FileLock leagueLock;
  std::optional<RecordFile> configFile;
  std::optional<RecordFile> mgmtFile;
  std::optional<RecordFile> rosterFile;
  int rosterFileTeam = 0;  // the team whose roster file is open, 0 when none

  RosterTables roster;

  // The first printer port ("lpt1"); set by the program (and by tests), see platform/printer.h.
  std::shared_ptr<Printer> printer;

  // Names the operation being entered, for the fatal-error window.
  void Enter(std::string_view operationName) { ui.errorContextName = operationName; }
  // The roster places in use: the configured roster size rounded, 1..30.
  int RosterSize() const;
  // Opens team t's roster file as the roster file in use (closing the one open before).
  RecordFile& OpenRoster(int team);
  void CloseRoster();
  RecordFile& Mgmt();
};

// The screen frame with this league's banner and date.
void ClearScreen(Session& s);

}  // namespace gv

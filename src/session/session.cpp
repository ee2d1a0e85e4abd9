// SPDX-License-Identifier: MIT
#include "session/session.h"

#include "platform/errors.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"
#include "ui/frame.h"

namespace gv {

Session::Session(Terminal& terminal, Clock& clockRef, Settings settingsIn)
    : ui(terminal), clock(clockRef), settings(std::move(settingsIn)) {}

Session::~Session() = default;

int Session::RosterSize() const { return RosterPlaceCount(config); }

RecordFile& Session::OpenRoster(int team) {
  CloseRoster();
  // A roster file is never created here: a missing one is an error (53), not an empty roster.
  rosterFile.emplace(files, TeamFileName(team), PlayerRecord::kSize, RecordFile::IfMissing::kFail);
  rosterFileTeam = team;
  return *rosterFile;
}

void Session::CloseRoster() {
  rosterFile.reset();
  rosterFileTeam = 0;
}

RecordFile& Session::Mgmt() {
  if (!mgmtFile) throw FatalError(err::kBadFileMode, "team records not open");
  return *mgmtFile;
}

void ClearScreen(Session& s) { ClearScreen(s.ui, s.leagueBanner, s.longDate); }

}  // namespace gv

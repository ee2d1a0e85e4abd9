// SPDX-License-Identifier: MIT
#include "support/league_session.h"

#include "shell/startup.h"
#include "store/leader_flags.h"
#include "store/team_record.h"
#include "ui/windows.h"

namespace gv::test {

// Fills a Session partly from the builder's own configuration and partly from the files on disk,
// so the league must already be written and its directory entered.
void LoadLeague(Session& s, const FixtureLeague& league) {
  s.config = league.config();
  s.leaderFlags = ReadLeaderFlags(s.files, "stats.cfg");
  s.mgmtFile.emplace(s.files, "Mgmt.dat", TeamRecord::kSize);
  FillBuiltInLists(s);
  LoadRealTeams(s);
  LoadTeams(s);
  ResetWindowStyles(s.ui);
}

}  // namespace gv::test

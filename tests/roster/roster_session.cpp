// SPDX-License-Identifier: MIT
#include "roster_session.h"

#include <fstream>
#include <iterator>

#include "shell/startup.h"
#include "store/roster_file.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv::test {

// Builds a two-team fixture league and brings a Session to the state the roster screens start
// from. The constructor only sets defaults in `lg`, so a test can still add to them. Start() then
// writes the files and fills the session's names, config and team count from `lg`, so players have
// to be in it by then.
RosterSessionTest::RosterSessionTest() {
  lg.Teams(2).Config([](LeagueConfig& c) { c.defenseUsed = 1; });
}

void RosterSessionTest::Start() {
  data = lg.Write(dir.path());
  test::Enter(s.files, data);
  FillBuiltInLists(s);
  ResetWindowStyles(s.ui);
  s.leagueBanner = "Test League";
  s.longDate = "Sunday, September 01,1991";
  s.config = lg.config();
  s.teamCount = lg.teamCount();
  for (int team = 1; team <= s.teamCount; ++team)
    s.teamNames[static_cast<std::size_t>(team)] = Trim(lg.TeamAt(team).teamName);
  s.selectedTeam = 1;
  s.OpenRoster(1);
}

void RosterSessionTest::Put(int team, int place, const std::string& name, int position) {
  lg.Player(team, place, [&](PlayerRecord& p) {
    // Replaces the whole record, so it has to come before the single fields are set.
    p = MakePlayer(name, position, 3);
    p.salary = 12.5f;
    p.season.rushYards = 100;
    p.acquired = "Drafted 1991";
  });
}

std::string RosterSessionTest::FileBytes(int team) const {
  std::ifstream in(data / TeamFileName(team), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Glyphs(int code, int n) {
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

}  // namespace gv::test

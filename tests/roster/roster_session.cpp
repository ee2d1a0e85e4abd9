#include "roster_session.h"

#include <fstream>
#include <iterator>

#include "shell/startup.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "ui/windows.h"

namespace gv::test {

RosterSessionTest::RosterSessionTest() {
  FillBuiltInLists(s);
  ResetWindowStyles(s.ui);
  s.leagueBanner = "Test League";
  s.longDate = "Sunday, September 01,1991";
  s.config.rosterSize = 20;
  s.config.defenseUsed = 1;
  s.teamCount = 2;
  s.teamNames[1] = "Blue Devils";
  s.teamNames[2] = "Red Raiders";
  CreateRosterFile(TeamFileName(1));
  CreateRosterFile(TeamFileName(2));
  s.selectedTeam = 1;
  s.OpenRoster(1);
}

void RosterSessionTest::PutPlayer(int team, int place, const std::string& name, int position) {
  RecordFile roster(TeamFileName(team), PlayerRecord::kSize);
  PlayerRecord player = ReadRecord<PlayerRecord>(roster, place);
  player.name = name;
  player.position = position;
  player.realTeam = 3;
  player.salary = 12.5f;
  player.contractExpires = 1992;
  player.season.rushYards = 100;
  player.acquired = "Drafted 1991";
  WriteRecord(roster, place, player);
}

PlayerRecord RosterSessionTest::ReadPlayer(int team, int place) const {
  const RecordFile roster(TeamFileName(team), PlayerRecord::kSize, RecordFile::IfMissing::kFail);
  return ReadRecord<PlayerRecord>(roster, place);
}

std::string RosterSessionTest::FileBytes(int team) const {
  std::ifstream in(dir.path() / TeamFileName(team), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Glyphs(int code, int n) {
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

}  // namespace gv::test

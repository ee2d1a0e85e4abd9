// SPDX-License-Identifier: MIT
#include "setup/real_teams.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "setup/setup_text.h"
#include "store/nfl_clubs.h"

namespace gv {

// Supplies the real-life teams of a league and lays them out as records. The teams come from one
// of two built-in lists or from a text file, whose lines pass one at a time through ParseTeamLine,
// where a bad line ends the reading with a SetupError that names it. TalentRecords then turns such
// a list into the fixed layout with the league code in its own record. No state is kept between
// calls.
std::vector<RealTeamRecord> DefaultRealTeams() {
  return {
      {"Bayport", "Breakers"},   {"Cedar Falls", "Lumberjacks"}, {"Fort Mercer", "Cannons"},
      {"Granite Bay", "Miners"}, {"Hollister", "Hawks"},         {"Iron Ridge", "Foundrymen"},
      {"Jasper Point", "Gulls"}, {"Kingsbridge", "Knights"},     {"Lakemont", "Lynx"},
      {"Marlow", "Mustangs"},    {"New Avalon", "Admirals"},     {"Oakhaven", "Owls"},
      {"Port Sable", "Pilots"},  {"Redstone", "Rams"},           {"Silver Mesa", "Scorpions"},
      {"Thornbury", "Titans"},
  };
}

std::vector<RealTeamRecord> NflRealTeams() {
  std::vector<RealTeamRecord> teams;
  for (const NflClub& club : NflClubs())
    teams.push_back({std::string(club.city), std::string(club.nickname)});
  return teams;
}

namespace {

// Cuts at the first comma, so "A, B, C" gives the city "A" and the nickname "B, C". `where` (file
// and line) starts every message thrown here.
RealTeamRecord ParseTeamLine(std::string_view line, const std::string& where) {
  const auto comma = line.find(',');
  if (comma == std::string_view::npos)
    throw SetupError(where + ": write the team as \"City, Nickname\"");
  RealTeamRecord team;
  team.city = LeagueText(line.substr(0, comma), kRealTeamFieldWidth, where + ": the city");
  team.nickname = LeagueText(line.substr(comma + 1), kRealTeamFieldWidth, where + ": the nickname");
  if (team.city.empty() || team.nickname.empty())
    throw SetupError(where + ": both the city and the nickname are needed");
  // "open" is what TalentRecords writes into unused numbers, so a team of that name would look
  // like an empty place.
  if (IsOpenRealTeam(team)) throw SetupError(where + ": \"open\" marks an unused team number");
  return team;
}

}  // namespace

std::vector<RealTeamRecord> ReadRealTeamList(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw SetupError("cannot read the real-team list " + file.string());
  std::vector<RealTeamRecord> teams;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    // A file with CRLF line ends leaves the "\r" on the line, where it would become part of the
    // nickname.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';') continue;
    const std::string where = file.string() + " line " + std::to_string(lineNumber);
    // Tested before the line is parsed, so a 33rd team is refused while comments and blank lines
    // after the 32nd still pass.
    if (teams.size() == kMaxRealTeams)
      throw SetupError(where + ": a league has at most 32 real teams");
    teams.push_back(ParseTeamLine(line, where));
  }
  if (teams.empty()) throw SetupError("the real-team list " + file.string() + " names no team");
  return teams;
}

std::vector<RealTeamRecord> TalentRecords(const std::vector<RealTeamRecord>& teams,
                                          std::string_view leagueCode) {
  const int count = std::min(static_cast<int>(teams.size()), kMaxRealTeams);
  const int length = count > kRealTeamsBeforeCode ? kLongTalentRecords : kTalentRecords;
  // Every record starts as "open"; the teams and the code then overwrite theirs. With 30 teams
  // there are 33 records: team 29 goes to record 30, team 30 to 31, and 32 and 33 stay "open".
  std::vector<RealTeamRecord> records(static_cast<std::size_t>(length), RealTeamRecord{"open", ""});
  for (int r = 1; r <= count; ++r)
    records[static_cast<std::size_t>(TalentRecordOf(r) - 1)] =
        teams[static_cast<std::size_t>(r - 1)];
  records[kLeagueCodeRecord - 1] = RealTeamRecord{std::string(leagueCode), ""};
  return records;
}

}  // namespace gv

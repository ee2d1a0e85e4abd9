// SPDX-License-Identifier: MIT
#pragma once
// The real-life teams of a league (talent.dat): the invented list that new and demo leagues get
// unless the commissioner gives his own, and the reading of such a list.
#include <filesystem>
#include <string_view>
#include <vector>

#include "store/real_team_record.h"

namespace gv {

// Sixteen invented teams.
std::vector<RealTeamRecord> DefaultRealTeams();

// The name of the preset of the 32 clubs of the National Football League (--real-teams nfl).
inline constexpr const char* kNflPreset = "nfl";

// The 32 clubs of the National Football League, ARI to WAS, in the order of their cities.
std::vector<RealTeamRecord> NflRealTeams();

// A list file: one team a line as "City, Nickname" (split at the first comma, blanks around
// each part removed), UTF-8; blank lines and lines starting with ";" are skipped. Throws
// SetupError, naming the line, for a line without a comma, an empty part, a part longer than 15
// characters, a city spelled "open", or more than 32 teams; a file without teams is refused too.
std::vector<RealTeamRecord> ReadRealTeamList(const std::filesystem::path& file);

// talent.dat records 1 to 29: the teams from record 1 without gaps, "open" in the unused
// numbers up to 28, and the league code (in the city field) in record 29. More than 28 teams
// add records 30 to 33 for real teams 29 to 32 ("open" where unused).
std::vector<RealTeamRecord> TalentRecords(const std::vector<RealTeamRecord>& teams,
                                          std::string_view leagueCode);

}  // namespace gv

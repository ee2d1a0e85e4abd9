// SPDX-License-Identifier: MIT
#include "store/file_layout.h"

#include "platform/files.h"
#include "store/help_record.h"
#include "store/leader_flags.h"
#include "store/league_config.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/rating_table.h"
#include "store/real_team_record.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "store/team_record.h"

namespace gv {

std::string LayoutFault(std::uintmax_t size, const FileLayout& layout) {
  if (layout.recordLength <= 0) return {};
  const auto length = static_cast<std::uintmax_t>(layout.recordLength);
  const auto least = static_cast<std::uintmax_t>(layout.leastRecords);
  const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
  if (size < least * length)
    return bytes + ", should be at least " + std::to_string(least * length) + " (" +
           std::to_string(least) + (least == 1 ? " record" : " records") + " of " +
           std::to_string(length) + " bytes)";
  if (size % length != 0)
    return bytes + ", should be a whole number of " + std::to_string(length) + "-byte records";
  return {};
}

FileLayout LayoutOf(std::string_view fileName) {
  struct Known {
    const char* pattern;
    FileLayout layout;
  };
  // talent.dat may end early: other setup programs leave out the unused real teams after the
  // last one, which then read as unused. stats.cfg and qbag.dta are read record by record up to
  // the last of their layouts, so they must hold every one.
  static const Known kKnown[] = {
      {"gvn.cfg", {LeagueConfig::kSize, 1}},
      {"stats.cfg", {kLeaderFlagSize, kStatsCfgRecords}},
      {"talent.dat", {RealTeamRecord::kSize, 1}},
      {"qbag.dta", {kYardsTermSize, kYardsTermRecords}},
      {"gvn.hlp", {HelpRecord::kSize, 1}},
      {"mgmt.dat", {TeamRecord::kSize, kMgmtRecords}},
      {"team*.dat", {PlayerRecord::kSize, kRosterFileRecords}},
      {"lgrecord.dat", {LeagueRecord::kSize, kLeagueRecordCount}},
      {"standing.dat", {StandingRecord::kSize, 0}},
  };
  for (const Known& known : kKnown)
    if (WildcardMatch(known.pattern, fileName)) return known.layout;
  return {};
}

}  // namespace gv

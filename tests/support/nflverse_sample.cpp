// SPDX-License-Identifier: MIT
#include "support/nflverse_sample.h"

#include <sstream>

namespace gv::test {
namespace {

// Turns rows of made-up figures into the text of a comma-separated week file. A layout picks one
// list of column names, split by Words from a blank-separated literal, and that list drives both
// the header line and each row, so a field stands under its own column. A row's own members fill
// the identity columns, with names shortened and quoted on the way. Other columns are looked up by
// name in the row's figures and stay empty when the row has none.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "Patrick Mahomes" -> "P.Mahomes", as the files' player_name column writes it.
std::string ShortName(const std::string& name) {
  // Only the first blank counts, so "Ann Lee Smith" gives "A.Lee Smith". A name without a blank,
  // the empty one included, comes back unchanged.
  const auto blank = name.find(' ');
  if (blank == std::string::npos) return name;
  return name.substr(0, 1) + "." + name.substr(blank + 1);
}

std::string Quoted(const std::string& text) {
  // A quote inside the text is doubled, as CSV asks, so Al "Bo" Ray becomes "Al ""Bo"" Ray". The
  // outer quotes are added even where the text does not need them.
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

const std::vector<std::string>& NflverseSampleHeader(NflverseSampleLayout layout) {
  // Split once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The compiler joins the adjacent literals, so each piece needs its trailing blank:
  // without it the last name of one line and the first of the next would merge into one column and
  // shift those after it.
  static const std::vector<std::string> kOffense = Words(
      "player_id player_name player_display_name position position_group headshot_url "
      "recent_team season week season_type opponent_team completions attempts passing_yards "
      "passing_tds interceptions sacks sack_yards sack_fumbles sack_fumbles_lost "
      "passing_air_yards passing_yards_after_catch passing_first_downs passing_epa "
      "passing_2pt_conversions pacr dakota carries rushing_yards rushing_tds rushing_fumbles "
      "rushing_fumbles_lost rushing_first_downs rushing_epa rushing_2pt_conversions receptions "
      "targets receiving_yards receiving_tds receiving_fumbles receiving_fumbles_lost "
      "receiving_air_yards receiving_yards_after_catch receiving_first_downs receiving_epa "
      "receiving_2pt_conversions racr target_share air_yards_share wopr special_teams_tds "
      "fantasy_points fantasy_points_ppr");
  // This layout starts with the season and names the club column "team", where the offense one has
  // "recent_team". The writer matches columns by name, so neither difference needs code of its
  // own.
  static const std::vector<std::string> kDefense = Words(
      "season week season_type player_id player_name player_display_name position "
      "position_group headshot_url team def_tackles def_tackles_solo def_tackles_with_assist "
      "def_tackle_assists def_tackles_for_loss def_tackles_for_loss_yards def_fumbles_forced "
      "def_sacks def_sack_yards def_qb_hits def_interceptions def_interception_yards "
      "def_pass_defended def_tds def_fumbles def_fumble_recovery_own "
      "def_fumble_recovery_yards_own def_fumble_recovery_opp def_fumble_recovery_yards_opp "
      "def_safety def_penalty def_penalty_yards");
  // Figure keys must match these names to the letter, including the closing underscore of
  // "fg_made_60_" and "fg_missed_60_".
  static const std::vector<std::string> kKicking = Words(
      "season week season_type player_id team player_name player_display_name position "
      "position_group headshot_url fg_made fg_att fg_missed fg_blocked fg_long fg_pct "
      "fg_made_0_19 fg_made_20_29 fg_made_30_39 fg_made_40_49 fg_made_50_59 fg_made_60_ "
      "fg_missed_0_19 fg_missed_20_29 fg_missed_30_39 fg_missed_40_49 fg_missed_50_59 "
      "fg_missed_60_ fg_made_list fg_missed_list fg_blocked_list fg_made_distance "
      "fg_missed_distance fg_blocked_distance pat_made pat_att pat_missed pat_blocked pat_pct "
      "gwfg_made gwfg_att gwfg_missed gwfg_blocked gwfg_distance");
  // Some columns have other names here than in the older layouts: "passing_interceptions" for
  // "interceptions", "sacks_suffered" for "sacks", "def_safeties" for "def_safety". A row made for
  // an older layout needs its figure keys changed to match.
  static const std::vector<std::string> kCombined = Words(
      "player_id player_name player_display_name position position_group headshot_url season "
      "week season_type team opponent_team completions attempts passing_yards passing_tds "
      "passing_interceptions sacks_suffered sack_yards_lost sack_fumbles sack_fumbles_lost "
      "passing_air_yards passing_yards_after_catch passing_first_downs passing_epa passing_cpoe "
      "passing_2pt_conversions pacr carries rushing_yards rushing_tds rushing_fumbles "
      "rushing_fumbles_lost rushing_first_downs rushing_epa rushing_2pt_conversions receptions "
      "targets receiving_yards receiving_tds receiving_fumbles receiving_fumbles_lost "
      "receiving_air_yards receiving_yards_after_catch receiving_first_downs receiving_epa "
      "receiving_2pt_conversions racr target_share air_yards_share wopr special_teams_tds "
      "def_tackles_solo def_tackles_with_assist def_tackle_assists def_tackles_for_loss "
      "def_tackles_for_loss_yards def_fumbles_forced def_sacks def_sack_yards def_qb_hits "
      "def_interceptions def_interception_yards def_pass_defended def_tds def_fumbles "
      "def_safeties misc_yards fumble_recovery_own fumble_recovery_yards_own "
      "fumble_recovery_opp fumble_recovery_yards_opp fumble_recovery_tds penalties "
      "penalty_yards punt_returns punt_return_yards kickoff_returns kickoff_return_yards "
      "fg_made fg_att fg_missed fg_blocked fg_long fg_pct fg_made_0_19 fg_made_20_29 "
      "fg_made_30_39 fg_made_40_49 fg_made_50_59 fg_made_60_ fg_missed_0_19 fg_missed_20_29 "
      "fg_missed_30_39 fg_missed_40_49 fg_missed_50_59 fg_missed_60_ fg_made_list "
      "fg_missed_list fg_blocked_list fg_made_distance fg_missed_distance fg_blocked_distance "
      "pat_made pat_att pat_missed pat_blocked pat_pct gwfg_made gwfg_att gwfg_missed "
      "gwfg_blocked gwfg_distance fantasy_points fantasy_points_ppr");
  switch (layout) {
    case NflverseSampleLayout::kOffense: return kOffense;
    case NflverseSampleLayout::kDefense: return kDefense;
    case NflverseSampleLayout::kKicking: return kKicking;
    case NflverseSampleLayout::kCombined: return kCombined;
  }
  // Reached only by a value outside the four enumerators; it gives that path a result too.
  return kCombined;
}

std::string NflverseSampleFile(NflverseSampleLayout layout,
                               const std::vector<NflverseSampleRow>& rows, bool crlf) {
  const auto& header = NflverseSampleHeader(layout);
  const std::string end = crlf ? "\r\n" : "\n";
  std::string out;
  // The comma goes before each name but the first, so the line has no trailing comma, which would
  // read as one more empty column.
  for (std::size_t c = 0; c < header.size(); ++c) out += (c ? "," : "") + header[c];
  out += end;
  for (const NflverseSampleRow& r : rows) {
    // The loop follows the header, not the figures, so a figure whose key is not in this layout is
    // left out without an error.
    for (std::size_t c = 0; c < header.size(); ++c) {
      const std::string& column = header[c];
      std::string field;
      // The row's own members are tried before the figures, so a figure keyed "week" has no
      // effect. A column without a branch here, such as "opponent_team", can be set through the
      // figures.
      if (column == "player_id")
        field = r.playerId;
      else if (column == "player_name")
        field = Quoted(ShortName(r.name));
      else if (column == "player_display_name")
        field = Quoted(r.name);
      else if (column == "position" || column == "position_group")
        field = r.position;
      else if (column == "recent_team" || column == "team")
        field = r.club;
      else if (column == "season")
        field = std::to_string(r.season);
      else if (column == "week")
        field = std::to_string(r.week);
      else if (column == "season_type")
        field = r.seasonType;
      else if (const auto f = r.figures.find(column); f != r.figures.end())
        field = f->second;
      // Only the two name columns are quoted. Other texts go in as given and must hold no comma,
      // or the later fields would move one column to the right.
      out += (c ? "," : "") + field;
    }
    // The last row gets a line end too, and an empty list of rows yields the header line alone.
    out += end;
  }
  return out;
}

}  // namespace gv::test

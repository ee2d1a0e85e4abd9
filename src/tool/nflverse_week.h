// SPDX-License-Identifier: MIT
#pragma once
// `import-week --nflverse`: a week of the open nflverse weekly player statistics files, mapped
// onto the league's fourteen statistics and matched to the rostered players.
//
// The files are CSV with a header row. Four layouts are known, by their header: the older
// offense file (player_stats: a recent_team column, interceptions thrown as "interceptions"),
// its defense and kicking companions (player_stats_def, player_stats_kicking: a team column and
// def_ or fg_/pat_ columns) and the newer combined file (stats_player_week: team, completions,
// passing_interceptions, def_ and fg_ columns in one row). Columns are found by name in any
// order; every column the mapping table does not name is ignored. Fields may be quoted; an
// empty field and NA read as nothing; the file may start with a byte-order mark and end its
// lines with CR LF.
//
// Only the rows of the week asked for are taken: its week number, the season when one is given
// (when none is, the rows of the week must all be of one season), and the regular season
// ("REG" in season_type, when the file has that column).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tool/week_csv.h"

namespace gv {

// One column read from the files and the entry of the week (1..14, the league's statistics;
// 15, the defensive touchdowns, which count in statistic 10 too) that it adds to.
struct NflverseColumn {
  std::string_view column;
  int entry;
};

// The mapping table: every column read, in the order gridvane-tool(1) lists them.
std::span<const NflverseColumn> NflverseColumns();

enum class NflverseLayout { kOffense, kDefense, kKicking, kCombined };

// "player_stats (offense)", "stats_player_week (combined)", ...
std::string_view NflverseLayoutName(NflverseLayout layout);

struct NflverseWanted {
  int week = 0;
  std::optional<int> season;
};

// A row of the week asked for.
struct NflverseRow {
  std::string file;  // the file's name as given (its last component)
  int lineNumber = 0;
  std::string playerId;
  std::string name;  // the display name, UTF-8
  std::string club;  // the club's abbreviation as the file writes it
  int season = 0;    // 0 when the file has no season column
  // Entries 1..15 as the mapping table adds them up; none where no column gave a value.
  std::array<std::optional<double>, kWeekColumns + 1> values{};
  std::vector<std::string> bad;  // "passing_yards \"12x\"" for each field that is no number
};

struct NflverseFile {
  std::string name;
  NflverseLayout layout = NflverseLayout::kCombined;
  int rows = 0;                   // every row of the file
  std::vector<NflverseRow> week;  // the rows of the week asked for
};

// Reads a file; throws WeekCsvError naming the file and line for a header that is no nflverse
// weekly player statistics header and for a line with more fields than the header.
NflverseFile ParseNflverseCsv(std::string_view text, const std::string& name,
                              const NflverseWanted& wanted);

// The rows of the week of all the files; throws WeekCsvError when there are none, or when no
// season was given and they are of more than one season.
std::vector<const NflverseRow*> WeekRows(const std::vector<NflverseFile>& files,
                                         const NflverseWanted& wanted);

// The hash that names the week in imported.jnl: over each player's figures of the week (summed
// over his rows, zeros left out), so the same week is refused a second time whether it comes
// from the older files or from the combined one.
std::string NflverseWeekHash(const std::vector<const NflverseRow*>& rows,
                             const NflverseWanted& wanted);

// A rostered player as the matching sees him (code page 437 as the league stores it).
struct NflverseCandidate {
  std::string name;      // as stored: an option year's "!" and a free agent's " *" included
  std::string city;      // of his real team
  std::string nickname;  // of his real team
};

struct NflverseMatch {
  // One line per rostered player who has rows of the week, values summed over his rows (one
  // per file); `lineOf[i]` is the index of player i's line, -1 for none.
  std::vector<WeekLine> lines;
  std::vector<int> lineOf;
  // Players who match more than one row of a file or rows of different players, and rows that
  // match more than one player: nothing may be entered while there are any.
  std::vector<std::string> ambiguous;
  int rowsMatched = 0;
};

// Matches the rows to the players: the file's display name against the league's name (case,
// punctuation, "Jr."/"Sr."/"II"/"III"/"IV" and the option year's "!" ignored; a league name
// of the full 20 characters matches the longer name it was cut from) and the club: its
// abbreviation (today's ARI ... WAS, or OAK, SD, STL, LAR, WSH) names the club whose nickname
// the player's real team has, or the abbreviation is the real team's nickname or city.
NflverseMatch MatchNflverse(const std::vector<const NflverseRow*>& rows,
                            const std::vector<NflverseCandidate>& players);

// A name as the matching compares it (code page 437 in, lower case letters and digits out,
// words separated by one blank, the suffixes and marks above removed).
std::string NflverseMatchName(std::string_view cp437);

}  // namespace gv

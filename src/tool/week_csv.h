// SPDX-License-Identifier: MIT
#pragma once
// The CSV file of a week's statistics for `import-week`: a header row naming the columns, then
// one line per player. Columns, matched without regard to case: "player" and "team" (both
// needed) and any of the fifteen statistics pass_att, pass_comp, pass_yds, pass_td, pass_int,
// rush_att, rush_yds, rec, rec_yds, td, fg, xp, sacks, def_int and def_td (the defensive
// touchdowns, counted in td as the statistics entry counts them). Fields are separated by
// commas and may be quoted ("..." with "" for a quote); the file is UTF-8, lines end with
// CR LF or LF, blank lines are skipped.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

inline constexpr int kWeekColumns = 15;  // the fourteen statistics and the defensive touchdowns

struct WeekCsvError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WeekLine {
  int lineNumber = 0;
  std::string where;   // how the preview names the line; empty: "line <lineNumber>"
  std::string player;  // UTF-8 as written
  std::string team;
  // Entries 1..15 (index 0 unused): the value given, none where the column is missing or the
  // field empty. A field that is no number is kept in `bad` instead.
  std::array<std::optional<double>, kWeekColumns + 1> values{};
  // The fields of the values as written (empty for a line that is not of a CSV file), so that
  // a value too large for its field is named as it was given.
  std::array<std::string, kWeekColumns + 1> texts{};
  std::vector<std::string> bad;  // "pass_yds \"12x\"" for each field that is no number
};

// The fields of one CSV record starting at `i`; moves `i` past its line end (CR LF, LF or CR).
// Quoted fields may hold commas, quotes ("") and line ends; `line` counts the lines read.
std::vector<std::string> ReadCsvRecord(std::string_view text, std::size_t& i, int& line);

// The column names of entries 1..15 (index 0 empty).
const std::array<std::string, kWeekColumns + 1>& WeekColumnNames();

// The lines of a week file. A header that lacks "player" or "team", names a column twice or
// names an unknown column, and a line with more fields than the header, throw WeekCsvError
// naming the line.
std::vector<WeekLine> ParseWeekCsv(std::string_view text);

}  // namespace gv

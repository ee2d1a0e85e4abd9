// SPDX-License-Identifier: MIT
#pragma once
// `gridvane-tool import-week DIR FILE.csv [--apply] [--skip-unmatched]` (or `DIR FILE...
// --nflverse --week W [--season Y]`, see below): a week's statistics
// from a CSV file (see week_csv.h), entered for the league's rostered players by the same rules
// as League Update, in the league's entry mode (the week's figures, or the season-to-date
// totals).
//
// Players are matched by name and real team: the name without regard to case, blanks or the
// marks the league adds to a name (a trailing option-year "!" and the free agent's " *"); the
// real team by its number, its "City Nickname", its nickname or its city. Every player League
// Update would show (a roster place up to the roster size, of a real team of talent.dat) is
// entered: a player without a line gets an empty week, as when the commissioner leaves his
// entry at once, so his LAST WEEK says he had none.
//
// Without --apply nothing is written: the preview lists what the week would do. --apply writes
// nothing at all while a line matches nobody or more than one player (unless --skip-unmatched
// leaves those lines out), a value is no number or does not fit the player's record, a draft
// or a League Update is held, or the same file was entered before.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gv {

struct ImportOptions {
  std::filesystem::path dir;
  std::filesystem::path csv;  // the week file, an absolute path
  bool apply = false;
  bool skipUnmatched = false;
  std::string today;      // "MM-DD-YYYY", kept with the applied file
  std::string timeOfDay;  // "HH:MM", of the snapshot taken before the week is entered
  // --nflverse: `csv` and `moreFiles` are nflverse weekly player statistics files (see
  // nflverse_week.h), of which the rows of `week` (and `season`) are entered, summed per player
  // over the files. In a league that enters season-to-date totals, each player gets his season
  // so far plus the week.
  bool nflverse = false;
  int week = 0;
  std::optional<int> season{};
  std::vector<std::filesystem::path> moreFiles{};  // absolute paths
};

// Returns the exit status: 0 when the preview could be applied or the week was entered, 1 when
// it was refused (the report is on `out`, the refusal on `err`).
int ImportWeek(const ImportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gv

// SPDX-License-Identifier: MIT
// import-week --nflverse --apply on a full league on today's 32 clubs (15 teams of 30 players)
// with a combined weekly statistics file of 2,000 rows: the rows of the league's 450 players
// and 1,550 of players on no roster, every column of the published header. Reading the file,
// matching the names, the journal and every record written and synced.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/nfl_clubs.h"
#include "support/fixture_league.h"
#include "support/nflverse_sample.h"
#include "support/temp_dir.h"
#include "tool/week_import.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Builds a league and a matching weekly statistics file once in a temporary directory, then times
// repeated imports of that file. The rosters and the rows are generated in one loop, so each
// rostered player has a row with the same name and club. A copy of the data folder is taken before
// the first import and put back, outside the timing, before each run, so every run starts from the
// same league.
constexpr int kTeams = 15;
constexpr int kPlayers = 30;
constexpr int kRows = 2000;
constexpr int kWeek = 7;

std::string Figure(int seed, int range) { return std::to_string(seed % range); }

// All figures derive from the seed, so the file is the same on every run: seed 32 gives 5 attempts
// (32 % 9), 32 passing yards and half a sack. The club counts from 1, hence the index one lower.
test::NflverseSampleRow RowFor(const std::string& name, int club, int seed) {
  test::NflverseSampleRow row;
  row.playerId = "00-00" + std::to_string(10000 + seed);
  row.name = name;
  row.position = "WR";
  row.club = std::string(NflClubs()[static_cast<std::size_t>(club - 1)].abbreviation);
  row.season = 2026;
  row.week = kWeek;
  row.figures = {{"attempts", Figure(seed, 9)},
                 {"completions", Figure(seed, 5)},
                 {"passing_yards", Figure(seed, 120)},
                 {"carries", Figure(seed, 7)},
                 {"rushing_yards", Figure(seed, 44)},
                 {"receptions", Figure(seed, 6)},
                 {"receiving_yards", Figure(seed, 51)},
                 {"rushing_tds", Figure(seed, 2)},
                 {"fg_made", Figure(seed, 3)},
                 {"pat_made", Figure(seed, 4)},
                 {"def_sacks", seed % 4 == 0 ? "0.5" : "0"},
                 {"def_interceptions", Figure(seed, 2)},
                 {"passing_epa", "NA"}};
  return row;
}

void WriteLeagueAndWeek(const fs::path& dir) {
  test::FixtureLeague league;
  league.Teams(kTeams).RealTeams(32).DataDirectory("DATA");
  league.Config([](LeagueConfig& c) {
    c.rosterSize = kPlayers;
    c.defenseUsed = 1;
  });
  // Numbers the real teams from 1 in the order of NflClubs(), the numbering RowFor relies on to
  // find the abbreviation.
  int k = 0;
  for (const NflClub& club : NflClubs())
    league.RealTeam(++k, std::string(club.city), std::string(club.nickname));
  std::vector<test::NflverseSampleRow> rows;
  for (int t = 1; t <= kTeams; ++t)
    for (int p = 1; p <= kPlayers; ++p) {
      const std::string name = "Player " + std::to_string(t) + "-" + std::to_string(p);
      // Stays within 1 to 32 and spreads a roster over the clubs: team 1, player 1 gets (7 + 1) %
      // 32 + 1 = 9.
      const int club = (t * 7 + p) % 32 + 1;
      league.Player(t, p, test::MakePlayer(name, p <= 13 ? p : kPositionReserve, club));
      rows.push_back(RowFor(name, club, t * 31 + p));
    }
  for (int n = static_cast<int>(rows.size()); n < kRows; ++n)
    rows.push_back(RowFor("Nobody Rostered " + std::to_string(n), n % 32 + 1, n));
  league.Write(dir);
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // import opens it.
  std::ofstream(dir / "stats_player_week.csv", std::ios::binary)
      << test::NflverseSampleFile(test::NflverseSampleLayout::kCombined, rows);
}

void BM_ImportNflverseWeekApply(benchmark::State& state) {
  test::TempDir dir;
  WriteLeagueAndWeek(dir.path());
  const fs::path data = dir.path() / "DATA";
  const fs::path pristine = dir.path() / "pristine";
  fs::copy(data, pristine);
  ImportOptions options;
  options.dir = dir.path();
  options.csv = dir.path() / "stats_player_week.csv";
  options.apply = true;
  options.today = "10-20-2026";
  options.nflverse = true;
  options.week = kWeek;
  std::ostringstream said;
  for (auto _ : state) {
    state.PauseTiming();
    // Copying back overwrites files but deletes none, so the journal is removed separately.
    fs::remove(data / "imported.jnl");
    fs::copy(pristine, data, fs::copy_options::overwrite_existing);
    said.str({});
    state.ResumeTiming();
    // A failed import is reported with the text of this run alone, as the stream was emptied
    // before it.
    if (ImportWeek(options, said, said) != 0) state.SkipWithError(said.str().c_str());
  }
}
BENCHMARK(BM_ImportNflverseWeekApply)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

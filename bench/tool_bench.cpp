// SPDX-License-Identifier: MIT
// gridvane-tool on a full league, 15 teams of 30 players with statistics in every category:
// the HTML export (reading the league, ranking it, writing the site) and import-week --apply
// of a week for all 450 players (reading, matching, the journal, every record written and
// synced).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "support/fixture_league.h"
#include "support/temp_dir.h"
#include "tool/export_command.h"
#include "tool/week_import.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

constexpr int kTeams = 15;
constexpr int kPlayers = 30;
// Passed to the fixture's RealTeams and used as the modulus in RealTeamOf, so the numbers handed
// to players stay within the real teams set up.
constexpr int kRealTeams = 28;

// Results run from 1 to 28: team 1, place 1 gives 8 % 28 + 1 = 9. Places 29 and 30 repeat the real
// teams of places 1 and 2.
int RealTeamOf(int team, int place) { return (team * 7 + place) % kRealTeams + 1; }

// Repeatable made-up figures, so every run measures the same data. Team 1, place 1 has seed 38: at
// scale 6 that is 12 pass attempts and 648 passing yards. `scale` leaves touchdowns, kicks, sacks
// and interceptions alone.
StatSet Figures(int team, int place, int scale) {
  StatSet set;
  const int seed = team * 31 + place * 7;
  set.passAttempts = (seed % 9) * scale;
  set.passCompletions = (seed % 5) * scale;
  set.passYards = static_cast<float>((seed % 13) * 9 * scale);
  set.rushAttempts = (seed % 7) * scale;
  set.rushYards = (seed % 11) * 4 * scale;
  set.receptions = (seed % 6) * scale;
  set.receivingYards = (seed % 17) * 3 * scale;
  set.touchdowns = seed % 4 == 0 ? 1 : 0;
  set.fieldGoals = seed % 3;
  set.extraPoints = seed % 4;
  set.sacks = static_cast<float>(seed % 5) * 0.5f;
  set.defInterceptions = seed % 2;
  return set;
}

// The league in `dir` and a week for every player in `dir`/week.csv.
void WriteFullLeague(const fs::path& dir) {
  test::FixtureLeague league;
  league.Teams(kTeams).RealTeams(kRealTeams).DataDirectory("DATA").LeagueRecords();
  league.Config([](LeagueConfig& c) {
    c.rosterSize = kPlayers;
    c.defenseUsed = 1;
    c.weeklyPay1 = 50;
    c.weeklyPay2 = 30;
    c.weeklyPay3 = 20;
  });
  std::ostringstream csv;
  // The column order here must match the order in which the row below streams its fields.
  csv << "player,team,pass_att,pass_comp,pass_yds,rush_att,rush_yds,rec,rec_yds,td,fg,xp,sacks,def_"
         "int\n";
  for (int t = 1; t <= kTeams; ++t)
    for (int k = 1; k <= kPlayers; ++k) {
      const std::string name = "Player " + std::to_string(t) + "-" + std::to_string(k);
      league.Player(t, k, [&](PlayerRecord& p) {
        // Places 1 to 13 take their own number as position; places 14 to 30 are reserves. Name and
        // real team are the same values the CSV row carries.
        p = test::MakePlayer(name, k <= 13 ? k : kPositionReserve, RealTeamOf(t, k));
        p.season = Figures(t, k, 6);
        p.bench = Figures(t, k, 1);
        p.lastWeek = Figures(t + 1, k, 1);
      });
      // Shifting the team by 2, where lastWeek shifts it by 1, makes the week to import differ
      // from the one already stored.
      const StatSet w = Figures(t + 2, k, 1);
      csv << name << ",City " << RealTeamOf(t, k) << "," << w.passAttempts << ","
          << w.passCompletions << "," << w.passYards << "," << w.rushAttempts << "," << w.rushYards
          << "," << w.receptions << "," << w.receivingYards << "," << w.touchdowns << ","
          << w.fieldGoals << "," << w.extraPoints << "," << w.sacks << "," << w.defInterceptions
          << "\n";
    }
  league.Write(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(dir / "week.csv") << csv.str();
}

// The league is written once, outside the timed loop; each pass exports into the same site
// directory.
void BM_ExportHtml(benchmark::State& state) {
  test::TempDir dir;
  WriteFullLeague(dir.path());
  std::ostringstream said;
  for (auto _ : state)
    ExportLeague(dir.path(), ExportFormat::kHtml, dir.path() / "site", "09-15-1991", said);
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

void BM_ImportWeekApply(benchmark::State& state) {
  test::TempDir dir;
  WriteFullLeague(dir.path());
  const fs::path data = dir.path() / "DATA";
  const fs::path pristine = dir.path() / "pristine";
  fs::copy(data, pristine);
  std::ostringstream said;
  for (auto _ : state) {
    state.PauseTiming();
    // Removing a file that does not exist is no error, so the first pass needs no special case.
    fs::remove(data / "imported.jnl");
    fs::copy(pristine, data, fs::copy_options::overwrite_existing);
    // Emptied each pass, so a failure message holds only that pass's output.
    said.str({});
    state.ResumeTiming();
    if (ImportWeek({dir.path(), dir.path() / "week.csv", true, false, "09-15-1991"}, said, said) !=
        0)
      state.SkipWithError(said.str().c_str());
  }
}
BENCHMARK(BM_ImportWeekApply)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "setup/setup_program.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "setup/demo_league.h"
#include "setup/league_writer.h"
#include "setup/setup_options.h"
#include "setup/setup_text.h"
#include "store/team_record.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// How the commissioner starts the league manager: by its name when PATH finds the gridvane that
// was built or installed beside this program, otherwise by its full path.
std::string ManagerCommand() {
  std::error_code ec;
  // The link gives the running program's own file, however it was started. A failure is put in ec
  // and leads to the bare name.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path beside = self.parent_path() / "gridvane";
  if (ec || !fs::exists(beside, ec)) return "gridvane";
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  // Compares the files themselves, not their paths, so a PATH directory reached through a symbolic
  // link matches. A directory without gridvane only sets ec, and the search goes on.
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && fs::equivalent(fs::path(dir) / "gridvane", beside, ec)) return "gridvane";
  return beside.string();
}

// The year is what follows the first six characters of the date text.
int ThisYear(Clock& clock) { return std::stoi(clock.Today().substr(6)); }

LeaguePlan PlanOf(const SetupOptions& options, Clock& clock) {
  if (!options.demo) return NewLeaguePlan(options.league);
  // The demo takes only the preset of today's clubs (--real-teams nfl) from the new league's
  // options.
  LeaguePlan plan =
      DemoLeaguePlan(options.season.value_or(ThisYear(clock)), !options.league.realTeams.empty());
  plan.config.dataPath = options.league.dataPath;
  return plan;
}

void Report(const SetupOptions& options, const LeaguePlan& plan, std::ostream& out) {
  const TeamRecord& league = plan.mgmt[kLeagueInfoRecord - 1];
  out << "Wrote " << (options.demo ? "the demo league \"" : "the new league \"")
      << Cp437ToUtf8(league.teamName) << "\" with " << plan.rosters.size()
      << (plan.rosters.size() == 1 ? " team in " : " teams in ") << options.directory.string()
      << " (data in " << plan.config.dataPath << ").\n"
      << "Start the league manager on it: " << ManagerCommand() << " "
      << ShellWord(options.name.empty() ? options.directory.string() : options.name) << "\n";
}

}  // namespace

// The plan is complete before WriteLeague is called, and the report comes only after it returns. A
// SetupError here gives 1; a bad command line gives 2.
int RunSetup(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
             Clock& clock) {
  const ParsedOptions parsed = ParseSetupOptions(argc, argv, out, err);
  if (!parsed.options) return parsed.exitCode;
  const SetupOptions& options = *parsed.options;
  try {
    const LeaguePlan plan = PlanOf(options, clock);
    WriteLeague(options.directory, plan, options.force);
    Report(options, plan, out);
    return 0;
  } catch (const SetupError& e) {
    err << "gridvane-setup: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace gv

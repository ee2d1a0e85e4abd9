#include "setup/setup_program.h"

#include <string>

#include "setup/demo_league.h"
#include "setup/league_writer.h"
#include "setup/setup_options.h"
#include "setup/setup_text.h"
#include "store/team_record.h"

namespace gv {
namespace {

int ThisYear(Clock& clock) { return std::stoi(clock.Today().substr(6)); }

LeaguePlan PlanOf(const SetupOptions& options, Clock& clock) {
  if (!options.demo) return NewLeaguePlan(options.league);
  LeaguePlan plan = DemoLeaguePlan(options.season.value_or(ThisYear(clock)));
  plan.config.dataPath = options.league.dataPath;
  return plan;
}

void Report(const SetupOptions& options, const LeaguePlan& plan, std::ostream& out) {
  const TeamRecord& league = plan.mgmt[kLeagueInfoRecord - 1];
  out << "Wrote " << (options.demo ? "the demo league \"" : "the new league \"")
      << league.teamName << "\" with " << plan.rosters.size()
      << (plan.rosters.size() == 1 ? " team in " : " teams in ")
      << options.directory.string() << " (data in " << plan.config.dataPath << ").\n"
      << "Start the league manager in that directory: cd " << options.directory.string()
      << " && gridvane\n";
}

}  // namespace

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

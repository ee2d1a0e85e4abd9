// SPDX-License-Identifier: MIT
// Start-up on the demo league: the league date, the title, every start-up file read, the data
// directory entered and the league files checked. The title's key is answered at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "session/session.h"
#include "setup/setup_program.h"
#include "shell/startup.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Answers every wait for a key with a blank; a poll finds nothing waiting.
class AnyKeyTerminal : public ScriptedTerminal {
 public:
  int ReadKey(int timeoutMs) override { return timeoutMs == 0 ? 0 : ' '; }
};

void BM_StartUpOnTheDemoLeague(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("gv-bench-start-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::ostringstream out, err;
  FakeClock setupClock("09-01-1991");
  const std::string target = dir.string();
  const char* argv[] = {"gridvane-setup", "--demo", target.c_str(), "--season", "1991"};
  if (RunSetup(5, argv, out, err, setupClock) != 0) {
    state.SkipWithError(err.str().c_str());
    return;
  }
  for (auto _ : state) {
    AnyKeyTerminal terminal;
    FakeClock clock("09-01-1991");
    Session s(terminal, clock);
    s.files.ChangeDirectory(s.files.ToDosPath(dir));
    StartUp(s);
    benchmark::DoNotOptimize(s.teamCount);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartUpOnTheDemoLeague)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv

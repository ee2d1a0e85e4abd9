// SPDX-License-Identifier: MIT
// The league manager, started in the league's start directory (the one that holds gvn.cfg) or
// given it (or a league's name) on the command line; elsewhere without one, the league list.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/files.h"
#include "platform/league_home.h"
#include "platform/settings.h"
#include "platform/terminal_check.h"
#include "session/session.h"
#include "shell/command_line.h"
#include "shell/league_list.h"
#include "shell/program.h"
#include "store/league_summary.h"

namespace {

namespace fs = std::filesystem;

// A refusal before the screen is set up: usage errors and a missing terminal end with status 2.
int Refuse(const std::string& why, int status = 2) {
  std::fprintf(stderr, "gridvane: %s\n", why.c_str());
  return status;
}

// The settings of the league in `directory` (the working directory when empty).
gv::Settings SettingsOf(const fs::path& directory) {
  return gv::Settings::LoadLayers((directory.empty() ? fs::path(".") : directory) / "gridvane.ini");
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  const gv::ParsedCommandLine parsed = gv::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  fs::path directory = parsed.options->directory;
  try {
    // The machine's and the user's settings are checked before anything else: a mistake in them
    // is said once, naming the file and the line.
    const gv::Settings settings = SettingsOf(directory);
    if (parsed.options->settings) {
      gv::PrintSettings(settings, std::cout);
      return 0;
    }
  } catch (const gv::SettingsError& e) {
    return Refuse(e.what(), 1);
  }
  std::vector<gv::LeagueSummary> leagues;
  if (directory.empty() && !gv::HoldsLeague(".")) {
    leagues = gv::KnownLeagues();
    if (leagues.empty()) {
      std::fprintf(stderr,
                   "No league here or in %s: make one with gridvane-setup NAME (or --demo NAME)\n",
                   gv::ShownPath(gv::LeagueHome()).c_str());
      return 1;
    }
  }
  const std::string problem = gv::TerminalProblem(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM"));
  if (!problem.empty()) return Refuse(problem);

  if (leagues.empty() && !directory.empty() && ::chdir(directory.c_str()) != 0)
    return Refuse("cannot enter the league directory " + directory.string() + ": " +
                  std::strerror(errno));

  gv::SystemClock clock;
  int status = 0;
  std::string farewell;
  try {
    gv::CursesTerminal terminal;
    if (!leagues.empty()) {
      gv::Ui ui(terminal);
      const std::optional<fs::path> chosen = gv::ChooseLeague(ui, clock, leagues);
      if (!chosen) return 0;
      if (::chdir(chosen->c_str()) != 0)
        throw std::runtime_error("cannot enter the league directory " + chosen->string() + ": " +
                                 std::strerror(errno));
    }
    if (gv::HoldsLeague(".")) {
      std::error_code ec;
      gv::RecordOpenedLeague(fs::current_path(ec), std::time(nullptr));
    }
    // The session's file system starts in the working directory; nothing after this reads it.
    gv::Session session(terminal, clock, SettingsOf({}));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string root = session.settings.Get(std::string("drive.") + letter);
      if (!root.empty()) session.files.MapDrive(letter, root);
    }
    status = gv::RunProgram(session, &farewell);
  } catch (const std::exception& e) {
    // The terminal could not be set up (or was already given back): say why on the console.
    return Refuse(e.what(), 1);
  }
  if (!farewell.empty()) std::fprintf(stderr, "gridvane: %s\n", farewell.c_str());
  return status;
}

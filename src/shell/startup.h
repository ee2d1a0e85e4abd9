// SPDX-License-Identifier: MIT
#pragma once
// Start-up: fixes the league date, shows the title, checks the files that must be there, loads
// the league into the Session, moves into the data directory and creates the league files that
// a new league lacks. The main menu follows.
#include <string>
#include <vector>

namespace gv {

struct Session;

// Runs every start-up step. Ends the program (ProgramExit) after a fatal start-up message.
void StartUp(Session& s);

// The steps that start-up is made of, for the tests and the benchmark.
void FillBuiltInLists(Session& s);
void LoadRealTeams(Session& s);
void LoadTeams(Session& s);
// Reads the league again after its files were replaced (an undo): the configuration, the
// leader categories, the real teams and the teams; no team is selected.
void ReloadLeague(Session& s);
std::string LeagueTitleOf(const std::string& leagueCode);
void ShowTitle(Session& s);

}  // namespace gv

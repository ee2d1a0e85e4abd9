// SPDX-License-Identifier: MIT
#pragma once
// `gridvane-tool check DIR`: reads every file of the league in DIR and says what is wrong with
// it, one line per fault: the file, the record, the field, its value and what it should be.
// Nothing is written, nothing is created.
#include <filesystem>
#include <string>
#include <vector>

#include "tool/league_files.h"

namespace gv {

// Every fault found, in the order the files are read (start files, Mgmt.dat, the roster files,
// the league records, the work files); empty for a sound league.
std::vector<std::string> CheckLeague(const std::filesystem::path& dir);

// The same for a league whose start and data directories are given (gvn.cfg's data path is not
// followed): an archive unpacked before it is put in place.
std::vector<std::string> CheckLeagueFiles(const LeagueDirectories& dirs);

// True when `text`, blanks anywhere ignored, is one whole decimal number (sign, digits, point,
// digits, an E or D exponent), as an amount due is read.
bool IsNumberText(std::string_view text);

}  // namespace gv

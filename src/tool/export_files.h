// SPDX-License-Identifier: MIT
#pragma once
// The export formats of a league report: the files each one writes into the output directory,
// by name and content.
#include <string>
#include <utility>
#include <vector>

#include "tool/league_report.h"

namespace gv {

using ExportFiles = std::vector<std::pair<std::string, std::string>>;  // name, content

// league.csv, standings.csv, categories.csv, rosters.csv, money.csv, records.csv,
// transactions.csv: UTF-8, a header row, CR LF line ends.
ExportFiles CsvExport(const LeagueReport& report);

// league.json: the whole report in one document (see gridvane-tool(1) for its schema).
ExportFiles JsonExport(const LeagueReport& report);

// index.html (standings and the week's winners), one page per team (team1.html ..),
// categories.html, records.html, transactions.html and their stylesheet style.css.
ExportFiles HtmlExport(const LeagueReport& report);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Week files in the column layouts of the nflverse weekly player statistics (the older offense,
// defense and kicking files and the newer combined one), written from figures of the test's
// own making: every column of the published header in its order, the columns a row does not
// set left empty, names quoted.
#include <map>
#include <string>
#include <vector>

namespace gv::test {

enum class NflverseSampleLayout { kOffense, kDefense, kKicking, kCombined };

struct NflverseSampleRow {
  std::string playerId;
  std::string name;  // the display name; player_name gets its short form
  std::string position;
  std::string club;
  int season = 0;
  int week = 0;
  std::string seasonType = "REG";
  std::map<std::string, std::string> figures;  // column -> text ("12", "0.5", "NA")
};

// The published header of a layout.
const std::vector<std::string>& NflverseSampleHeader(NflverseSampleLayout layout);

// The whole file: the header and a line per row (CR LF line ends when `crlf`).
std::string NflverseSampleFile(NflverseSampleLayout layout,
                               const std::vector<NflverseSampleRow>& rows, bool crlf = false);

}  // namespace gv::test

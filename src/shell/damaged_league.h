// SPDX-License-Identifier: MIT
#pragma once
// What start-up finds wrong with a league before it uses it, by the rules that gridvane-tool
// check applies too (session/league_rules.h): a file whose size does not fit its layout, a
// team's roster file that is missing, a link out of the league, or a value that would load as
// garbage. Each check reads and never writes; the first fault found is the one named.
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"

namespace gv {

struct LeagueDamage {
  std::string file;   // the name start-up opens it by (DOS-style, possibly a full path)
  std::string fault;  // "1427 bytes, should be at least 1428 (17 records of 84 bytes)"
};

// The first file of `names` that is there and does not fit its layout, before start-up reads
// it. A missing file is no fault here: start-up has its own messages for those.
std::optional<LeagueDamage> MisfitFile(const FileSystem& files,
                                       const std::vector<std::string>& names);

// The first fault of the league whose start directory is s.startDirectory and whose data
// directory is the current one, by every rule of the league's judge.
std::optional<LeagueDamage> FirstFault(const Session& s);

}  // namespace gv

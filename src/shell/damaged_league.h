// SPDX-License-Identifier: MIT
#pragma once
// What start-up finds wrong with a league before it uses it: a file whose size does not fit its
// layout, a team's roster file that is missing, or a value that no screen can show (money that
// is no number, a roster size outside 1 to 30, a passer-rating term beyond the rating's scale).
// Each check reads and never writes; the first fault found is the one named.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace gv {

struct LeagueDamage {
  std::string file;   // the name start-up opens it by (DOS-style, possibly a full path)
  std::string fault;  // "1427 bytes, should be at least 1428 (17 records of 84 bytes)"
};

// The first file of `names` that is there and does not fit its layout. A missing file is no
// fault here: start-up has its own messages for those.
std::optional<LeagueDamage> MisfitFile(const FileSystem& files,
                                       const std::vector<std::string>& names);

// The first roster file of teams 1 to s.teamCount that is missing or does not fit its layout.
std::optional<LeagueDamage> DamagedRoster(const Session& s);

// The first value no screen can show: in the loaded configuration, in Mgmt.dat (the teams and
// the league's two records), in the teams' roster files, in lgrecord.dat when it is there and in
// the rating table. The files have been checked against their layouts already.
std::optional<LeagueDamage> UnshowableValue(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Loads a fixture league into a Session the way start-up does, for tests that run one operation
// on it: the configuration, the leader flags, the team records kept open, the built-in lists,
// the real teams and the teams, and the window styles. The current directory must be the
// league's start directory, which the fixture's Write makes the data directory too by default.
#include "session/session.h"
#include "support/fixture_league.h"

namespace gv::test {

void LoadLeague(Session& s, const FixtureLeague& league);

}  // namespace gv::test

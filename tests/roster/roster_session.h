#pragma once
// A Session over a league in a temporary directory, for the roster screens: the test is inside
// the league's directory, team 1 is selected and its roster file is in use.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/scripted_terminal.h"
#include "session/session.h"
#include "store/player_record.h"
#include "support/temp_dir.h"

namespace gv::test {

class RosterSessionTest : public ::testing::Test {
 protected:
  RosterSessionTest();

  // Writes a player into place `place` of team `team`'s roster file.
  void PutPlayer(int team, int place, const std::string& name, int position);
  PlayerRecord ReadPlayer(int team, int place) const;
  // The raw bytes of team `team`'s roster file.
  std::string FileBytes(int team) const;

  TempDir dir;
  ScopedCurrentDirectory inLeague{dir.path()};
  ScriptedTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

// `n` copies of a cp437 glyph.
std::string Glyphs(int code, int n = 1);

}  // namespace gv::test

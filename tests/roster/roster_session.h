// SPDX-License-Identifier: MIT
#pragma once
// A Session over a fixture league in a temporary directory, for the roster screens. A test puts
// its players into `lg` and calls Start(): the league is written, the test moves into its data
// directory, team 1 is selected and its roster file is in use. The league uses defence unless a
// test says otherwise (in `lg` before Start, or in s.config after it).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "session/session.h"
#include "store/player_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"

namespace gv::test {

class RosterSessionTest : public ::testing::Test {
 protected:
  RosterSessionTest();

  void Start();
  // Puts a player into place `place` of team `team`'s roster (before Start).
  void Put(int team, int place, const std::string& name, int position);
  PlayerRecord ReadPlayer(int team, int place) const { return ReadPlayerRecord(data, team, place); }
  // The raw bytes of team `team`'s roster file.
  std::string FileBytes(int team) const;

  TempDir dir;
  FixtureLeague lg;
  std::filesystem::path data;
  ScriptedTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

// `n` copies of a cp437 glyph.
std::string Glyphs(int code, int n = 1);

}  // namespace gv::test

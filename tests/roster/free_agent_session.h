// SPDX-License-Identifier: MIT
#pragma once
// A Session loaded from a fixture league as start-up loads it, for the screens that sign and
// release players and book their fees. The terminal tells keys typed ahead of a YES/NO question
// (which discards them) from the answer. A test puts what matters into `lg` and calls Start():
// the league is written, the test moves into its data directory, team 1 is selected and its
// roster file is in use; the league date is 09-01-1991.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "store/player_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/temp_dir.h"

namespace gv::test {

class FreeAgentSessionTest : public ::testing::Test {
 protected:
  FreeAgentSessionTest();

  void Start();
  // Starts again on a fresh copy of the league, for a table of cases that each change it.
  void Restart();

  // Keys typed: codes, the characters of a text, the answer to a YES/NO question that starts on
  // `startsOnYes`.
  void Keys(std::initializer_list<int> codes);
  void Type(const std::string& text);
  void Answer(bool yes, bool startsOnYes);

  PlayerRecord Player(int place) const { return ReadPlayerRecord(data, 1, place); }
  TeamRecord Team(int k) const { return ReadTeamRecord(data, k); }
  // The whole of a file of the data directory ("" when it is missing).
  std::string Bytes(const std::string& name) const;
  // The lines of transact.dat after its heading.
  std::vector<std::string> LoggedLines() const;
  // Every file the operations may change: the roster, the team records, the log.
  std::string LeagueFiles() const;

  TempDir dir;
  FixtureLeague lg;
  std::filesystem::path data;
  FlushPointTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

}  // namespace gv::test

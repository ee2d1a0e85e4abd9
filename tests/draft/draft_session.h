// SPDX-License-Identifier: MIT
#pragma once
// A Session on a fixture league for the draft: the league is written, the test moves into its
// data directory and the session is loaded as start-up loads it; no team is selected. The league
// date is 09-01-1991. A test puts what matters into `lg`, calls Start(), queues keys and runs
// PlayerDraft; helpers type the keys of the common screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "session/session.h"
#include "store/player_record.h"
#include "store/standing_record.h"
#include "store/team_record.h"
#include "support/fake_clock.h"
#include "support/fixture_league.h"
#include "support/flush_point_terminal.h"
#include "support/temp_dir.h"

namespace gv::test {

// `text` centred in `width` columns, as the screens centre their lines.
std::string CenterLine(std::string text, int width);

class DraftSessionTest : public ::testing::Test {
 protected:
  DraftSessionTest();

  void Start();
  // Starts again on a fresh copy of the league as `lg` now holds it, for a table of cases.
  void Restart();

  void Keys(std::initializer_list<int> codes) { term.PushKeys(codes); }
  void Type(const std::string& text);
  // The answer to a YES/NO question that opens on YES (`startsOnYes`) or NO.
  void Answer(bool yes, bool startsOnYes);
  // The team menu's entry `entry` (1..7) chosen with Enter.
  void Menu(int entry);
  // A whole draft pick from the team menu: Select Player, the name, the first entry of the
  // position menu (QB) and of the real-team chooser, YES to "Is Data Correct?".
  void DraftPick(const std::string& name);

  PlayerRecord Player(int team, int place) const { return ReadPlayerRecord(data, team, place); }
  TeamRecord Team(int k) const { return ReadTeamRecord(data, k); }
  StandingRecord Order(int k) const;
  // The whole of a file of the data directory ("" when it is missing).
  std::string Bytes(const std::string& name) const;
  // Every file of the data directory, name and bytes.
  std::string LeagueFiles() const;
  // The team named on the team screen (row 9), trimmed.
  std::string TeamOnScreen() const;

  TempDir dir;
  FixtureLeague lg;
  std::filesystem::path data;
  FlushPointTerminal term;
  FakeClock clock;
  Session s{term, clock};
};

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "roster/count_roster.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "roster_session.h"

namespace gv::test {
namespace {

// Checks the count of filled roster places for a given team against the limit set by the
// configured roster size, and what happens when that team's file is missing.
class CountRosterPlayersTest : public RosterSessionTest {};

TEST_F(CountRosterPlayersTest, CountsOnlyPlacesUpToTheRosterSize) {
  for (int place : {1, 5, 20, 21, 30}) Put(2, place, "Player", 14);
  Put(2, 32, "released players", 0);
  Start();
  struct Case {
    float rosterSize;
    int count;
  };
  // The size is rounded to a whole place: 20.4 counts places 1, 5 and 20, while 20.6 reaches place
  // 21 as well. At 45 the entry in place 32 still stays out.
  for (const Case c : {Case{20, 3}, Case{20.4f, 3}, Case{20.6f, 4}, Case{30, 5}, Case{45, 5},
                       Case{0, 0}, Case{4, 1}}) {
    s.config.rosterSize = c.rosterSize;
    EXPECT_EQ(CountRosterPlayers(s, 2), c.count) << "roster size " << c.rosterSize;
  }
  EXPECT_EQ(CountRosterPlayers(s, 1), 0);
  EXPECT_EQ(s.rosterFileTeam, 1);  // the roster file in use is left alone
  EXPECT_TRUE(s.rosterFile->IsOpen());
}

TEST_F(CountRosterPlayersTest, MissingRosterFileIsFatalAndNotCreated) {
  Start();
  try {
    CountRosterPlayers(s, 3);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, 53);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "team3.dat"));
}

}  // namespace
}  // namespace gv::test

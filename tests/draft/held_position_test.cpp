// SPDX-License-Identifier: MIT
#include "draft/held_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gv {
namespace {

// Checks the text that holds a draft's position, in both directions: each case is formatted,
// compared, then parsed back field by field. Round and picks are padded with blanks to two columns
// and the season answer with a zero, so round 3 with 2 picks gives " 3  2 02".
TEST(HeldPositionTest, TextOfRoundPicksAndAnswerAndBack) {
  struct Case {
    DraftPosition position;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{3, 2, kSeasonNotStarted}, " 3  2 02"},
      {{2, 0, kSeasonStarted}, " 2  0 01"},
      {{12, 10, kSeasonNotStarted}, "12 10 02"},
      {{1, 14, kSeasonStarted}, " 1 14 01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeldPositionText(c.position), c.text);
    const DraftPosition back = ParseHeldPosition(c.text);
    EXPECT_EQ(back.round, c.position.round) << c.text;
    EXPECT_EQ(back.picksMade, c.position.picksMade) << c.text;
    EXPECT_EQ(back.seasonStarted, c.position.seasonStarted) << c.text;
  }
}

TEST(HeldPositionTest, AShortOrBlankTextReadsAsZeros) {
  const DraftPosition none = ParseHeldPosition("00 00 00");
  EXPECT_EQ(none.round, 0);
  EXPECT_EQ(none.picksMade, 0);
  EXPECT_EQ(none.seasonStarted, 0);
  // The text ends after the round, so the picks read as 0.
  EXPECT_EQ(ParseHeldPosition(" 4").round, 4);
  EXPECT_EQ(ParseHeldPosition(" 4").picksMade, 0);
}

}  // namespace
}  // namespace gv

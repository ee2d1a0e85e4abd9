// SPDX-License-Identifier: MIT
#include "stats/passer_rating.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "store/rating_table.h"
#include "support/temp_dir.h"

namespace gv {
namespace {

// A rating table built from the published formula: record k holds (y - 3) x 0.25 for
// y = 3.00 + (k - 1) / 100. Remembers which records were asked for.
struct FakeTable {
  std::vector<int> asked;
  YardsTermLookup Lookup() {
    return [this](int k) {
      asked.push_back(k);
      return static_cast<float>((k - 1) * 0.0025);
    };
  }
};

TEST(RatioHelpers, RoundAndRefuseNonPositive) {
  EXPECT_FLOAT_EQ(PercentOf(3, 7), 42.9f);
  EXPECT_FLOAT_EQ(PercentOf(1, 80), 1.3f);  // 1.25 rounds up
  EXPECT_EQ(PercentOf(0, 7), 0.0f);
  EXPECT_EQ(PercentOf(3, 0), 0.0f);
  EXPECT_EQ(PercentOf(-3, 7), 0.0f);
  EXPECT_FLOAT_EQ(PerAttempt(10, 3), 3.33f);
  EXPECT_FLOAT_EQ(PerAttempt(2, 3), 0.67f);
  EXPECT_EQ(PerAttempt(-5, 3), 0.0f);
  EXPECT_EQ(PerAttempt(5, 0), 0.0f);
}

TEST(PasserRating, NoAttemptsNoRatingAndNoTableRead) {
  FakeTable table;
  EXPECT_EQ(PasserRating(0, 12, 180, 1, 1, table.Lookup()), 0.0f);
  EXPECT_TRUE(table.asked.empty());
}

TEST(PasserRating, TermsTable) {
  const struct {
    int att, comp, yards, td, ints;
    float completion, yardsTerm;
    int record;
    float touchdowns, interceptions;
  } cases[] = {
      {20, 12, 180, 1, 1, 1.5f, 1.5f, 601, 1.0f, 1.125f},
      {10, 2, 50, 0, 0, 0.0f, 0.5f, 201, 0.0f, 2.375f},          // 20 % completed
      {10, 8, 50, 0, 0, 2.375f, 0.5f, 201, 0.0f, 2.375f},        // 80 % completed
      {10, 5, -20, 0, 0, 1.0f, 0.0f, 0, 0.0f, 2.375f},           // a loss: no table read
      {10, 5, 140, 0, 0, 1.0f, 2.375f, 0, 0.0f, 2.375f},         // 14.00 a pass: no table read
      {10, 5, 125, 0, 0, 1.0f, 2.375f, 951, 0.0f, 2.375f},       // 12.50 is the last record
      {10, 5, 30, 0, 0, 1.0f, 0.0f, 1, 0.0f, 2.375f},            // 3.00 is the first
      {8, 4, 40, 1, 0, 1.0f, 0.5f, 201, 2.375f, 2.375f},         // 12.5 % touchdowns
      {9, 4, 45, 1, 0, 0.72f, 0.5f, 201, 2.2222f, 2.375f},       // 11.111 %
      {10, 5, 50, 0, 1, 1.0f, 0.5f, 201, 0.0f, 0.0f},            // 10 % intercepted
      {100, 50, 307, 0, 0, 1.0f, 0.015f, 7, 0.0f, 2.375f},       // 3.07 is just below 3.07
      {1000, 301, 5000, 0, 0, 0.005f, 0.5f, 201, 0.0f, 2.375f},  // 30.1 % is in the formula
      {1000, 774, 5000, 0, 0, 2.37f, 0.5f, 201, 0.0f, 2.375f},   // and so is 77.4 %
      {1000, 500, 5000, 119, 95, 1.0f, 0.5f, 201, 2.38f, 0.0f},  // 11.9 % and 9.5 %
  };
  for (const auto& c : cases) {
    FakeTable table;
    const PasserRatingTerms t = RatingTerms(c.att, c.comp, c.yards, c.td, c.ints, table.Lookup());
    SCOPED_TRACE(testing::Message()
                 << c.att << "-" << c.comp << "-" << c.yards << "-" << c.td << "-" << c.ints);
    EXPECT_NEAR(t.completion, c.completion, 1e-4);
    EXPECT_NEAR(t.yards, c.yardsTerm, 1e-4);
    EXPECT_EQ(t.yardsRecord, c.record);
    EXPECT_EQ(table.asked, c.record ? std::vector<int>{c.record} : std::vector<int>{});
    EXPECT_NEAR(t.touchdowns, c.touchdowns, 1e-4);
    EXPECT_NEAR(t.interceptions, c.interceptions, 1e-4);
  }
}

TEST(PasserRating, SumsTheTermsScaledToOneDecimal) {
  FakeTable table;
  // (1.5 + 1.5 + 1.0 + 1.125) x 100 / 6 = 85.41...
  EXPECT_FLOAT_EQ(PasserRating(20, 12, 180, 1, 1, table.Lookup()), 85.4f);
  // The best possible: every term at 2.375.
  EXPECT_FLOAT_EQ(PasserRating(10, 8, 140, 2, 0, table.Lookup()), 158.3f);
  // The worst: every term at 0.
  EXPECT_FLOAT_EQ(PasserRating(10, 2, 10, 0, 1, table.Lookup()), 0.0f);
}

TEST(PasserRating, ReadsTheYardsTermFromTheRatingTableFile) {
  test::TempDir dir;
  FileSystem files;
  const std::string path = dir.Dos() + "\\qbag.dta";
  std::vector<float> terms(kYardsTermRecords, 0.0f);
  terms[600] = 2.0f;  // record 601, 9.00 yards a pass
  WriteYardsTable(files, path, terms);
  // (1.5 + 2.0 + 1.0 + 1.125) x 100 / 6 = 93.75
  EXPECT_FLOAT_EQ(PasserRating(20, 12, 180, 1, 1, files, path), 93.8f);
  // The standard table gives what the published formula gives.
  WriteYardsTable(files, path, StandardYardsTable());
  EXPECT_FLOAT_EQ(PasserRating(20, 12, 180, 1, 1, files, path), 85.4f);
}

TEST(PasserRating, MissingRatingTableIsFatal) {
  test::TempDir dir;
  FileSystem files;
  try {
    PasserRating(20, 12, 180, 1, 1, files, dir.Dos() + "\\qbag.dta");
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, 53);
  }
  EXPECT_EQ(PasserRating(0, 0, 0, 0, 0, files, dir.Dos() + "\\qbag.dta"), 0.0f);  // nothing read
}

}  // namespace
}  // namespace gv

// SPDX-License-Identifier: MIT
#include "ui/typed_amount.h"

#include <gtest/gtest.h>

#include <optional>

namespace gv {
namespace {

// One text, read by every kind of money field: a price or a fee (signing price, auction price,
// trade fee share) takes no sign; a payment may take one.
TEST(ReadMoney, EveryFieldReadsATextTheSameWay) {
  const struct {
    const char* typed;
    std::optional<double> price;
    std::optional<double> payment;
  } cases[] = {
      {"", 0.0, 0.0},
      {"25", 25.0, 25.0},
      {"$12.50", 12.5, 12.5},
      {" $ 7 ", 7.0, 7.0},
      {"1 0", 10.0, 10.0},  // blanks anywhere are passed over
      {".5", .5, .5},
      {"25.", 25.0, 25.0},
      {"1,500", 1500.0, 1500.0},
      {"$1,500.25", 1500.25, 1500.25},
      {"12,345,678", 12345678.0, 12345678.0},
      {"$1,5", std::nullopt, std::nullopt},  // a comma only between groups of three
      {"1,50", std::nullopt, std::nullopt},
      {",500", std::nullopt, std::nullopt},
      {"1500,", std::nullopt, std::nullopt},
      {"1234,567", std::nullopt, std::nullopt},
      {"12.345", std::nullopt, std::nullopt},  // cents have two places
      {"1.2.3", std::nullopt, std::nullopt},
      {"-20", std::nullopt, -20.0},  // no price or fee is negative
      {"$-5", std::nullopt, -5.0},
      {"-$5", std::nullopt, -5.0},
      {"-", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt},
      {"$", 0.0, 0.0},
      {"$$5", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1O", std::nullopt, std::nullopt},
      {"1E+30", std::nullopt, std::nullopt},
      {"9E99", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ReadMoney(c.typed), c.price);
    EXPECT_EQ(ReadMoney(c.typed, MoneySign::kMayBeNegative), c.payment);
  }
}

TEST(ReadCount, OnlyWholeDigitsAreACount) {
  const struct {
    const char* typed;
    std::optional<int> count;
  } cases[] = {
      {"3", 3},
      {" 12 ", 12},
      {"0", 0},
      {"", std::nullopt},
      {"ab", std::nullopt},
      {"-1", std::nullopt},
      {"2.5", std::nullopt},
      {"1e3", std::nullopt},
      {"9999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ReadCount(c.typed), c.count);
  }
}

}  // namespace
}  // namespace gv

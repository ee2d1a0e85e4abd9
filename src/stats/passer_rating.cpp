// SPDX-License-Identifier: MIT
#include "stats/passer_rating.h"

#include <cmath>

#include "store/rating_table.h"
#include "ui/numtext.h"

namespace gv {
namespace {

// The rating works in single precision throughout, constants included: the bounds below are
// compared against single values, so 30.1 itself lies inside the completion formula.
float CompletionTerm(float percent) {
  if (percent < 30.1f) return 0.0f;
  if (percent > 77.4f) return 2.375f;
  return percent * 0.05f - 1.5f;
}

float TouchdownTerm(float percent) { return percent > 11.9f ? 2.375f : percent * 0.2f; }

float InterceptionTerm(float percent) { return percent > 9.5f ? 0.0f : 2.375f - percent * 0.25f; }

// count / attempts x 100 to three decimals.
float PercentToThousandths(int count, int attempts) {
  return static_cast<float>(RoundTo(static_cast<double>(count) / attempts * 100.0, -3));
}

// The table record for an average of y yards (3.00 to 12.50) per attempt. Taken in double from
// the single y, so an average such as 3.07, whose single lies just below the hundredth, gives
// the record of the hundredth below it.
int YardsRecord(float y) {
  return static_cast<int>(std::floor(static_cast<double>(y) * 100.0 - 300.0)) + 1;
}

}  // namespace

float PercentOf(int part, int whole) {
  if (part <= 0 || whole <= 0) return 0.0f;
  return static_cast<float>(RoundTo(static_cast<double>(part) / whole * 100.0, -1));
}

float PerAttempt(int amount, int count) {
  if (amount <= 0 || count <= 0) return 0.0f;
  return static_cast<float>(RoundTo(static_cast<double>(amount) / count, -2));
}

PasserRatingTerms RatingTerms(int attempts, int completions, int yards, int touchdowns,
                              int interceptions, const YardsTermLookup& yardsTerm) {
  PasserRatingTerms terms;
  if (attempts == 0) return terms;
  terms.completion = CompletionTerm(PercentOf(completions, attempts));
  // Unlike PerAttempt, the average is taken for any yardage: a loss gives term 0.
  const auto y = static_cast<float>(RoundTo(static_cast<double>(yards) / attempts, -2));
  if (y > 12.5f) {
    terms.yards = 2.375f;
  } else if (y >= 3.0f) {
    terms.yardsRecord = YardsRecord(y);
    terms.yards = yardsTerm(terms.yardsRecord);
  }
  terms.touchdowns = TouchdownTerm(PercentToThousandths(touchdowns, attempts));
  terms.interceptions = InterceptionTerm(PercentToThousandths(interceptions, attempts));
  return terms;
}

float PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions,
                   const YardsTermLookup& yardsTerm) {
  if (attempts == 0) return 0.0f;
  const PasserRatingTerms t =
      RatingTerms(attempts, completions, yards, touchdowns, interceptions, yardsTerm);
  const float sum = t.completion + t.yards + t.touchdowns + t.interceptions;
  return static_cast<float>(RoundTo(sum * 100.0f / 6.0f, -1));
}

float PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions,
                   const FileSystem& files, const std::string& ratingTablePath) {
  return PasserRating(attempts, completions, yards, touchdowns, interceptions,
                      [&](int k) { return ReadYardsTerm(files, ratingTablePath, k); });
}

}  // namespace gv

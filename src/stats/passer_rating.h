// SPDX-License-Identifier: MIT
#pragma once
// The quarterback rating (the published passer rating) and the two ratio helpers that the
// statistics views share. All results are single-precision reals, as the views show them.
#include <functional>
#include <string>

#include "platform/files.h"

namespace gv {

// part / whole x 100 to one decimal; 0 unless both are above 0.
float PercentOf(int part, int whole);
// amount / count to two decimals; 0 unless both are above 0.
float PerAttempt(int amount, int count);

// The yards-per-attempt term stored for record k (1 = 3.00 yards, 951 = 12.50) of the rating
// table.
using YardsTermLookup = std::function<float(int k)>;

// The four terms of a rating, each from 0 to 2.375. `yardsRecord` is the rating-table record
// the yards term came from, 0 when it was not looked up.
struct PasserRatingTerms {
  float completion = 0;
  float yards = 0;
  float touchdowns = 0;
  float interceptions = 0;
  int yardsRecord = 0;
};

// The terms for a passer's figures; all zero for 0 attempts (nothing is looked up then).
PasserRatingTerms RatingTerms(int attempts, int completions, int yards, int touchdowns,
                              int interceptions, const YardsTermLookup& yardsTerm);

// The rating, 0 to about 158, to one decimal; 0 for 0 attempts.
float PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions,
                   const YardsTermLookup& yardsTerm);
// The same with the yards term read from the rating table file at `ratingTablePath` (qbag.dta),
// opened for the one record and closed again. A missing table is a fatal error (53).
float PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions,
                   const FileSystem& files, const std::string& ratingTablePath);

}  // namespace gv

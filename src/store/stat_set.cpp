// SPDX-License-Identifier: MIT
#include "store/stat_set.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace gv {

namespace {

// Gives the named fields of a StatSet access by number. Get and Set check the number first, so the
// default branch of their switches can only mean statistic 14. Set narrows 3 and 13 to float and
// sends the others through StatWhole. Both checks throw before a field is assigned, so a refused
// Set or Add leaves the set unchanged.
void CheckStatNumber(int s) {
  if (s < 1 || s > kStatCount) {
    throw FatalError(err::kSubscriptOutOfRange, "error 9: statistic " + std::to_string(s));
  }
}

// The nearest whole number, a half to the even neighbour (the default rounding mode); a value
// beyond any whole-number field is an overflow.
int StatWhole(double value) {
  // In the default mode 2.5 gives 2 and 3.5 gives 4.
  double whole = std::nearbyint(value);
  // The range test is negated so that NaN, which fails both comparisons, throws too; converting it
  // to int would be undefined.
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
    throw FatalError(err::kOverflow, "error 6: " + std::to_string(value) + " is too large");
  }
  return static_cast<int>(whole);
}

}  // namespace

double StatSet::Get(int s) const {
  CheckStatNumber(s);
  switch (s) {
    case 1: return passAttempts;
    case 2: return passCompletions;
    case 3: return passYards;
    case 4: return passTouchdowns;
    case 5: return passInterceptions;
    case 6: return rushAttempts;
    case 7: return rushYards;
    case 8: return receptions;
    case 9: return receivingYards;
    case 10: return touchdowns;
    case 11: return fieldGoals;
    case 12: return extraPoints;
    case 13: return sacks;
    default: return defInterceptions;
  }
}

void StatSet::Set(int s, double value) {
  CheckStatNumber(s);
  if (IsRealStat(s)) {
    (s == kStatPassYards ? passYards : sacks) = static_cast<float>(value);
    return;
  }
  // The reals 3 and 13 have already returned, so the switch below has no case for them.
  int whole = StatWhole(value);
  switch (s) {
    case 1: passAttempts = whole; break;
    case 2: passCompletions = whole; break;
    case 4: passTouchdowns = whole; break;
    case 5: passInterceptions = whole; break;
    case 6: rushAttempts = whole; break;
    case 7: rushYards = whole; break;
    case 8: receptions = whole; break;
    case 9: receivingYards = whole; break;
    case 10: touchdowns = whole; break;
    case 11: fieldGoals = whole; break;
    case 12: extraPoints = whole; break;
    default: defInterceptions = whole; break;
  }
}

}  // namespace gv

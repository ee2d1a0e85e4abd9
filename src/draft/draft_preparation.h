// SPDX-License-Identifier: MIT
#pragma once
// Before the first pick of a new draft or auction: the check that last season is closed out,
// the keeper limit, the option-year marks, the kept salaries or the draft fee charged, and the
// order in which the teams pick.
#include <optional>
#include <string>
#include <vector>

#include "store/standing_record.h"

namespace gv {

struct Session;

inline constexpr const char* kDraftOrderFile = "standing.dat";

// False, after the "Season In Progress" popup, when any rostered player has passing attempts,
// rushing attempts or receiving yards this season: the draft cannot begin. Writes nothing.
bool SeasonMayStart(Session& s);

// Runs the preparation of a new draft. Returns the season-started answer (1 YES, 2 NO), or
// nothing when the commissioner abandoned it (Esc at a keeper popup, or a team over the keeper
// limit); nothing is written until the keeper check has passed. Its last write marks the draft
// as held at round 1 with no picks made, in the same record that receives the money collected,
// so that the preparation can never run twice for one draft: leaving the draft without a hold,
// or a stop in the middle of it, resumes it instead of charging every team again.
std::optional<int> PrepareNewDraft(Session& s);

// True when `amount` is more than `funds` by a cent or more. Money is compared in whole cents,
// as the screens show it, so that a kept salary or a price that uses up a team's funds exactly
// is never refused for the binary fractions of its figures (0.10 and 99.90 as singles add up
// to a little more than 100).
bool ExceedsFunds(double amount, double funds);

// The name with the option-year marker: "!" directly after its last character, unless the 20
// places of the name field are full.
std::string OptionYearName(const std::string& name);

// The draft order of teams 1..N from their standings places (places[k - 1] for team k): the
// largest place first, ties in team order, as the exchange sort of the order file leaves them.
std::vector<StandingRecord> DraftOrder(const std::vector<float>& places);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// The places of the roster file in use: the selected team's roster, opened by SelectTeam.
#include "store/player_record.h"
#include "store/record_file.h"

namespace gv {

struct Session;

// The roster file in use; a roster screen reached without one ends in the fatal-error window
// (bad file number) instead of reading a file that is not there.
RecordFile& RosterInUse(Session& s);

// Roster place k (record k) of the roster file in use.
PlayerRecord ReadPlace(Session& s, int place);

// The first open place among places 1 to the roster size of the roster file in use, 0 when
// every place is taken.
int FirstOpenRosterPlace(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "roster/count_roster.h"

#include "session/session.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace gv {

// Reads the places one by one through a RecordFile of its own and counts those IsOpenPlace
// rejects; a roster size below 1 gives 0.
int CountRosterPlayers(Session& s, int team) {
  const RecordFile roster(s.files, TeamFileName(team), PlayerRecord::kSize,
                          RecordFile::IfMissing::kFail);
  int count = 0;
  for (int place = 1; place <= s.RosterSize(); ++place)
    if (!IsOpenPlace(ReadRecord<PlayerRecord>(roster, place))) ++count;
  return count;
}

}  // namespace gv

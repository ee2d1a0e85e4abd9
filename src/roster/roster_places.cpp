// SPDX-License-Identifier: MIT
#include "roster/roster_places.h"

#include "platform/errors.h"
#include "session/session.h"

namespace gv {

// Gives access to the open roster file by place number; each read goes through RosterInUse, and
// the search for an open place stops at the first one it finds.
RecordFile& RosterInUse(Session& s) {
  if (!s.rosterFile || !s.rosterFile->IsOpen())
    throw FatalError(err::kBadFileNumber, "no roster file open");
  return *s.rosterFile;
}

PlayerRecord ReadPlace(Session& s, int place) {
  return ReadRecord<PlayerRecord>(RosterInUse(s), place);
}

int FirstOpenRosterPlace(Session& s) {
  for (int place = 1; place <= s.RosterSize(); ++place)
    if (IsOpenPlace(ReadPlace(s, place))) return place;
  return 0;
}

}  // namespace gv

#include "roster/roster_places.h"

#include "platform/errors.h"
#include "session/session.h"

namespace gv {

RecordFile& RosterInUse(Session& s) {
  if (!s.rosterFile || !s.rosterFile->IsOpen())
    throw FatalError(err::kBadFileNumber, "no roster file open");
  return *s.rosterFile;
}

PlayerRecord ReadPlace(Session& s, int place) {
  return ReadRecord<PlayerRecord>(RosterInUse(s), place);
}

}  // namespace gv

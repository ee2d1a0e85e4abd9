// SPDX-License-Identifier: MIT
#include "roster/release_player.h"

#include "roster/roster_places.h"
#include "session/session.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "ui/numtext.h"

namespace gv {

void ReleasePlayer(Session& s, int place) {
  s.Enter("Release Player");
  RecordFile& roster = RosterInUse(s);
  PlayerRecord player = ReadPlace(s, place);

  PlayerRecord released = ReadPlace(s, kReleasedPlayersRecord);
  for (int st = 1; st <= kStatCount; ++st) {
    const double active = ActiveStat(player, st);
    released.season.Add(st, IsRealStat(st) ? RoundHalfEven(active) : active);
  }
  released.name = "released players";
  WriteRecord(roster, kReleasedPlayersRecord, released);

  EmptyPlayerRecord(player);
  ZeroPlayerStats(player);
  WriteRecord(roster, place, player);
}

}  // namespace gv

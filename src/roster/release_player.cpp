// SPDX-License-Identifier: MIT
#include "roster/release_player.h"

#include <cmath>

#include "roster/roster_places.h"
#include "session/session.h"
#include "store/player_record.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "ui/numtext.h"

namespace gv {
namespace {

// The released-players record with the active statistics of `player` added.
PlayerRecord WithReleased(PlayerRecord released, const PlayerRecord& player) {
  for (int st = 1; st <= kStatCount; ++st) {
    const double active = ActiveStat(player, st);
    // The player's figure is rounded before it is added, not the sum: two players with 2.5 each
    // add 2 + 2 = 4.
    released.season.Add(st, IsRealStat(st) ? RoundHalfEven(active) : active);
  }
  released.name = "released players";
  return released;
}

}  // namespace

bool ReleasedRecordHolds(Session& s, const std::vector<int>& places) {
  PlayerRecord released = ReadPlace(s, kReleasedPlayersRecord);
  // The sum builds up in memory over all the places, so players who fit one by one but not
  // together are caught: 20000 + 20000 is past 32767.
  for (const int place : places) released = WithReleased(released, ReadPlace(s, place));
  for (int st = 1; st <= kStatCount; ++st) {
    if (IsRealStat(st)) continue;
    const double whole = std::nearbyint(released.season.Get(st));
    // The negated range test also refuses a NaN, for which both comparisons are false.
    if (!(whole >= -32768.0 && whole <= 32767.0)) return false;
  }
  return true;
}

void ReleasePlayer(Session& s, int place) {
  s.Enter("Release Player");
  RecordFile& roster = RosterInUse(s);
  PlayerRecord player = ReadPlace(s, place);
  WriteRecord(roster, kReleasedPlayersRecord,
              WithReleased(ReadPlace(s, kReleasedPlayersRecord), player));
  // Emptying comes after the statistics went into record 32; done sooner, it would add zeros
  // there.
  EmptyPlayerRecord(player);
  ZeroPlayerStats(player);
  WriteRecord(roster, place, player);
}

}  // namespace gv

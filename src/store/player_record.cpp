// SPDX-License-Identifier: MIT
#include "store/player_record.h"

#include <cmath>
#include <string>

#include "platform/errors.h"
#include "store/field_codec.h"

namespace gv {

namespace {

// Each set starts where the one before it ends: 20 + 32 = 52, 52 + 32 = 84, and 84 + 30 = 114 is
// where the contract fields begin. Widening a statistic moves everything behind it.
constexpr std::size_t kSeasonAt = 20;
constexpr std::size_t kBenchAt = 52;
constexpr std::size_t kLastWeekAt = 84;

// Offsets inside a set, by statistic number. Passing yards take 4 bytes in SEASON and BENCH but 2
// in LAST WEEK, so the statistics after it sit 2 bytes earlier there.
std::size_t StatOffset(int s, bool lastWeek) {
  // Entry 0 is filler because statistics count from 1. Sacks, statistic 13, sit at 26 in a full
  // set and at 26 - 2 = 24 in LAST WEEK.
  static constexpr std::size_t kFull[kStatCount + 1] = {0,  0,  2,  4,  8,  10, 12, 14,
                                                        16, 18, 20, 22, 24, 26, 30};
  return kFull[s] - (lastWeek && s > kStatPassYards ? 2 : 0);
}

StatSet DecodeSet(std::span<const std::uint8_t> bytes, std::size_t at, bool lastWeek) {
  StatSet set;
  for (int s = 1; s <= kStatCount; ++s) {
    std::size_t offset = at + StatOffset(s, lastWeek);
    // EncodeSet makes the same choice between f32 and i16; if the two tests drift apart, a stored
    // set no longer reads back.
    bool real = s == kStatSacks || (s == kStatPassYards && !lastWeek);
    set.Set(s, real ? static_cast<double>(field::GetF32(bytes, offset))
                    : static_cast<double>(field::GetI16(bytes, offset)));
  }
  return set;
}

// The nearest whole number (a half to the even neighbour) of a value bound for an i16 field; one
// outside the field's range is an overflow.
int WholeForI16(double value) {
  double whole = std::nearbyint(value);
  // The test follows the rounding, so 32767.4 fits as 32767 while 32767.5 becomes 32768 and is
  // refused. It is written in the negative so that a NaN, which fails both comparisons, is refused
  // too.
  if (!(whole >= -32768.0 && whole <= 32767.0)) {
    throw FatalError(err::kOverflow, "error 6: " + std::to_string(value) + " does not fit");
  }
  return static_cast<int>(whole);
}

void EncodeSet(std::span<std::uint8_t> bytes, std::size_t at, bool lastWeek, const StatSet& set) {
  for (int s = 1; s <= kStatCount; ++s) {
    std::size_t offset = at + StatOffset(s, lastWeek);
    if (s == kStatSacks || (s == kStatPassYards && !lastWeek)) {
      field::PutF32(bytes, offset, static_cast<float>(set.Get(s)));
    } else {
      // A fraction is lost here: 7.5 is stored as 8.
      field::PutI16(bytes, offset, WholeForI16(set.Get(s)));
    }
  }
}

}  // namespace

PlayerRecord PlayerRecord::Decode(std::span<const std::uint8_t> bytes) {
  PlayerRecord r;
  r.name = field::GetText(bytes, 0, kNameWidth);
  r.season = DecodeSet(bytes, kSeasonAt, false);
  r.bench = DecodeSet(bytes, kBenchAt, false);
  r.lastWeek = DecodeSet(bytes, kLastWeekAt, true);
  r.contractExpires = field::GetI16(bytes, 114);
  r.contractExtended = field::GetI16(bytes, 116);
  r.salary = field::GetF32(bytes, 118);
  r.position = field::GetI16(bytes, 122);
  r.realTeam = field::GetI16(bytes, 124);
  r.acquired = field::GetText(bytes, 126, kAcquiredWidth);
  return r;
}

std::vector<std::uint8_t> PlayerRecord::Encode() const {
  // The last field ends at 126 + 50 = 176, so the fields fill the record exactly; the offsets must
  // match those in Decode.
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutText(bytes, 0, kNameWidth, name);
  EncodeSet(bytes, kSeasonAt, false, season);
  EncodeSet(bytes, kBenchAt, false, bench);
  EncodeSet(bytes, kLastWeekAt, true, lastWeek);
  field::PutI16(bytes, 114, contractExpires);
  field::PutI16(bytes, 116, contractExtended);
  field::PutF32(bytes, 118, salary);
  field::PutI16(bytes, 122, position);
  field::PutI16(bytes, 124, realTeam);
  field::PutText(bytes, 126, kAcquiredWidth, acquired);
  return bytes;
}

double ActiveStat(const PlayerRecord& record, int s) {
  double difference = record.season.Get(s) - record.bench.Get(s);
  // The subtraction runs in double; the cast then rounds a real's result to float before it is
  // widened again.
  return IsRealStat(s) ? static_cast<float>(difference) : difference;
}

bool IsOpenPlace(const PlayerRecord& record) { return field::TrimText(record.name) == "open"; }

// Together with ZeroPlayerStats this resets every field of the record.
void EmptyPlayerRecord(PlayerRecord& record) {
  record.name = "open";
  record.contractExpires = 0;
  record.contractExtended = 0;
  record.salary = 0;
  record.position = 0;
  record.realTeam = 0;
  record.acquired.clear();
}

void ZeroPlayerStats(PlayerRecord& record) {
  record.season = {};
  record.bench = {};
  record.lastWeek = {};
}

}  // namespace gv

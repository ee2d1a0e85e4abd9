// SPDX-License-Identifier: MIT
#pragma once
// The nine single-game league records of lgrecord.dat: the best one-week team total in nine
// categories, with the team that set it and the date. The standings run offers every team's
// week to them; "View League Records" shows them.
#include <array>
#include <string>
#include <string_view>

#include "store/league_record.h"
#include "store/record_file.h"

namespace gv {

struct Session;

inline constexpr std::string_view kLeagueRecordFileName = "lgrecord.dat";

// The league records while the standings run: the file stays open and the values are held in
// memory, so a record broken earlier in the run is what later teams must beat.
class LeagueRecordBook {
 public:
  // Opens lgrecord.dat and reads the values of records 1 to 9. A missing file throws 53.
  explicit LeagueRecordBook(const FileSystem& files);

  float Value(int n) const { return values_[Index(n)]; }

  // When `value` is greater than record n's (a tie does not count), it becomes the record, held
  // by `holder` since `date`, and is written at once. Returns true then.
  bool Offer(int n, float value, std::string_view holder, std::string_view date);

 private:
  static std::size_t Index(int n);

  RecordFile file_;
  std::array<float, kLeagueRecordCount + 1> values_{};
};

// The screen line of a record: title, ":", the value's number text and, once the record is
// held, a blank, the holder, " - " and the date.
std::string LeagueRecordLine(const LeagueRecord& record);

// "View League Records": the nine records in a box; waits for a key.
void ViewLeagueRecords(Session& s);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// qbag.dta: the yards-per-attempt term of the passer rating, records 1 to 951 of one f32 each.
// Record k holds the term for an average of 3.00 + (k - 1) / 100 yards per attempt.
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "store/record_file.h"

namespace gv {

inline constexpr int kYardsTermRecords = 951;
inline constexpr int kYardsTermSize = 4;  // bytes of one record
// The largest term of the passer rating; every term, the table's too, lies from 0 to this.
inline constexpr float kMaxYardsTerm = 2.375f;

// True when `term` is a yards term the rating's scale has room for (0 to kMaxYardsTerm).
constexpr bool IsYardsTerm(float term) { return term >= 0 && term <= kMaxYardsTerm; }

// Record k of the table at `path` (opened and closed for this read). A missing table throws 53.
float ReadYardsTerm(const FileSystem& files, std::string_view path, int k);

// Record k of the table open as `table` (records of kYardsTermSize bytes).
float ReadYardsTerm(const RecordFile& table, int k);

// The published rating's term, (yards per attempt - 3) x 0.25, for records 1 to 951 (index 0 is
// record 1): 0 at 3.00 yards up to 2.375 at 12.50.
std::vector<float> StandardYardsTable();

// Writes `terms` as records 1.. of the table, replacing the file all at once.
void WriteYardsTable(FileSystem& files, std::string_view path, std::span<const float> terms);

}  // namespace gv

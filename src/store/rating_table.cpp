// SPDX-License-Identifier: MIT
#include "store/rating_table.h"

#include <cstdint>

#include "platform/files.h"
#include "store/field_codec.h"
#include "store/record_file.h"

namespace gv {

namespace {
constexpr int kRecordSize = kYardsTermSize;
}

float ReadYardsTerm(const FileSystem& files, std::string_view path, int k) {
  // With kFail a read leaves no empty table behind when the file is missing.
  const RecordFile file(files, path, kRecordSize, RecordFile::IfMissing::kFail);
  return ReadYardsTerm(file, k);
}

// A record past the end of a short table comes back as zero bytes, so its term is 0 rather than an
// error.
float ReadYardsTerm(const RecordFile& table, int k) { return field::GetF32(table.Read(k), 0); }

std::vector<float> StandardYardsTable() {
  std::vector<float> terms;
  terms.reserve(kYardsTermRecords);
  for (int k = 1; k <= kYardsTermRecords; ++k) {
    // Dividing by 400 joins the step of 1/100 yard and the factor 0.25: record 401, at 7.00 yards,
    // gets 400 / 400 = 1.
    terms.push_back(static_cast<float>((k - 1) / 400.0));
  }
  return terms;
}

void WriteYardsTable(FileSystem& files, std::string_view path, std::span<const float> terms) {
  std::vector<std::uint8_t> bytes(terms.size() * kRecordSize, 0);
  for (std::size_t i = 0; i < terms.size(); ++i) field::PutF32(bytes, i * kRecordSize, terms[i]);
  files.WriteBinaryFileAtomic(path, bytes);
}

}  // namespace gv

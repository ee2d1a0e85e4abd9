// SPDX-License-Identifier: MIT
#include "store/help_record.h"

#include <stdexcept>

#include "platform/files.h"
#include "store/field_codec.h"
#include "store/record_file.h"

namespace gv {

// Keeps help texts as fixed-size records in which a topic's number is its record number, each
// record being one text field. Reading fetches a single record, while writing builds the complete
// file in memory and replaces it in one step.
HelpRecord HelpRecord::Decode(std::span<const std::uint8_t> bytes) {
  return {field::GetText(bytes, 0, kSize)};
}

std::vector<std::uint8_t> HelpRecord::Encode() const {
  std::vector<std::uint8_t> bytes(kSize, 0);
  field::PutText(bytes, 0, kSize, text);
  return bytes;
}

std::string ReadHelpText(const FileSystem& files, std::string_view path, int topic) {
  RecordFile file(files, path, HelpRecord::kSize, RecordFile::IfMissing::kFail);
  return ReadRecord<HelpRecord>(file, topic).text;
}

void WriteHelpFile(FileSystem& files, std::string_view path,
                   const std::map<int, std::string>& texts) {
  if (!texts.empty() && texts.begin()->first < 1) {
    throw std::invalid_argument("help topics are numbered from 1");
  }
  // The map is sorted, so its last key is the record count. Topics 1 and 3 give three records, the
  // second all blanks; an empty map gives an empty file.
  int last = texts.empty() ? 0 : texts.rbegin()->first;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(last) * HelpRecord::kSize);
  for (int topic = 1; topic <= last; ++topic) {
    auto it = texts.find(topic);
    HelpRecord record{it == texts.end() ? std::string() : it->second};
    // Encoding would silently cut a longer text. Throwing here, before the write, leaves an
    // existing file untouched.
    if (record.text.size() > HelpRecord::kSize) {
      throw std::length_error("help topic " + std::to_string(topic) + " is longer than 250");
    }
    std::vector<std::uint8_t> encoded = record.Encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  files.WriteBinaryFileAtomic(path, bytes);
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// gvn.hlp: the help texts, one 250-byte record per topic number (from 1), plain cp437 text
// padded with blanks. Trailing blanks are not part of a text.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace gv {

struct HelpRecord {
  static constexpr int kSize = 250;

  std::string text;

  static HelpRecord Decode(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> Encode() const;

  bool operator==(const HelpRecord&) const = default;
};

// The text of topic `topic` in the help file at `path` (opened and closed for this read); a topic
// past the end of the file is empty. A missing file throws 53.
std::string ReadHelpText(const FileSystem& files, std::string_view path, int topic);

// Writes a help file with records 1 to the highest topic of `texts`; topics not given are blank.
// A text longer than 250 characters is refused (std::length_error) rather than cut.
void WriteHelpFile(FileSystem& files, std::string_view path,
                   const std::map<int, std::string>& texts);

}  // namespace gv

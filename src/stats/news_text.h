// SPDX-License-Identifier: MIT
#pragma once
// News.dat, the standings text the newsletter prints: built line by line during the standings
// run and written whole (CR LF lines), so the file never holds half a week's standings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace gv {

inline constexpr std::string_view kNewsFileName = "News.dat";
inline constexpr int kNewsWidth = 80;

class NewsText {
 public:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  // The text centred in the 80 columns of the page, trailing blanks removed.
  void AddCentred(std::string text);
  // The heading: league name and commissioner, a blank line, the date, a blank line; the
  // three texts centred.
  void AddHeading(std::string_view leagueName, std::string_view commissioner,
                  std::string_view longDate);

  const std::vector<std::string>& Lines() const { return lines_; }
  // Replaces News.dat with the lines so far.
  void Save(FileSystem& files) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "stats/news_text.h"

#include "platform/files.h"
#include "ui/text.h"

namespace gv {

// Collects page lines in memory, centred texts losing the padding on their right, and touches the
// disk only when Save hands over the whole list at once.
void NewsText::AddCentred(std::string text) { Add(RTrim(CenterText(text, kNewsWidth))); }

void NewsText::AddHeading(std::string_view leagueName, std::string_view commissioner,
                          std::string_view longDate) {
  AddCentred(RTrim(leagueName));
  AddCentred("Commissioner : " + RTrim(commissioner));
  Add(" ");
  AddCentred("Standings as of " + std::string(longDate));
  Add(" ");
}

void NewsText::Save(FileSystem& files) const { files.WriteTextFileAtomic(kNewsFileName, lines_); }

}  // namespace gv

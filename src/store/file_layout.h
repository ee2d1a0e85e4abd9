// SPDX-License-Identifier: MIT
#pragma once
// The size a league file must have for its layout: whole records, and at least the records its
// layout fixes. A file of another size is damage, to be named rather than read as zeros past its
// end.
#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

struct FileLayout {
  int recordLength = 0;  // 0 for a file without records (a text file, a picture)
  int leastRecords = 0;
};

// What is wrong with a file of `size` bytes for `layout`: "" when nothing, otherwise its size and
// what it should be ("1427 bytes, should be at least 1428 (17 records of 84 bytes)").
std::string LayoutFault(std::uintmax_t size, const FileLayout& layout);

// The layout of a league file by its name (without its directory; case does not matter): the
// start files gvn.cfg, stats.cfg, talent.dat, qbag.dta and gvn.hlp, and the data files Mgmt.dat,
// team<n>.dat, lgrecord.dat and standing.dat. Any other name has no layout.
FileLayout LayoutOf(std::string_view fileName);

}  // namespace gv

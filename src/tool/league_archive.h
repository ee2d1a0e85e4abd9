// SPDX-License-Identifier: MIT
#pragma once
// A league in one portable file: a gzip-compressed ustar archive of its files, laid out as a
// snapshot is ("start/gvn.cfg", "data/Mgmt.dat", ...), written and read here with zlib alone.
//
// An archive comes from elsewhere, so reading it trusts nothing: every member must be a plain
// file whose name is a league file in "start/" or "data/" (store/league_snapshots.h,
// IsSnapshotFileName), or one of those two folders. An absolute name, a "..", a link, a device
// or any other kind of member, a name given twice, a header whose checksum is wrong, an archive
// cut short or one that unpacks to more than kMaxArchiveBytes refuses the whole archive, so
// nothing it holds can be written anywhere but into the league's own files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

inline constexpr std::size_t kMaxArchiveBytes = 64u << 20;

struct ArchiveMember {
  std::string name;  // "start/gvn.cfg"
  std::string bytes;
};

// The archive of `members` (in that order), each stamped with the time `mtime` (seconds since
// 1970).
std::string WriteLeagueArchive(const std::vector<ArchiveMember>& members, long long mtime);

// The plain-file members of an archive. Throws LeagueError (tool/league_files.h) naming what is
// wrong with it.
std::vector<ArchiveMember> ReadLeagueArchive(std::string_view archive);

}  // namespace gv

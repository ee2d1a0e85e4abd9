// SPDX-License-Identifier: MIT
#include "shell/damaged_league.h"

#include "session/league_rules.h"
#include "store/file_layout.h"

namespace gv {
namespace {

// The last component of a DOS-style name, which is what the layout table knows.
std::string_view FileNameOf(std::string_view name) {
  // Both slashes and the drive colon end a directory part: "C:\DATA\Mgmt.dat" gives "Mgmt.dat",
  // and "A:gvn.cfg" gives "gvn.cfg". The result is a view into the caller's text.
  const auto cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

}  // namespace

std::optional<LeagueDamage> MisfitFile(const FileSystem& files,
                                       const std::vector<std::string>& names) {
  // The order of the names decides which fault is reported, since the first misfit ends the
  // search.
  for (const std::string& name : names) {
    const std::optional<std::uintmax_t> size = files.FileSize(name);
    if (!size) continue;
    std::string fault = LayoutFault(*size, LayoutOf(FileNameOf(name)));
    if (!fault.empty()) return LeagueDamage{name, std::move(fault)};
  }
  return std::nullopt;
}

std::optional<LeagueDamage> FirstFault(const Session& s) {
  const LeagueImage league =
      ReadLeagueImage(s.files, s.files.ResolvePath(s.startDirectory), s.files.ResolvePath("."));
  const std::vector<LeagueFault> faults = JudgeLeague(league, true);
  if (faults.empty()) return std::nullopt;
  // The judge names files by their resolved paths, so the path is turned back into the DOS form
  // that LeagueDamage holds.
  return LeagueDamage{s.files.ToDosPath(faults.front().path), StartUpFaultText(faults.front())};
}

}  // namespace gv

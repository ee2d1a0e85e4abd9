// SPDX-License-Identifier: MIT
#pragma once
// The names of the league's own files, the only names a file of the league may give another
// (the rollback journal, the import journal): anyone who can write the data directory can plant
// such a file, so a name read from one is taken only when it is a plain file name of this set,
// matched without regard to case. Never a separator, "..", a drive or an absolute path.
//
//   start directory  gvn.cfg stats.cfg talent.dat qbag.dta gvn.hlp title.scn
//   data directory   Mgmt.dat team1.dat..team15.dat lgrecord.dat standing.dat transact.dat
//                    News.dat lastpay.dat closeout.dat Draft.Dat imported.jnl import.jnl,
//                    the work files sort.tmp temp.tmp FreeAgnt.tmp traded1.tmp traded2.tmp,
//                    and the print files news.prn FreeAgnt.prn lpt1.prn Team1.prn..Team15.prn
// (a league whose start and data directories are one has both in it).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"  // RefusedLeagueFile

namespace gv {

// True for a name of the start directory's set.
bool IsStartFileName(std::string_view name);

// True for a name of either set.
bool IsLeagueFileName(std::string_view name);

// What is wrong with `name` as the name of a league file: "" when it is one, else why not
// ("an absolute path", "a path with a separator", "\"..\"", "no file of the league").
std::string LeagueFileNameFault(std::string_view name);

// The file `name` of `dir` (host path) in its real spelling, matched without regard to case
// (the smallest in byte order when several differ only in case); as given when there is none.
std::filesystem::path LeagueFileIn(const std::filesystem::path& dir, std::string_view name);

// The first league file of `start` or `data` (host paths; the data directory itself may be a
// link) that is a link leading out of the league: to no file of those two directories, or to
// none at all. The file's host path and what is wrong; nothing when there is none.
struct LeagueFileLink {
  std::filesystem::path file;
  std::string fault;
};
std::optional<LeagueFileLink> LinkOutOfLeague(const std::filesystem::path& start,
                                              const std::filesystem::path& data);

}  // namespace gv

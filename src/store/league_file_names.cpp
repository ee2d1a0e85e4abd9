// SPDX-License-Identifier: MIT
#include "store/league_file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <set>

namespace gv {
namespace {

// Decides which file names belong to the league and finds those files on a disk that may tell
// upper from lower case. A name is folded to lower case, then looked up in two fixed lists or
// matched as a numbered team file, so the lists must stay in lower case. LeagueFileIn gives a name
// its spelling on disk without checking that it is a league name; LinkOutOfLeague walks both
// directories for league files that are links leading elsewhere. No state is kept between calls.
constexpr std::array<std::string_view, 6> kStartNames = {"gvn.cfg",  "stats.cfg", "talent.dat",
                                                         "qbag.dta", "gvn.hlp",   "title.scn"};
constexpr std::array<std::string_view, 18> kDataNames = {
    "mgmt.dat",     "lgrecord.dat", "standing.dat", "transact.dat", "news.dat",     "lastpay.dat",
    "closeout.dat", "draft.dat",    "imported.jnl", "import.jnl",   "sort.tmp",     "temp.tmp",
    "freeagnt.tmp", "traded1.tmp",  "traded2.tmp",  "news.prn",     "freeagnt.prn", "lpt1.prn"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "team" + 1..15 (no leading zero) + `extension`.
bool IsNumberedTeamName(std::string_view lower, std::string_view extension) {
  if (!lower.starts_with("team") || !lower.ends_with(extension)) return false;
  // "team" holds no dot, so prefix and extension cannot overlap and the length cannot wrap below
  // zero. "team12.dat" leaves "12", "team.dat" leaves nothing and is refused below.
  const std::string_view digits = lower.substr(4, lower.size() - 4 - extension.size());
  if (digits.empty() || digits.size() > 2 || digits.front() == '0') return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // One or two digits are certain here, so no overflow is possible: "15" gives 1 * 10 + 5 = 15 and
  // passes, "16" does not.
  const int n = digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
  return n >= 1 && n <= 15;
}

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, const std::string& lower) {
  return std::find(names.begin(), names.end(), lower) != names.end();
}

}  // namespace

bool IsStartFileName(std::string_view name) { return In(kStartNames, Lower(name)); }

bool IsLeagueFileName(std::string_view name) {
  const std::string lower = Lower(name);
  return In(kStartNames, lower) || In(kDataNames, lower) || IsNumberedTeamName(lower, ".dat") ||
         IsNumberedTeamName(lower, ".prn");
}

std::string LeagueFileNameFault(std::string_view name) {
  if (name.empty()) return "an empty name";
  // Comes before the general separator test so that "C:X" or "/x" gets the more exact reason.
  if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':'))
    return "an absolute path";
  if (name == "." || name == "..") return "\"" + std::string(name) + "\"";
  if (name.find_first_of("/\\:") != std::string_view::npos) return "a path, not a file name";
  if (!IsLeagueFileName(name)) return "no file of the league";
  return {};
}

std::filesystem::path LeagueFileIn(const std::filesystem::path& dir, std::string_view name) {
  namespace fs = std::filesystem;
  const std::string given(name);
  struct stat st {};
  // The exact spelling wins over any other. lstat does not follow links, so a link that leads
  // nowhere still counts as present.
  if (::lstat((dir / given).c_str(), &st) == 0) return dir / given;
  const std::string lower = Lower(name);
  std::error_code ec;
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Directory order is not defined; keeping the smallest spelling makes the choice the same on
    // each run.
    if (Lower(entry) == lower && (!best || entry < *best)) best = std::move(entry);
  }
  return dir / best.value_or(given);
}

std::optional<LeagueFileLink> LinkOutOfLeague(const std::filesystem::path& start,
                                              const std::filesystem::path& data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::set<fs::path> league;
  for (const fs::path& dir : {start, data})
    if (fs::path real = fs::canonical(dir, ec); !ec) league.insert(real);
  // When both directories are given as the same path, the second pass meets the same links again
  // and skips them.
  std::set<fs::path> seen;
  for (const fs::path& dir : {start, data}) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& file = it->path();
      struct stat st {};
      if (!IsLeagueFileName(file.filename().string()) || ::lstat(file.c_str(), &st) != 0 ||
          !S_ISLNK(st.st_mode) || !seen.insert(file).second)
        continue;
      std::error_code broken;
      const fs::path target = fs::canonical(file, broken);
      if (broken)
        return LeagueFileLink{
            file, "is a link that leads to no file (a league file must be the league's own)"};
      // A link from one league directory to a file directly in the other, or in its own, is
      // allowed; a target in a subfolder is not.
      if (league.count(target.parent_path()) == 0)
        return LeagueFileLink{file,
                              "is a link to " + target.string() +
                                  ", outside the league (a league file must be the league's own)"};
    }
  }
  return std::nullopt;
}

}  // namespace gv

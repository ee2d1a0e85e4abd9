// SPDX-License-Identifier: MIT
#include "store/league_summary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <span>

#include "platform/files.h"
#include "platform/league_home.h"
#include "platform/settings.h"
#include "store/field_codec.h"
#include "store/league_config.h"
#include "store/league_snapshots.h"
#include "store/team_record.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Far beyond the layout of either file: a larger one is no league file to read whole.
constexpr std::uintmax_t kMaxReadBytes = 1 << 16;

// Gives no bytes both for a file without a size and for one above 65536 bytes, so a caller needs
// only its own length check to turn either away.
std::vector<std::uint8_t> SmallFile(const FileSystem& files, const std::string& name) {
  const auto size = files.FileSize(name);
  if (!size || *size > kMaxReadBytes) return {};
  return files.ReadFileBytes(name);
}

// A file that cannot be examined counts as time 0, which never wins the std::max in Summarize over
// a real later time.
std::time_t ModificationTime(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

std::string DateOf(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// The drive letters the league's settings map, as the league manager maps them; settings that
// cannot be read map none.
void MapDrives(FileSystem& files, const fs::path& start) {
  Settings settings;
  try {
    // When the layered settings throw SettingsError, the league's own gridvane.ini is tried alone;
    // an exception from that second try ends in SummarizeLeague's catch.
    settings = Settings::LoadLayers(start / "gridvane.ini");
  } catch (const SettingsError&) {
    settings = Settings::Load((start / "gridvane.ini").string());
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = settings.Get(std::string("drive.") + letter);
    if (!root.empty()) files.MapDrive(letter, root);
  }
}

// Works in a fixed order: gvn.cfg is read from the start directory, the drives are mapped before
// the data path is entered, and Mgmt.dat is read from there. A step that fails gives no summary
// rather than a partly filled one.
std::optional<LeagueSummary> Summarize(const fs::path& directory) {
  std::error_code ec;
  // The canonical path has no links or relative parts, which lets KnownLeagues tell by plain
  // comparison that two entries are the same league.
  const fs::path start = fs::canonical(directory, ec);
  if (ec || !HoldsLeague(start)) return std::nullopt;
  FileSystem files(start);
  MapDrives(files, start);
  const std::vector<std::uint8_t> cfg = SmallFile(files, "gvn.cfg");
  // This check must come before first(), which is undefined on a span shorter than the count asked
  // for.
  if (cfg.size() < static_cast<std::size_t>(LeagueConfig::kSize)) return std::nullopt;
  const LeagueConfig config = LeagueConfig::Decode(std::span(cfg).first(LeagueConfig::kSize));
  std::string dataPath = field::TrimText(config.dataPath);
  // Leading blanks go, so "  c:\data" ends as "C:\DATA" after the next step; an all-blank path
  // gives npos here and becomes empty.
  dataPath.erase(0, dataPath.find_first_not_of(' '));
  std::transform(dataPath.begin(), dataPath.end(), dataPath.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (files.ChangeDirectory(dataPath) != 0) return std::nullopt;
  const std::vector<std::uint8_t> mgmt = SmallFile(files, "Mgmt.dat");
  if (mgmt.size() < static_cast<std::size_t>(kMgmtRecords) * TeamRecord::kSize) return std::nullopt;
  // Records count from 1: record 1 starts at byte 0 and record 16 at 15 * kSize. The length check
  // above keeps k up to kMgmtRecords inside the buffer.
  const auto record = [&](int k) {
    return TeamRecord::Decode(std::span(mgmt).subspan(
        static_cast<std::size_t>(k - 1) * TeamRecord::kSize, TeamRecord::kSize));
  };
  LeagueSummary summary;
  summary.directory = start;
  // The team count that follows stops at the first open record: with 1 to 3 taken, 4 open and 5
  // taken it is 3.
  summary.title = field::TrimText(record(kLeagueInfoRecord).teamName);
  while (summary.teams < kMaxTeams && !IsOpenTeam(record(summary.teams + 1))) ++summary.teams;

  // "." is the data directory only because ChangeDirectory succeeded above.
  const LeagueFolders folders{start, files.ResolvePath(".")};
  for (const auto& entry : LeagueFiles(folders))
    summary.lastChange = std::max(summary.lastChange, ModificationTime(entry.second));
  const std::vector<Snapshot> snapshots = ListSnapshots(folders);
  // ListSnapshots gives the oldest first, so back() is the newest; without snapshots the date of
  // the newest league file stands in.
  summary.date = snapshots.empty() ? DateOf(summary.lastChange) : snapshots.back().stamp.date;
  summary.lastUsed = summary.lastChange;
  const fs::path home = LeagueHome();
  // Compares the directories themselves, not their spelling, so a home reached through a link
  // still matches; an error counts as no match and leaves the name empty.
  if (!home.empty() && fs::equivalent(start.parent_path(), home, ec)) {
    const std::string name = start.filename().string();
    if (IsLeagueName(name)) summary.name = name;
  }
  return summary;
}

void Latest(std::vector<LeagueSummary>& leagues) {
  std::stable_sort(leagues.begin(), leagues.end(),
                   [](const LeagueSummary& a, const LeagueSummary& b) {
                     if (a.lastUsed != b.lastUsed) return a.lastUsed > b.lastUsed;
                     return a.Where() < b.Where();
                   });
}

}  // namespace

std::string LeagueSummary::Where() const { return name.empty() ? ShownPath(directory) : name; }

std::optional<LeagueSummary> SummarizeLeague(const fs::path& directory) {
  try {
    return Summarize(directory);
  } catch (...) {
    // A league that cannot be read is no league of the list; whatever went wrong, the list
    // goes on without it.
    return std::nullopt;
  }
}

std::vector<LeagueSummary> HomeLeagues() {
  std::vector<LeagueSummary> leagues;
  const fs::path home = LeagueHome();
  std::error_code ec;
  if (home.empty()) return leagues;
  // A home that cannot be opened gives an empty list, and an error on the way ends the loop with
  // the leagues found so far.
  for (fs::directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsLeagueName(it->path().filename().string())) continue;
    if (auto summary = SummarizeLeague(it->path())) leagues.push_back(std::move(*summary));
  }
  std::sort(leagues.begin(), leagues.end(),
            [](const LeagueSummary& a, const LeagueSummary& b) { return a.name < b.name; });
  return leagues;
}

std::vector<LeagueSummary> KnownLeagues() {
  std::vector<LeagueSummary> leagues = HomeLeagues();
  // The pointer leads into the vector and holds only until the next push_back, which is why a
  // newly added league is taken from back() afterwards.
  const auto listed = [&](const fs::path& directory) -> LeagueSummary* {
    for (LeagueSummary& l : leagues)
      if (l.directory == directory) return &l;
    return nullptr;
  };
  for (const OpenedLeague& opened : ReadOpenedLeagues()) {
    std::error_code ec;
    const fs::path directory = fs::canonical(opened.directory, ec);
    // A league opened once whose directory no longer resolves is passed over.
    if (ec) continue;
    LeagueSummary* known = listed(directory);
    if (known == nullptr) {
      auto summary = SummarizeLeague(directory);
      if (!summary) continue;
      leagues.push_back(std::move(*summary));
      known = &leagues.back();
    }
    // Only ever moves the time forward: a last change at 100 and an opening at 250 give 250, an
    // opening at 50 leaves 100.
    known->lastUsed = std::max(known->lastUsed, opened.openedAt);
  }
  // Sorting waits until every lastUsed is final, since it is the first sort key.
  Latest(leagues);
  return leagues;
}

}  // namespace gv

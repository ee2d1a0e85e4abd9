// SPDX-License-Identifier: MIT
#include "tool/league_files.h"

#include <span>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "store/field_codec.h"
#include "store/league_file_names.h"
#include "store/rating_table.h"
#include "ui/text.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Finds a league's two directories and decodes its files into one League value. FindLeague runs
// first: it enters the start directory, maps the drives and follows the data path in gvn.cfg.
// LoadLeague then fills the League step by step, and later steps lean on earlier ones: the talent
// records set the limit that RealTeam checks, and the team count from Mgmt.dat decides how many
// rosters ReloadRosters reads. Record files go through ReadRecords, which leaves index 0 as a
// filler so that an index is a record number.
constexpr int kLeagueRecordsNeeded = kLeagueRecordCount;

std::string Shown(const fs::path& path) { return path.string(); }

// Turns the platform's FatalError into a LeagueError that names the file, so callers can tell a
// missing file from one that exists but cannot be read.
std::vector<std::uint8_t> Bytes(const FileSystem& files, const fs::path& path) {
  try {
    return files.ReadFileBytes(path.string());
  } catch (const FatalError& e) {
    if (e.number == err::kFileNotFound || e.number == err::kPathNotFound)
      throw LeagueError(Shown(path) + ": missing");
    throw LeagueError(Shown(path) + ": cannot be read (error " + std::to_string(e.number) + ")");
  }
}

// Records 1..n of a file as R (index 0 unused); the file must hold at least `required` whole
// records.
template <class R>
std::vector<R> ReadRecords(const FileSystem& files, const fs::path& path, int required) {
  const auto bytes = Bytes(files, path);
  // The division rounds down, so the remainder is tested as well: with 100-byte records, 250 bytes
  // give a count of 2 and are refused for the 50 left over, even when 2 are enough. More whole
  // records than required are accepted, which is how a longer talent.dat gets through.
  const std::size_t count = bytes.size() / R::kSize;
  if (bytes.size() % R::kSize != 0 || count < static_cast<std::size_t>(required))
    throw LeagueError(Shown(path) + ": " + std::to_string(bytes.size()) +
                      " bytes, not the layout of " + std::to_string(required) + " records of " +
                      std::to_string(R::kSize) + " bytes (run gridvane-tool check)");
  // The filler record at index 0 puts the record at byte offset k * kSize at index k + 1.
  std::vector<R> records(1);
  for (std::size_t k = 0; k < count; ++k)
    records.push_back(R::Decode(std::span(bytes).subspan(k * R::kSize, R::kSize)));
  return records;
}

}  // namespace

// A letter with an empty setting is left unmapped. This must run before any path that may use a
// mapped letter is resolved.
void MapLeagueDrives(FileSystem& files, const fs::path& start) {
  const Settings settings = Settings::LoadLayers(start / "gridvane.ini");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = settings.Get(std::string("drive.") + letter);
    if (!root.empty()) files.MapDrive(letter, root);
  }
}

fs::path FileIn(const FileSystem& files, const fs::path& directory, std::string_view name) {
  return files.ResolvePath(files.ToDosPath(directory) + "\\" + std::string(name));
}

LeagueDirectories FindLeague(FileSystem& files, const fs::path& dir, LeagueConfig* config) {
  std::error_code ec;
  const fs::path start = fs::canonical(dir, ec);
  if (ec || !fs::is_directory(start)) throw LeagueError(Shown(dir) + ": no such directory");
  // The data path is resolved through `files` further down, so its current directory and its
  // drives have to be set before that.
  if (files.ChangeDirectory(files.ToDosPath(start)) != 0)
    throw LeagueError(Shown(dir) + ": cannot enter the directory");
  MapLeagueDrives(files, start);
  const fs::path cfg = FileIn(files, start, "gvn.cfg");
  if (!fs::exists(cfg)) throw LeagueError(Shown(start / "gvn.cfg") + ": missing");
  const auto configs = ReadRecords<LeagueConfig>(files, cfg, 1);
  const std::string dataPath = UpperCase(Trim(configs[1].dataPath));
  fs::path data;
  // A path that cannot be resolved leaves `data` empty and so ends in the same message as a path
  // that is no directory.
  try {
    data = files.ResolvePath(dataPath);
  } catch (const FatalError&) {
  }
  if (data.empty() || !fs::is_directory(data))
    throw LeagueError(Shown(cfg) + ": the data directory \"" + dataPath + "\" cannot be found");
  // Filled in only once both directories are found; a caller that passes null does without it.
  if (config) *config = configs[1];
  return {start, fs::canonical(data)};
}

// The record number k can differ from r, so both are checked: r against the limit, k against the
// records really loaded.
RealTeamRecord League::RealTeam(int r) const {
  const int k = TalentRecordOf(r);
  if (r < 1 || r > realTeamLimit || k >= static_cast<int>(talent.size())) return {"open", ""};
  return talent[static_cast<std::size_t>(k)];
}

std::string League::RealTeamName(int r) const {
  const RealTeamRecord t = RealTeam(r);
  if (IsOpenRealTeam(t) || Trim(t.city).empty()) return {};
  return Trim(t.city) + " " + Trim(t.nickname);
}

League LoadLeague(FileSystem& files, const fs::path& dir) {
  League league;
  league.dirs = FindLeague(files, dir, &league.config);
  const fs::path& start = league.dirs.start;
  const fs::path& data = league.dirs.data;
  // Checked before the files below are opened; by now only the settings and gvn.cfg have been
  // read.
  if (const auto link = LinkOutOfLeague(start, data))
    throw LeagueError(link->file.string() + ": " + link->fault);

  const fs::path flags = FileIn(files, start, "stats.cfg");
  if (!fs::exists(flags)) throw LeagueError(Shown(flags) + ": missing");
  league.flags = ReadLeaderFlags(files, flags.string());

  league.talent =
      ReadRecords<RealTeamRecord>(files, FileIn(files, start, "talent.dat"), kTalentRecords);
  // Less one for the filler: 33 records make a vector of 34, and 33 is passed on. The limit must
  // be set before the loop below, because RealTeamName answers empty for a number above it.
  league.realTeamLimit = RealTeamLimit(static_cast<int>(league.talent.size()) - 1);
  for (int r = 1; r <= league.realTeamLimit; ++r)
    if (!league.RealTeamName(r).empty()) ++league.realTeamCount;

  const fs::path qbag = FileIn(files, start, "qbag.dta");
  // Plain 4-byte values with no filler, unlike the record files. Bytes beyond the last needed
  // record are ignored.
  const auto terms = Bytes(files, qbag);
  if (terms.size() < static_cast<std::size_t>(kYardsTermRecords) * 4)
    throw LeagueError(Shown(qbag) + ": shorter than its " + std::to_string(kYardsTermRecords) +
                      " records (run gridvane-tool check)");
  for (std::size_t k = 0; k < static_cast<std::size_t>(kYardsTermRecords); ++k)
    league.yardsTable.push_back(field::GetF32(terms, k * 4));

  league.mgmt = ReadRecords<TeamRecord>(files, FileIn(files, data, "Mgmt.dat"), kMgmtRecords);
  // Counting stops at the first open record, so a team after a gap is not counted. Testing the
  // count first keeps the loop from looking past the record of team kMaxTeams.
  while (league.teamCount < kMaxTeams &&
         !IsOpenTeam(league.mgmt[static_cast<std::size_t>(league.teamCount) + 1]))
    ++league.teamCount;
  ReloadRosters(files, league);

  const fs::path records = FileIn(files, data, "lgrecord.dat");
  if (fs::exists(records))
    league.records = ReadRecords<LeagueRecord>(files, records, kLeagueRecordsNeeded);
  const fs::path log = FileIn(files, data, "transact.dat");
  if (fs::exists(log)) {
    auto lines = files.ReadTextLines(log.string());
    // An empty log has no heading to drop.
    if (!lines.empty()) lines.erase(lines.begin());
    league.transactions = std::move(lines);
  }
  return league;
}

void ReloadRosters(const FileSystem& files, League& league) {
  // Starts again from the filler alone, so team t lands at index t. The team count is taken as it
  // stands in `league`, not read again, and a read that throws leaves the list partly filled.
  league.rosters.assign(1, {});
  for (int t = 1; t <= league.teamCount; ++t)
    league.rosters.push_back(ReadRecords<PlayerRecord>(
        files, FileIn(files, league.dirs.data, TeamFileName(t)), kRosterFileRecords));
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "tool/snapshot_commands.h"

#include <stdlib.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "store/league_config.h"
#include "store/league_file_names.h"
#include "store/league_lock.h"
#include "store/league_snapshots.h"
#include "store/rollback_journal.h"
#include "tool/league_archive.h"
#include "tool/league_check.h"
#include "tool/league_files.h"
#include "ui/text.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// The league's lock, or a refusal naming who holds it.
FileLock TakeLock(FileSystem& files, const fs::path& data) {
  std::string heldBy;
  FileLock lock = LockLeague(files, files.ToDosPath(data), "gridvane-tool", heldBy);
  if (!lock.Held())
    throw LeagueError("the league in " + data.string() + " is in use by " + heldBy +
                      "; end that program first");
  return lock;
}

// Makes the data directory current (the rollback journal lives there) and undoes what a stopped
// program left unfinished, as the league manager's start-up does.
void EnterData(FileSystem& files, const fs::path& start, const fs::path& data) {
  const std::string dos = files.ToDosPath(data);
  files.SelectDrive(dos.substr(0, 1));
  if (files.ChangeDirectory(dos) != 0)
    throw LeagueError(data.string() + ": cannot enter the data directory");
  if (const auto link = LinkOutOfLeague(start, data))
    throw LeagueError(link->file.string() + ": " + link->fault);
  RollBackUnfinished(files, start);
  files.DeleteLeftoverTemporaries(".");
}

int KeepOf(const fs::path& start) {
  return SnapshotsToKeep(Settings::Load((start / "gridvane.ini").string()).Get("backup.keep"));
}

SnapshotStamp StampBefore(Clock& clock, std::string label) {
  return {clock.Today(), clock.TimeOfDay(), std::string(kSnapshotBefore), std::move(label), 0};
}

std::string Listed(const Snapshot& snapshot) {
  return snapshot.Name() + "  " + snapshot.stamp.date + " " + snapshot.stamp.time + "  " +
         snapshot.Description();
}

std::string ReadArchiveFile(const fs::path& from) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw LeagueError(from.string() + ": cannot be read");
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxArchiveBytes) throw LeagueError(from.string() + ": too large");
  }
  return bytes;
}

// A private folder for an archive unpacked before it is checked; removed with the object.
class Staging {
 public:
  Staging() {
    std::string pattern = (fs::temp_directory_path() / "gridvane-archive-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ThrowFileError(errno, pattern);
    path_ = pattern;
  }
  ~Staging() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const ArchiveMember* MemberNamed(const std::vector<ArchiveMember>& members, std::string_view name) {
  for (const ArchiveMember& m : members)
    if (LowerCase(m.name) == name) return &m;
  return nullptr;
}

}  // namespace

int ListSnapshotsCommand(const fs::path& dir, std::ostream& out) {
  FileSystem files;
  const LeagueDirectories dirs = FindLeague(files, dir);
  const LeagueFolders folders{dirs.start, dirs.data};
  const std::vector<Snapshot> list = ListSnapshots(folders);
  if (list.empty()) {
    out << "No snapshots of this league yet (they are kept in " << SnapshotsFolder(folders).string()
        << ")\n";
    return 0;
  }
  out << "Snapshots in " << SnapshotsFolder(folders).string() << ", oldest first:\n";
  for (const Snapshot& snapshot : list) out << Listed(snapshot) << "\n";
  return 0;
}

int RestoreSnapshotCommand(const fs::path& dir, const std::string& name, Clock& clock,
                           std::ostream& out) {
  FileSystem files;
  const LeagueDirectories dirs = FindLeague(files, dir);
  const LeagueFolders folders{dirs.start, dirs.data};
  const FileLock lock = TakeLock(files, dirs.data);
  EnterData(files, dirs.start, dirs.data);
  const std::optional<Snapshot> target = FindSnapshot(folders, name);
  if (!target)
    throw LeagueError("there is no snapshot \"" + name + "\" (gridvane-tool snapshots " +
                      dir.string() + " lists them)");
  const std::string label = "Restore " + target->Name();
  const Snapshot replaced = TakeSnapshot(files.Calls(), folders, StampBefore(clock, label));
  RestoreSnapshot(files, folders, *target, label);
  RecordAfter(files.Calls(), folders, replaced);
  PruneSnapshots(files.Calls(), folders, KeepOf(dirs.start));
  out << "Restored " << Listed(*target) << "\n"
      << "The league as it was is kept as snapshot " << replaced.Name() << "\n";
  return 0;
}

int BackupCommand(const fs::path& dir, const fs::path& to, Clock& clock, std::ostream& out) {
  (void)clock;
  FileSystem files;
  const LeagueDirectories dirs = FindLeague(files, dir);
  const LeagueFolders folders{dirs.start, dirs.data};
  const FileLock lock = TakeLock(files, dirs.data);
  if (fs::exists(dirs.data / kJournalName))
    throw LeagueError("the league holds an unfinished change (" +
                      (dirs.data / kJournalName).string() +
                      "); start gridvane once, so that it is undone, and back up then");
  std::vector<ArchiveMember> members;
  for (const auto& [name, path] : LeagueFiles(folders)) {
    const std::vector<std::uint8_t> bytes = files.ReadFileBytes(files.ToDosPath(path));
    members.push_back({name, std::string(bytes.begin(), bytes.end())});
  }
  const std::string archive =
      WriteLeagueArchive(members, static_cast<long long>(std::time(nullptr)));
  const auto* data = reinterpret_cast<const std::uint8_t*>(archive.data());
  files.WriteBinaryFileAtomic(files.ToDosPath(fs::absolute(to)), std::span(data, archive.size()));
  out << "Wrote the league (" << members.size() << " files) to " << to.string() << "\n";
  for (const std::string& fault : CheckLeagueFiles(dirs)) out << "warning: " << fault << "\n";
  return 0;
}

int RestoreArchiveCommand(const fs::path& dir, const fs::path& from, Clock& clock,
                          std::ostream& out) {
  const std::vector<ArchiveMember> members = ReadLeagueArchive(ReadArchiveFile(from));
  const ArchiveMember* cfg = MemberNamed(members, "start/gvn.cfg");
  if (cfg == nullptr || cfg->bytes.size() < static_cast<std::size_t>(LeagueConfig::kSize))
    throw LeagueError("the archive is refused: it holds no league (no gvn.cfg)");
  const LeagueConfig config = LeagueConfig::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(cfg->bytes.data()), LeagueConfig::kSize));

  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path start = fs::canonical(dir, ec);
  if (ec) throw LeagueError(dir.string() + ": cannot be made a league directory");
  FileSystem files(start);
  MapLeagueDrives(files, start);
  const std::string dataPath = UpperCase(Trim(config.dataPath));
  fs::path data;
  try {
    data = files.ResolvePath(dataPath);
  } catch (const FatalError&) {
    throw LeagueError("the archive's league keeps its data in \"" + dataPath +
                      "\", a drive this machine does not map (drive.X in gridvane.ini)");
  }
  data = fs::weakly_canonical(data);
  if (fs::exists(FileIn(files, start, "gvn.cfg"))) {
    const LeagueDirectories existing = FindLeague(files, start);
    if (data != existing.data)
      throw LeagueError("the league in " + start.string() + " keeps its data in " +
                        existing.data.string() + ", the archive's in \"" + dataPath +
                        "\": restore it into a directory of its own");
  } else if (const fs::path inside = data.lexically_relative(start);
             inside.empty() || *inside.begin() == "..") {
    // What comes from elsewhere is written into the league's directory and nowhere else.
    throw LeagueError("the archive's league keeps its data in \"" + dataPath + "\", outside " +
                      start.string() +
                      "; only a league whose data lie in its own directory "
                      "(as gridvane-setup makes it) can be restored into a new one");
  }
  fs::create_directories(data, ec);
  data = fs::canonical(data, ec);
  if (ec) throw LeagueError("the data directory \"" + dataPath + "\" cannot be made");
  const LeagueFolders folders{start, data};
  const FileLock lock = TakeLock(files, data);
  EnterData(files, start, data);

  const Staging staging;
  const fs::path unpacked = staging.Path() / "league";
  for (const char* part : {"start", "data"}) fs::create_directories(unpacked / part);
  for (const ArchiveMember& member : members)
    std::ofstream(unpacked / member.name, std::ios::binary) << member.bytes;
  const std::vector<std::string> faults = CheckLeagueFiles({unpacked / "start", unpacked / "data"});
  if (!faults.empty()) {
    std::string why = "the archive is refused: it is not a whole, sound league";
    for (const std::string& fault : faults) why += "\n  " + fault;
    throw LeagueError(why);
  }

  const std::string label = "Restore from " + from.filename().string();
  std::optional<Snapshot> replaced;
  if (!LeagueFiles(folders).empty())
    replaced = TakeSnapshot(files.Calls(), folders, StampBefore(clock, label));
  Snapshot archived;
  archived.folder = unpacked;
  RestoreSnapshot(files, folders, archived, label);
  if (replaced) {
    RecordAfter(files.Calls(), folders, *replaced);
    PruneSnapshots(files.Calls(), folders, KeepOf(start));
  }
  out << "Restored the league of " << from.string() << " in " << start.string() << " (data in "
      << data.string() << ")\n";
  if (replaced) out << "The league it replaced is kept as snapshot " << replaced->Name() << "\n";
  return 0;
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "tool/snapshot_commands.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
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
  // LockLeague names the holder through heldBy when the league is taken. That case throws here, so
  // a caller that gets a lock back may go on to change the league, and keeps the lock in a local
  // until its command ends.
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
  // The first character of the DOS path is the drive letter, and the drive is selected before the
  // directory on it is entered.
  const std::string dos = files.ToDosPath(data);
  files.SelectDrive(dos.substr(0, 1));
  if (files.ChangeDirectory(dos) != 0)
    throw LeagueError(data.string() + ": cannot enter the data directory");
  // This refusal has to come before the two calls below, because they already change and delete
  // files.
  if (const auto link = LinkOutOfLeague(start, data))
    throw LeagueError(link->file.string() + ": " + link->fault);
  // Needs the lock: with another program still in the middle of a change, this would undo work
  // that is not abandoned. The "." of the next call is the data directory only because of the
  // ChangeDirectory above.
  RollBackUnfinished(files, start);
  files.DeleteLeftoverTemporaries(".");
}

int KeepOf(const fs::path& start) {
  return SnapshotsToKeep(Settings::LoadLayers(start / "gridvane.ini").Get("backup.keep"));
}

// The stamp for the snapshot taken just before a change. The label names that change, and StateOf
// later uses it to say what the following snapshot is the outcome of.
SnapshotStamp StampBefore(Clock& clock, std::string label) {
  return {clock.Today(), clock.TimeOfDay(), std::string(kSnapshotBefore), std::move(label), 0};
}

std::string Listed(const Snapshot& snapshot) {
  return snapshot.Name() + "  " + snapshot.stamp.date + " " + snapshot.stamp.time + "  " +
         snapshot.Description();
}

// Reads the whole archive into memory, at most one 64 KiB block past kMaxArchiveBytes before it
// gives up; a file of exactly the limit is accepted.
std::string ReadArchiveFile(const fs::path& from) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw LeagueError(from.string() + ": cannot be read");
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  // The last, short read sets the stream's fail state but still delivers bytes, so gcount is asked
  // too. A file of 100000 bytes comes as 65536 and then 34464; the next read brings 0 and ends the
  // loop.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxArchiveBytes) throw LeagueError(from.string() + ": too large");
  }
  return bytes;
}

// Staging builds its folder names from this prefix, the process number, a dash and six characters,
// as in gridvane-archive-4711-aB3xYz. RemoveStaleStaging takes them apart again, so the two must
// change together.
constexpr std::string_view kStagingPrefix = "gridvane-archive-";

// The unpack folders that a restore killed on the way left in the temporary directory: ours
// (this user's), of a process that is gone. Each is named by the process that made it.
void RemoveStaleStaging(const fs::path& temp) {
  std::error_code ec;
  // Folders are collected first and removed after the loop, so the directory does not change while
  // it is being walked. When it cannot be read, the loop ends and the restore goes on.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kStagingPrefix)) continue;
    const std::string rest = name.substr(kStagingPrefix.size());
    const std::size_t dash = rest.find('-');
    // lstat looks at the entry itself, so a symbolic link to a directory does not pass for a
    // directory.
    struct stat st {};
    if (dash == std::string::npos || ::lstat(it->path().c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    // Text without a number gives 0, and kill takes 0 and negative numbers for process groups,
    // hence the test for pid > 0. Signal 0 sends nothing and only asks whether the process exists.
    // ESRCH means it is gone; EPERM means it lives under another user, and the folder stays.
    const pid_t pid = static_cast<pid_t>(std::atol(rest.substr(0, dash).c_str()));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(it->path());
  }
  for (const fs::path& dir : stale) fs::remove_all(dir, ec);
}

// A private folder for an archive unpacked before it is checked; removed with the object (and,
// when the process is killed first, by the next restore).
class Staging {
 public:
  Staging() {
    const fs::path temp = fs::temp_directory_path();
    RemoveStaleStaging(temp);
    // mkdtemp replaces the six X in place and creates the folder for this user alone, so after the
    // call pattern holds the real path.
    std::string pattern =
        (temp / (std::string(kStagingPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) ThrowFileError(errno, pattern);
    path_ = pattern;
  }
  // The error code form is used because a destructor must not throw; a folder that cannot be
  // removed is left behind quietly.
  ~Staging() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Seven is the length of ".tar.gz", so that ending alone is not a name. The comparison is
// case-sensitive.
bool IsArchiveName(std::string_view name) {
  return name.size() > 7 && (name.ends_with(".tar.gz") || name.ends_with(".tgz"));
}

// True when `name` is `pattern` with any digit in place of each of its digits.
bool SameNamePattern(std::string_view pattern, std::string_view name) {
  // With the pattern week-07.tgz, week-12.tgz matches, but week-7.tgz fails on its length and
  // week-ab.tgz on its letters. A pattern without digits matches only itself.
  if (name.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(pattern[i])) != 0;
    if (digit ? std::isdigit(static_cast<unsigned char>(name[i])) == 0 : name[i] != pattern[i])
      return false;
  }
  return true;
}

// Tests the two bytes that start every gzip file, so that PruneArchives passes over a file that
// merely has a fitting name. A file that is shorter or cannot be opened gives false.
bool BeginsAsGzip(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  return in.read(magic, 2) && magic[0] == '\x1f' && magic[1] == '\x8b';
}

// "the league is open in process 4711", from the lock holder's "gridvane process 4711, ...".
std::string OpenBy(const std::string& heldBy) {
  // " process " is nine characters long, so the digits begin at + 9 and end at the first other
  // character. Without a number the holder's text is shown whole.
  const auto at = heldBy.find(" process ");
  std::string pid;
  if (at != std::string::npos)
    for (std::size_t i = at + 9;
         i < heldBy.size() && std::isdigit(static_cast<unsigned char>(heldBy[i])); ++i)
      pid += heldBy[i];
  return pid.empty() ? "the league is open (" + heldBy + ")"
                     : "the league is open in process " + pid;
}

// What the league in `snapshot` is the outcome of: the operation the snapshot before it was
// taken for, or the last run when that one is an exit snapshot.
std::string StateOf(const Snapshot& snapshot, const Snapshot* previous) {
  // The order of the cases matters: an exit snapshot speaks for itself, and previous may be read
  // only after the null test. If the snapshot before was taken for "Restore X", this one shows the
  // league after "Restore X".
  if (snapshot.stamp.kind == kSnapshotExit) return "its last run";
  if (previous == nullptr) return "the last change before " + snapshot.stamp.label;
  if (previous->stamp.kind == kSnapshotExit) return "its last run";
  if (previous->stamp.kind == kSnapshotUndo) return "an undo";
  return previous->stamp.label;
}

// Only the member's name is lowered, so the name asked for must be given in lower case. The result
// points into members and is valid only as long as that vector is unchanged.
const ArchiveMember* MemberNamed(const std::vector<ArchiveMember>& members, std::string_view name) {
  for (const ArchiveMember& m : members)
    if (LowerCase(m.name) == name) return &m;
  return nullptr;
}

}  // namespace

// Takes no lock through TakeLock, unlike the restores, since it only lists; a league without
// snapshots is a normal result and returns 0.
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
  // The lock comes before EnterData, whose rollback may run only while no other program works on
  // the league.
  const FileLock lock = TakeLock(files, dirs.data);
  EnterData(files, dirs.start, dirs.data);
  const std::optional<Snapshot> target = FindSnapshot(folders, name);
  if (!target)
    throw LeagueError("there is no snapshot \"" + name + "\" (gridvane-tool snapshots " +
                      dir.string() + " lists them)");
  const std::string label = "Restore " + target->Name();
  // The present league is saved before the first file is replaced, so the restore can itself be
  // taken back.
  const Snapshot replaced = TakeSnapshot(files.Calls(), folders, StampBefore(clock, label));
  RestoreSnapshot(files, folders, *target, label);
  RecordAfter(files.Calls(), folders, replaced);
  // Pruning comes last, since the target may be among the oldest snapshots and has to be there
  // until it has been read.
  PruneSnapshots(files.Calls(), folders, KeepOf(dirs.start));
  out << "Restored " << Listed(*target) << "\n"
      << "The league as it was is kept as snapshot " << replaced.Name() << "\n";
  return 0;
}

// Archives the live files when the lock is free, and otherwise the newest snapshot, so a league in
// use can still be backed up. Only source differs between the two; everything after the choice is
// shared.
int BackupCommand(const fs::path& dir, const fs::path& to, int keep, std::ostream& out) {
  if (keep > 0 && !IsArchiveName(to.filename().string()))
    throw LeagueError(
        "--keep removes older archives of the same name, so the archive's name must "
        "end in .tar.gz or .tgz (" +
        to.filename().string() + " does not)");
  FileSystem files;
  const LeagueDirectories dirs = FindLeague(files, dir);
  const LeagueFolders folders{dirs.start, dirs.data};
  std::string heldBy;
  // LockLeague is called directly because a league in use is no refusal here, as it would be in
  // TakeLock.
  const FileLock lock = LockLeague(files, files.ToDosPath(dirs.data), "gridvane-tool", heldBy);
  LeagueFolders source = folders;
  std::string said;
  if (lock.Held()) {
    // A journal with nobody holding the lock means a program stopped in the middle of a change.
    // Backup does not call EnterData and so undoes nothing itself; it refuses rather than archive
    // half-changed files.
    if (fs::exists(dirs.data / kJournalName))
      throw LeagueError("the league holds an unfinished change (" +
                        (dirs.data / kJournalName).string() +
                        "); start gridvane once, so that it is undone, and back up then");
  } else {
    // The program that has the league open may be in the middle of a change; its newest
    // snapshot was written whole before that change began.
    const std::vector<Snapshot> list = ListSnapshots(folders);
    if (list.empty())
      throw LeagueError("the league is open (" + heldBy +
                        ") and has no snapshot yet to back up; back it up once that program has "
                        "ended");
    // The list runs from oldest to newest. With three snapshots, index 2 is backed up and index 1
    // tells which operation led to it; with a single one there is no previous.
    const Snapshot* previous = list.size() > 1 ? &list[list.size() - 2] : nullptr;
    // A snapshot's folder has the same start and data parts as a league, so LeagueFiles and
    // CheckLeagueFiles work on either.
    source = {list.back().folder / "start", list.back().folder / "data"};
    said = OpenBy(heldBy) + ": backed up as it was after " + StateOf(list.back(), previous) + ", " +
           list.back().stamp.date + " " + list.back().stamp.time + "\n";
  }
  std::vector<ArchiveMember> members;
  for (const auto& [name, path] : LeagueFiles(source)) {
    const std::vector<std::uint8_t> bytes = files.ReadFileBytes(files.ToDosPath(path));
    members.push_back({name, std::string(bytes.begin(), bytes.end())});
  }
  const std::string archive =
      WriteLeagueArchive(members, static_cast<long long>(std::time(nullptr)));
  const auto* data = reinterpret_cast<const std::uint8_t*>(archive.data());
  // Older archives are pruned only after the new one has been written.
  files.WriteBinaryFileAtomic(files.ToDosPath(fs::absolute(to)), std::span(data, archive.size()));
  out << said << "Wrote the league (" << members.size() << " files) to " << to.string() << "\n";
  if (keep > 0)
    for (const fs::path& removed : PruneArchives(fs::absolute(to), keep))
      out << "Removed the older archive " << removed.string() << "\n";
  // Faults are only warnings here and the command still returns 0, whereas RestoreArchiveCommand
  // refuses an archive with faults.
  for (const std::string& fault : CheckLeagueFiles({source.start, source.data}))
    out << "warning: " << fault << "\n";
  return 0;
}

// Precondition: keep is at least 1, as BackupCommand ensures, because keep - 1 is computed
// unsigned below.
std::vector<fs::path> PruneArchives(const fs::path& archive, int keep) {
  const fs::path folder = archive.parent_path();
  const std::string pattern = archive.filename().string();
  struct Found {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // symlink_status: a link is never taken for the file it points to.
    if (!fs::is_regular_file(it->symlink_status(typeError)) ||
        !SameNamePattern(pattern, it->path().filename().string()) || !BeginsAsGzip(it->path()) ||
        it->path().filename() == archive.filename())
      continue;
    found.push_back({it->path(), fs::last_write_time(it->path(), typeError)});
  }
  // Newest first; files of the same time are ordered by name, the higher first, so the choice does
  // not depend on the order in which the directory lists them.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.written != b.written) return a.written > b.written;
    return a.path.filename() > b.path.filename();
  });
  // The archive just written is always one of those kept, whatever the times of the others.
  std::vector<fs::path> removed;
  // The new archive is not in found but counts as one of those kept, hence the - 1. With keep 3
  // and five older archives, indexes 0 and 1 stay and 2, 3 and 4 go.
  for (std::size_t k = static_cast<std::size_t>(keep) - 1; k < found.size(); ++k)
    if (fs::remove(found[k].path, ec)) removed.push_back(found[k].path);
  return removed;
}

int RestoreArchiveCommand(const fs::path& dir, const fs::path& from, Clock& clock,
                          std::ostream& out) {
  // The archive is read and its configuration decoded before the target directory is touched, so
  // an unreadable archive changes nothing there.
  const std::vector<ArchiveMember> members = ReadLeagueArchive(ReadArchiveFile(from));
  const ArchiveMember* cfg = MemberNamed(members, "start/gvn.cfg");
  // The size is tested because the span below takes kSize bytes from the member without looking at
  // its length.
  if (cfg == nullptr || cfg->bytes.size() < static_cast<std::size_t>(LeagueConfig::kSize))
    throw LeagueError("the archive is refused: it holds no league (no gvn.cfg)");
  const LeagueConfig config = LeagueConfig::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(cfg->bytes.data()), LeagueConfig::kSize));

  // A restore into a new directory that is refused leaves no directory behind: what it made
  // (the highest directory that was missing) goes again, up to the moment it writes the league.
  std::error_code ec;
  fs::path made;
  // Climbs until a directory exists. For /a/b/c with only /a present, made becomes /a/b/c and then
  // /a/b, which is what a refusal removes. If dir exists already, made stays empty and nothing is
  // removed.
  for (fs::path up = fs::absolute(dir).lexically_normal(); !up.empty() && !fs::exists(up, ec);
       up = up.parent_path()) {
    made = up;
    // The root is its own parent, so without this the loop could go on forever.
    if (up == up.parent_path()) break;
  }
  // Locals are destroyed in reverse order, so being declared before the lock and the staging
  // folder, this one removes the directory after both are gone.
  struct MadeDirectory {
    fs::path path;
    ~MadeDirectory() {
      std::error_code ignored;
      if (!path.empty()) fs::remove_all(path, ignored);
    }
  } undoMade{made};
  fs::create_directories(dir, ec);
  // canonical fails on a path that does not exist, so the one test of ec below also catches a
  // directory that could not be created.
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
  // The data directory may not exist yet, which canonical would not accept. Links in the part that
  // exists are resolved, so the comparisons below are between real places.
  data = fs::weakly_canonical(data);
  // An existing league must keep its data in the very directory the archive names. For a new one
  // the data must lie below start: from /l, /l/DATA is "DATA" and passes, while /m is "../m" and
  // is refused.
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
  // Made only after the checks above; canonical can then resolve the whole path.
  fs::create_directories(data, ec);
  data = fs::canonical(data, ec);
  if (ec) throw LeagueError("the data directory \"" + dataPath + "\" cannot be made");
  const LeagueFolders folders{start, data};
  const FileLock lock = TakeLock(files, data);
  EnterData(files, start, data);

  const Staging staging;
  const fs::path unpacked = staging.Path() / "league";
  // Both folders must exist first, because ofstream creates files but no directories.
  for (const char* part : {"start", "data"}) fs::create_directories(unpacked / part);
  for (const ArchiveMember& member : members)
    std::ofstream(unpacked / member.name, std::ios::binary) << member.bytes;
  // The check runs on the unpacked copy, so a refused archive has not replaced a file of the
  // league already there.
  const std::vector<std::string> faults = CheckLeagueFiles({unpacked / "start", unpacked / "data"});
  if (!faults.empty()) {
    std::string why = "the archive is refused: it is not a whole, sound league";
    for (const std::string& fault : faults) why += "\n  " + fault;
    throw LeagueError(why);
  }

  const std::string label = "Restore from " + from.filename().string();
  // Stays empty when the directory held no league files; then there is nothing to keep, record or
  // prune.
  std::optional<Snapshot> replaced;
  if (!LeagueFiles(folders).empty())
    replaced = TakeSnapshot(files.Calls(), folders, StampBefore(clock, label));
  // Only the folder is set: the unpacked archive has the start and data parts of a snapshot, so
  // RestoreSnapshot can take it as one.
  Snapshot archived;
  archived.folder = unpacked;
  // Must come before RestoreSnapshot: if that throws halfway, the guard would otherwise delete the
  // directory with whatever had been written to it.
  undoMade.path.clear();  // from here on it holds the league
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

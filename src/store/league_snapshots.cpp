// SPDX-License-Identifier: MIT
#include "store/league_snapshots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/errors.h"
#include "store/league_file_names.h"
#include "store/rollback_journal.h"

namespace gv {

namespace fs = std::filesystem;

namespace {

// Keeps numbered copies of the league's files in a folder beside the data directory and can put
// one back. LeagueFiles names the files as "start/..." or "data/...", and these keys are used for
// copying, comparing and restoring alike. WriteSnapshot builds a copy in a hidden folder and
// renames it into place, sharing unchanged files with the previous snapshot by hard links.
// RestoreSnapshot makes its changes under one RollbackJournal. SnapshotShelf does the same work as
// the free functions but remembers the size and hash of each file in the snapshot it took last,
// which saves reading that snapshot again.
constexpr std::array<std::string_view, 6> kStartFiles = {"gvn.cfg", "stats.cfg", "talent.dat",
                                                         "gvn.hlp", "qbag.dta",  "title.scn"};
constexpr std::string_view kImportedWeeks = "imported.jnl";
// A folder without this file is no snapshot to ReadSnapshot; after.txt may be absent.
constexpr std::string_view kInfoName = "snapshot.txt";
constexpr std::string_view kAfterName = "after.txt";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsStartFile(std::string_view name) {
  const std::string lower = Lower(name);
  return std::find(kStartFiles.begin(), kStartFiles.end(), lower) != kStartFiles.end();
}

// The league's data files a snapshot keeps: those of the league's own names (the rollback
// journal of a restore names no other) that end in .dat or .cfg, and the weeks imported.
bool IsDataFile(std::string_view name) {
  // The ending shuts out work, print and journal files: "team3.dat" is kept, "sort.tmp",
  // "news.prn" and "import.jnl" are not. Names of the start directory such as "gvn.cfg" pass too,
  // which LeagueFiles has to allow for when both directories are one.
  const std::string lower = Lower(name);
  if (!IsLeagueFileName(lower)) return false;
  return lower.ends_with(".dat") || lower.ends_with(".cfg") || lower == kImportedWeeks;
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  // Compares the text of the paths without asking the disk: "/a/./b" equals "/a/b", but no link is
  // followed.
  return a.lexically_normal() == b.lexically_normal();
}

// The regular files of a directory (no links, no folders), by name.
std::vector<std::string> RegularFiles(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->symlink_status(typeError).type() == fs::file_type::regular)
      names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives nothing when the file cannot be opened or read; an empty file gives an empty string, which
// is a different answer.
std::optional<std::string> ReadWhole(const fs::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string bytes;
  std::array<char, 16384> buffer{};
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    bytes.append(buffer.data(), n);
    // A short read means either the end or an error; ferror tells them apart, and must be asked
    // before the file is closed.
    if (n < buffer.size()) break;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

std::string MustRead(const fs::path& path) {
  std::optional<std::string> bytes = ReadWhole(path);
  if (!bytes) ThrowFileError(errno != 0 ? errno : EIO, path);
  return *bytes;
}

std::string Hash(std::string_view bytes) {
  // 64-bit FNV-1a: the xor comes before the multiplication, and the product wraps modulo 2^64 by
  // design. The text is always 16 digits, which with the closing zero fills the 17 bytes.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

void Check(int result, const fs::path& path) {
  if (result != 0) ThrowFileError(errno, path);
}

// Writes a new file whole and syncs it.
void WriteNewFile(FileCalls& calls, const fs::path& path, std::string_view bytes) {
  // A file of its own: what has the name (a temporary a stopped run left, a planted link) goes
  // first, and the create follows no link put in its place since.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && calls.Unlink(path.c_str()) != 0 && errno != ENOENT)
    ThrowFileError(errno, path);
  const int fd =
      calls.Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) ThrowFileError(errno, path);
  // The first error is the one reported: a failed write skips the sync, the descriptor is closed
  // in every case, and an error of the close counts only when nothing failed before it.
  int e = WriteFully(calls, fd, bytes.data(), bytes.size());
  if (e == 0 && calls.Sync(fd) != 0) e = errno;
  if (calls.Close(fd) != 0 && e == 0) e = errno;
  if (e != 0) ThrowFileError(e, path);
}

// Syncing a file does not make its name last through a crash; the directory that holds the name
// needs a sync of its own.
void SyncDirectory(FileCalls& calls, const fs::path& dir) {
  const int fd = calls.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) ThrowFileError(errno, dir);
  // errno is saved before the close, which may overwrite it.
  const int e = calls.Sync(fd) != 0 ? errno : 0;
  calls.Close(fd);
  if (e != 0) ThrowFileError(e, dir);
}

void MakeDirectory(FileCalls& calls, const fs::path& dir) {
  if (calls.MakeDirectory(dir.c_str(), 0777) != 0 && errno != EEXIST) ThrowFileError(errno, dir);
}

void RemoveTree(FileCalls& calls, const fs::path& dir) {
  std::error_code ec;
  // The entries are collected first because deleting while a directory iterator runs may make it
  // skip or repeat some.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    std::error_code typeError;
    // symlink_status does not follow links, so a link to a directory is unlinked and its target is
    // left untouched.
    if (fs::symlink_status(entry, typeError).type() == fs::file_type::directory)
      RemoveTree(calls, entry);
    else if (calls.Unlink(entry.c_str()) != 0 && errno != ENOENT)
      ThrowFileError(errno, entry);
  }
  if (calls.RemoveDirectory(dir.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, dir);
}

// Hidden folders that a stopped snapshot or removal left behind.
void RemoveLeftovers(FileCalls& calls, const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // A hidden link is removed as a link: its target, wherever it leads, is not ours.
    const fs::file_type type = it->symlink_status(typeError).type();
    // The hidden folders are ".new-..." from WriteSnapshot and ".gone-..." from RemoveSnapshot.
    // Hidden regular files are left alone.
    if (!it->path().filename().string().starts_with(".")) continue;
    if (type == fs::file_type::directory) leftovers.push_back(it->path());
    if (type == fs::file_type::symlink && calls.Unlink(it->path().c_str()) != 0 && errno != ENOENT)
      ThrowFileError(errno, it->path());
  }
  for (const fs::path& dir : leftovers) RemoveTree(calls, dir);
}

// One "key value" pair per line, as ReadSnapshot takes it apart. A value must not contain a line
// break, or its rest would be read as another key.
std::string InfoText(const SnapshotStamp& stamp) {
  std::string text = "date " + stamp.date + "\ntime " + stamp.time + "\nkind " + stamp.kind +
                     "\nlabel " + stamp.label + "\n";
  if (stamp.undoes != 0) text += "undoes " + std::to_string(stamp.undoes) + "\n";
  return text;
}

// The whole text must be one decimal number that fits an int: "000012" gives 12, while "12a", an
// empty text or an overflow gives 0. A minus sign is accepted, so callers that need a positive
// number test for it.
int NumberOf(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::optional<Snapshot> ReadSnapshot(const fs::path& folder) {
  const std::optional<std::string> info = ReadWhole(folder / kInfoName);
  if (!info) return std::nullopt;
  Snapshot snapshot;
  snapshot.folder = folder;
  const std::string name = folder.filename().string();
  // The serial comes from the folder's name, not from snapshot.txt: "000012-20261014-2105" is cut
  // at its first dash and gives 12. Without a dash the whole name is tried.
  snapshot.serial = NumberOf(std::string_view(name).substr(0, name.find('-')));
  if (snapshot.serial <= 0) return std::nullopt;
  std::size_t at = 0;
  while (at < info->size()) {
    std::size_t end = info->find('\n', at);
    if (end == std::string::npos) end = info->size();
    const std::string_view line = std::string_view(*info).substr(at, end - at);
    // Only the first blank splits the line, so a label may hold blanks itself. A key not listed
    // below is passed over.
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (key == "date") snapshot.stamp.date = value;
    if (key == "time") snapshot.stamp.time = value;
    if (key == "kind") snapshot.stamp.kind = value;
    if (key == "label") snapshot.stamp.label = value;
    if (key == "undoes") snapshot.stamp.undoes = NumberOf(value);
    at = end + 1;
  }
  snapshot.after = ReadWhole(folder / kAfterName);
  return snapshot;
}

// The files a snapshot holds: "start/gvn.cfg", ... and their paths inside it.
std::map<std::string, fs::path> SnapshotFiles(const Snapshot& snapshot) {
  // Needs only snapshot.folder, which WriteSnapshot relies on. Other files found in the two
  // subfolders are ignored, so a restore does not bring them into the league.
  std::map<std::string, fs::path> files;
  for (const char* part : {"start", "data"})
    for (const std::string& name : RegularFiles(snapshot.folder / part))
      if (IsSnapshotFileName(std::string(part) + "/" + name))
        files[std::string(part) + "/" + name] = snapshot.folder / part / name;
  return files;
}

// "000012-20261014-2105" from serial 12, "10-14-2026" and "21:05".
std::string FolderName(int serial, const SnapshotStamp& stamp) {
  char number[16];
  // Six digits are the least width, not the most; a larger serial makes a longer name, so the
  // order is taken from the number and not from the text.
  std::snprintf(number, sizeof number, "%06d", serial);
  std::string digits;
  // The date must be in the form MM-DD-YYYY: substr(6) throws std::out_of_range on a text shorter
  // than 6 characters. Year, month and day are put in that order, and the filter drops the colon
  // of the time, so "21:05" becomes "2105".
  for (char c :
       stamp.date.substr(6) + stamp.date.substr(0, 2) + stamp.date.substr(3, 2) + "-" + stamp.time)
    if ((c >= '0' && c <= '9') || c == '-') digits.push_back(c);
  return std::string(number) + "-" + digits;
}

// The league's file that `relative` ("data/MGMT.DAT") stands for, matched without regard to case
// against the files there now; a new one takes the snapshot's spelling.
fs::path TargetOf(const LeagueFolders& league, const std::map<std::string, fs::path>& now,
                  const std::string& relative) {
  // With "data/Mgmt.dat" in the league, "data/MGMT.DAT" is written to that file and does not
  // create a second one beside it.
  const std::string lower = Lower(relative);
  for (const auto& [name, path] : now)
    if (Lower(name) == lower) return path;
  const bool start = relative.starts_with("start/");
  return (start ? league.start : league.data) / relative.substr(relative.find('/') + 1);
}

std::string Print(std::string_view bytes) {
  return std::to_string(bytes.size()) + " " + Hash(bytes);
}

std::string FingerprintText(const std::map<std::string, std::string>& prints) {
  // The map is sorted by name, so equal sets of files give equal texts and two fingerprints can be
  // compared as strings.
  std::string text;
  for (const auto& [name, print] : prints) text += name + " " + print + "\n";
  return text;
}

// Writes snapshot `serial` of the league as it is now. A file equal to the same file of the
// snapshot in `previous` (if any) becomes a second name of it: equal by `previousPrints` (the
// size and hash of each of its files) when given, else byte for byte. `prints` gets the size and
// hash of every file written.
Snapshot WriteSnapshot(FileCalls& calls, const LeagueFolders& league, const SnapshotStamp& stamp,
                       int serial, const fs::path& previous,
                       const std::map<std::string, std::string>* previousPrints,
                       std::map<std::string, std::string>& prints) {
  const fs::path folder = SnapshotsFolder(league);
  std::map<std::string, fs::path> previousFiles;
  // Without known prints the old files are listed here and read one by one below. An empty
  // `previous` leaves the list empty, and every file is then written anew.
  if (!previous.empty() && previousPrints == nullptr) {
    Snapshot old;
    old.folder = previous;
    previousFiles = SnapshotFiles(old);
  }
  const fs::path hidden = folder / (".new-" + std::to_string(serial));
  try {
    MakeDirectory(calls, hidden);
    MakeDirectory(calls, hidden / "start");
    MakeDirectory(calls, hidden / "data");
    for (const auto& [name, path] : LeagueFiles(league)) {
      const std::string bytes = MustRead(path);
      const fs::path copy = hidden / name;
      const std::string print = Print(bytes);
      prints[name] = print;
      bool same = false;
      if (previousPrints != nullptr) {
        const auto old = previousPrints->find(name);
        same = old != previousPrints->end() && old->second == print;
      } else {
        const auto old = previousFiles.find(name);
        // An old file that cannot be read gives nothing, which never equals the bytes, so a new
        // copy is written.
        same = old != previousFiles.end() && ReadWhole(old->second) == bytes;
      }
      // A hard link costs no space and outlives the older snapshot, since removing that one takes
      // away only its own name. When the link cannot be made, the file is written as a copy
      // instead.
      if (same && calls.Link((previous / name).c_str(), copy.c_str()) == 0) continue;
      WriteNewFile(calls, copy, bytes);
    }
    WriteNewFile(calls, hidden / kInfoName, InfoText(stamp));
    // Everything inside is synced before the rename below, so that a crash cannot leave a visible
    // snapshot whose contents never reached the disk.
    SyncDirectory(calls, hidden / "start");
    SyncDirectory(calls, hidden / "data");
    SyncDirectory(calls, hidden);
  } catch (...) {
    // An error during the clean-up is swallowed so that the first one, the reason the snapshot
    // failed, is the one thrown on.
    try {
      RemoveTree(calls, hidden);
    } catch (...) {
      // Left hidden: the next snapshot removes it.
    }
    throw;
  }
  Snapshot snapshot;
  snapshot.folder = folder / FolderName(serial, stamp);
  snapshot.serial = serial;
  snapshot.stamp = stamp;
  // The rename makes the finished snapshot visible in one step; until then the leading dot keeps
  // it out of every listing. The sync after it makes the new name last.
  Check(calls.Rename(hidden.c_str(), snapshot.folder.c_str()), snapshot.folder);
  SyncDirectory(calls, folder);
  return snapshot;
}

// The snapshot folders by serial, oldest first, from their names alone (no file of theirs
// opened); hidden ones are left out.
std::vector<std::pair<int, fs::path>> SnapshotFolders(const fs::path& folder) {
  std::vector<std::pair<int, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name.starts_with(".") || !it->is_directory(typeError)) continue;
    const int serial = NumberOf(std::string_view(name).substr(0, name.find('-')));
    if (serial > 0) found.emplace_back(serial, it->path());
  }
  // Sorted by serial, then by path, so the last entry is the newest, as SnapshotShelf::Take
  // expects.
  std::sort(found.begin(), found.end());
  return found;
}

void WriteAfter(FileCalls& calls, const Snapshot& snapshot, const std::string& fingerprint) {
  // Written under another name and renamed, so that a reader finds after.txt either absent, old or
  // new, never half written.
  const fs::path temporary = snapshot.folder / ".after.txt.new";
  WriteNewFile(calls, temporary, fingerprint);
  const fs::path target = snapshot.folder / kAfterName;
  Check(calls.Rename(temporary.c_str(), target.c_str()), target);
}

}  // namespace

std::string Snapshot::Description() const {
  if (stamp.kind == kSnapshotExit) return "at exit";
  return "before " + stamp.label;
}

int SnapshotsToKeep(std::string_view setting) {
  while (!setting.empty() && setting.front() == ' ') setting.remove_prefix(1);
  while (!setting.empty() && setting.back() == ' ') setting.remove_suffix(1);
  const int keep = NumberOf(setting);
  // NumberOf gives 0 for unreadable text as well as for "0". Only the latter is a real setting,
  // and it is raised to 1 below, as is a negative number; an empty or unreadable one takes the
  // default.
  if (keep == 0 && setting != "0") return kDefaultSnapshotsKept;
  return keep < 1 ? 1 : keep;
}

bool IsSnapshotFileName(std::string_view relative) {
  const std::size_t slash = relative.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view part = relative.substr(0, slash);
  const std::string_view name = relative.substr(slash + 1);
  // Exactly one slash and no hidden name: "data/Mgmt.dat" passes, "data/x/Mgmt.dat" and "data/.x"
  // do not.
  if (name.empty() || name.find('/') != std::string_view::npos || name.starts_with("."))
    return false;
  if (part == "start") return IsStartFile(name);
  return part == "data" && IsDataFile(name);
}

fs::path SnapshotsFolder(const LeagueFolders& league) {
  // Beside the data directory itself, however it was reached: the league manager (through the
  // link a data directory may be) and gridvane-tool (through the real path) find one folder.
  std::error_code ec;
  fs::path data = fs::weakly_canonical(league.data, ec);
  if (ec) data = league.data;
  data = data.lexically_normal();
  // A path that ends in a separator has no last component: "/x/league/" is cut to "/x/league",
  // which gives "/x/league.snapshots". For the root directory the name stays empty and "league"
  // takes its place.
  if (!data.has_filename()) data = data.parent_path();
  const std::string name = data.filename().string();
  return data.parent_path() / ((name.empty() ? std::string("league") : name) + ".snapshots");
}

bool IsLeagueFile(const LeagueFolders& league, const fs::path& path) {
  const fs::path dir = path.parent_path();
  const std::string name = path.filename().string();
  if (SameDirectory(dir, league.start) && IsStartFile(name)) return true;
  return SameDirectory(dir, league.data) && IsDataFile(name);
}

std::map<std::string, fs::path> LeagueFiles(const LeagueFolders& league) {
  std::map<std::string, fs::path> files;
  for (const std::string& name : RegularFiles(league.start))
    if (IsStartFile(name)) files["start/" + name] = league.start / name;
  // With one directory for both, "gvn.cfg" would pass both tests; it is listed as "start/gvn.cfg"
  // only, so no file is copied or restored twice.
  const bool shared = SameDirectory(league.start, league.data);
  for (const std::string& name : RegularFiles(league.data))
    if (IsDataFile(name) && !(shared && IsStartFile(name)))
      files["data/" + name] = league.data / name;
  return files;
}

std::string LeagueFingerprint(const LeagueFolders& league) {
  std::map<std::string, std::string> prints;
  // Reads every file of the league whole and throws when one cannot be read, so a fingerprint
  // never leaves a file out silently.
  for (const auto& [name, path] : LeagueFiles(league)) prints[name] = Print(MustRead(path));
  return FingerprintText(prints);
}

std::vector<Snapshot> ListSnapshots(const LeagueFolders& league) {
  std::vector<Snapshot> list;
  std::error_code ec;
  for (fs::directory_iterator it(SnapshotsFolder(league), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->path().filename().string().starts_with(".") || !it->is_directory(typeError)) continue;
    // Opens snapshot.txt and after.txt of each folder, unlike SnapshotFolders, which goes by the
    // names alone.
    if (std::optional<Snapshot> snapshot = ReadSnapshot(it->path())) list.push_back(*snapshot);
  }
  std::sort(list.begin(), list.end(),
            [](const Snapshot& a, const Snapshot& b) { return a.serial < b.serial; });
  return list;
}

Snapshot TakeSnapshot(FileCalls& calls, const LeagueFolders& league, const SnapshotStamp& stamp) {
  const fs::path folder = SnapshotsFolder(league);
  MakeDirectory(calls, folder);
  // Comes before the new snapshot so that its ".new-" folder starts out empty.
  RemoveLeftovers(calls, folder);
  const std::vector<Snapshot> existing = ListSnapshots(league);
  // One more than the newest, so gaps left by pruning are not filled: with 3, 4 and 5 present the
  // next is 6.
  const int serial = existing.empty() ? 1 : existing.back().serial + 1;
  std::map<std::string, std::string> prints;
  return WriteSnapshot(calls, league, stamp, serial,
                       existing.empty() ? fs::path() : existing.back().folder, nullptr, prints);
}

void RemoveSnapshot(FileCalls& calls, const LeagueFolders& league, const Snapshot& snapshot) {
  const fs::path gone = SnapshotsFolder(league) / (".gone-" + snapshot.Name());
  // Hidden by a rename before anything is deleted: if the removal stops halfway, no listing shows
  // a snapshot with files missing, and RemoveLeftovers finishes the work later.
  Check(calls.Rename(snapshot.folder.c_str(), gone.c_str()), gone);
  RemoveTree(calls, gone);
}

void PruneSnapshots(FileCalls& calls, const LeagueFolders& league, int keep) {
  const std::vector<Snapshot> list = ListSnapshots(league);
  // With 7 snapshots and keep 5, k runs over 0 and 1, the two oldest. Adding on the left avoids
  // size minus keep, which would wrap around when there are fewer snapshots than that. At least
  // one is kept.
  for (std::size_t k = 0; k + static_cast<std::size_t>(std::max(keep, 1)) < list.size(); ++k)
    RemoveSnapshot(calls, league, list[k]);
}

void RecordAfter(FileCalls& calls, const LeagueFolders& league, const Snapshot& snapshot) {
  WriteAfter(calls, snapshot, LeagueFingerprint(league));
}

bool SameAsLeague(const LeagueFolders& league, const Snapshot& snapshot) {
  const auto now = LeagueFiles(league);
  const auto kept = SnapshotFiles(snapshot);
  if (now.size() != kept.size()) return false;
  // Both maps are sorted by the same keys and are equally long, so walking them side by side pairs
  // each file with its copy. Names must match in case too.
  for (auto a = now.begin(), b = kept.begin(); a != now.end(); ++a, ++b)
    if (a->first != b->first || ReadWhole(a->second) != ReadWhole(b->second)) return false;
  return true;
}

void RestoreSnapshot(FileSystem& files, const LeagueFolders& league, const Snapshot& snapshot,
                     const std::string& label) {
  const auto kept = SnapshotFiles(snapshot);
  std::map<std::string, std::string> bytes;
  // Every file is read into memory before the league is touched, so a snapshot that cannot be read
  // fails here with nothing changed.
  for (const auto& [name, path] : kept) bytes[name] = MustRead(path);
  const auto now = LeagueFiles(league);
  std::set<std::string> keptNames;
  for (const auto& [name, path] : kept) keptNames.insert(Lower(name));

  // All writes and deletes lie between this journal and its Commit, so that the restore counts as
  // one change.
  RollbackJournal unit(files, "restore", label);
  unit.CoverStartDirectory(league.start);
  for (const auto& [name, content] : bytes) {
    const fs::path target = TargetOf(league, now, name);
    // A file that already has the snapshot's bytes is not written again.
    if (ReadWhole(target) == content) continue;
    const auto* data = reinterpret_cast<const std::uint8_t*>(content.data());
    files.WriteBinaryFileAtomic(files.ToDosPath(target), std::span(data, content.size()));
  }
  // Files that came after the snapshot are deleted, so the league ends with the snapshot's set.
  // The names are compared in lower case, otherwise a file just restored under a different
  // spelling would be deleted here.
  for (const auto& [name, path] : now)
    if (keptNames.count(Lower(name)) == 0) files.DeleteFile(files.ToDosPath(path));
  unit.Commit();
}

std::optional<Snapshot> FindSnapshot(const LeagueFolders& league, std::string_view name) {
  // Takes "12" and "000012" alike as a serial. A full folder name is no number, gives 0 and is
  // matched by Name().
  const int serial = NumberOf(name);
  for (const Snapshot& snapshot : ListSnapshots(league))
    if ((serial > 0 && snapshot.serial == serial) || snapshot.Name() == name) return snapshot;
  return std::nullopt;
}

}  // namespace gv

namespace gv {

void SnapshotShelf::RemoveLeftovers(FileCalls& calls) const {
  // The gv:: is needed: without it the call would find this member, which hides the function of
  // the same name.
  gv::RemoveLeftovers(calls, SnapshotsFolder(league_));
}

Snapshot SnapshotShelf::Take(FileCalls& calls, const SnapshotStamp& stamp) {
  const fs::path folder = SnapshotsFolder(league_);
  MakeDirectory(calls, folder);
  // Leftovers are not cleared here, as TakeSnapshot does; that is a separate call on the shelf.
  const std::vector<std::pair<int, fs::path>> folders = SnapshotFolders(folder);
  const int serial = folders.empty() ? 1 : folders.back().first + 1;
  const fs::path previous = folders.empty() ? fs::path() : folders.back().second;
  // The newest is the one this shelf took last: its files are known by size and hash.
  const bool known = !previous.empty() && previous == newest_;
  std::map<std::string, std::string> prints;
  Snapshot snapshot =
      WriteSnapshot(calls, league_, stamp, serial, previous, known ? &files_ : nullptr, prints);
  // Set only after WriteSnapshot has returned; if it throws, newest_ and files_ still describe the
  // earlier snapshot together.
  newest_ = snapshot.folder;
  files_ = std::move(prints);
  return snapshot;
}

bool SnapshotShelf::Holds(const Snapshot& snapshot, const std::string& fingerprint) const {
  // For the newest the caller's fingerprint is compared with the remembered one and no file is
  // read. For any other snapshot the fingerprint is not used and the files themselves are
  // compared.
  if (snapshot.folder == newest_) return FingerprintText(files_) == fingerprint;
  return SameAsLeague(league_, snapshot);
}

void SnapshotShelf::RemoveNewest(FileCalls& calls, const Snapshot& snapshot) {
  // Forgotten before the removal, so that a removal that fails cannot leave the shelf trusting a
  // folder that is partly gone.
  if (snapshot.folder == newest_) {
    newest_.clear();
    files_.clear();
  }
  RemoveSnapshot(calls, league_, snapshot);
}

void SnapshotShelf::RecordAfter(FileCalls& calls, const Snapshot& snapshot,
                                const std::string& fingerprint) {
  // The caller hands in the fingerprint, which saves the second reading of the league that the
  // free RecordAfter does.
  WriteAfter(calls, snapshot, fingerprint);
}

void SnapshotShelf::Prune(FileCalls& calls, int keep) {
  const std::vector<std::pair<int, fs::path>> folders = SnapshotFolders(SnapshotsFolder(league_));
  for (std::size_t k = 0; k + static_cast<std::size_t>(std::max(keep, 1)) < folders.size(); ++k) {
    Snapshot oldest;
    oldest.folder = folders[k].second;
    oldest.serial = folders[k].first;
    // The snapshot the shelf remembers is spared even when it is among the oldest, so that newest_
    // and files_ stay valid; one more than `keep` may then remain.
    if (oldest.folder == newest_) continue;
    RemoveSnapshot(calls, league_, oldest);
  }
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Files and directories as the league program sees them: one FileSystem object per run (the
// Session owns it) is the only way the program reaches files. It keeps the drive table and the
// current directories itself, so the process's working directory does not matter once it is made,
// and every call that reaches the host goes through one FileCalls object, which tests replace
// with one that injects faults (tests/support/faulty_file_calls.h).
//
// Names. The program spells file names in several ways (Mgmt.dat, MGMT.DAT, mgmt.dat) and keeps
// its data directory in capitals, so every name is resolved without regard to case, one path
// component at a time: a component that exists with exactly the given spelling is taken as it is;
// otherwise the directory is searched for a case-insensitive match (the smallest spelling in byte
// order wins when several differ only in case). From the first component that does not exist on,
// the rest of the name is kept as given, so a new file is created in its parent's real spelling.
//
// Drives. The program keeps DOS drive letters and backslashes. Drive "C:" is the root of the
// file system: "C:\home\x\league" is /home/x/league. Other drive letters exist when the
// installation maps them to a host directory (MapDrive; gridvane.ini "drive.D = /mnt/disk"):
// "D:\LEAGUE" is then <that directory>/LEAGUE. Each drive keeps its own current directory, and one
// drive is current (C: at start). A name may be absolute ("C:\A\B", "\A\B"), drive-relative
// ("C:DATA") or relative ("DATA", "..\X", "team1.dat"), with "\" or "/" as separators. A name on
// a drive that is not mapped is a path that does not exist (error 76 where a path is required,
// false for FileExists).
//
// Failures throw FatalError with the system's error number: a missing file 53, a missing
// directory 76, permission denied or a read-only file system 70, a full disk 61, too many open
// files 67, a device error 57, a rename onto an existing file 58.
#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gv {

// The calls that reach the host's files, one for each system call the program makes, so that a
// test can put a set in their place that fails the k-th write or sync, writes short, caps a
// file's size or makes a file vanish. Each behaves as its system call: it returns -1 and sets
// errno when it fails.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  // mkstemp: replaces the XXXXXX of `pattern` and creates the file.
  virtual int MakeTemporary(char* pattern);
  // pread, or read at the file position when `offset` is negative.
  virtual ssize_t Read(int fd, void* buffer, std::size_t size, off_t offset);
  // pwrite, or write at the file position (the end, for O_APPEND) when `offset` is negative.
  virtual ssize_t Write(int fd, const void* data, std::size_t size, off_t offset);
  // posix_fallocate, with its error in errno.
  virtual int Allocate(int fd, off_t offset, off_t length);
  virtual int Truncate(int fd, off_t length);
  virtual int Sync(int fd);
  virtual int ChangeMode(int fd, mode_t mode);
  virtual int Close(int fd);
  virtual int FileStatus(int fd, struct stat* st);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int MakeDirectory(const char* path, mode_t mode);
  virtual int RemoveDirectory(const char* path);
  // link: a second name for an existing file.
  virtual int Link(const char* from, const char* to);
  // flock.
  virtual int Lock(int fd, int operation);
};

// Writes all `size` bytes of `data` at `offset` (at the file position when it is negative),
// another write following a short one; returns 0 or the errno of the failure (ENOSPC when the
// file takes no more bytes).
int WriteFully(FileCalls& calls, int fd, const void* data, std::size_t size, long long offset = -1);

// A lock that one process at a time holds on a file (flock): released when the object is
// destroyed or the process ends, however it ends.
class FileLock {
 public:
  FileLock() = default;
  FileLock(std::shared_ptr<FileCalls> calls, int fd) : calls_(std::move(calls)), fd_(fd) {}
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  std::shared_ptr<FileCalls> calls_;
  int fd_ = -1;
};

// Told before a file changes, so that a unit of work can keep what it was (the league's rollback
// journal, store/rollback_journal.h). Paths are host paths.
//
// A watch may also hold changes back until it has made them safe: the rollback journal keeps a
// unit's changes in memory until what they replace is in its journal and synced, so that a unit
// syncs its journal once however many records it writes. A Hold call that returns true has
// taken the change, and the caller leaves the file alone; held record writes show through the
// reads of the file (ShowHeld, HeldEnd), and any other use of a file with held changes (read
// whole, opened, renamed, listed) is preceded by Settle, which makes them.
class ChangeWatch {
 public:
  virtual ~ChangeWatch() = default;
  // Before `length` bytes at `offset` of the file are written in place (a record).
  virtual void BeforeWrite(const std::filesystem::path& path, long long offset, int length) = 0;
  // Before the file is replaced, appended to, renamed or deleted as a whole.
  virtual void BeforeFileChange(const std::filesystem::path& path) = 0;

  // Record bytes written at `offset` (after BeforeWrite).
  virtual bool HoldWrite(const std::filesystem::path& /*path*/, long long /*offset*/,
                         std::span<const std::uint8_t> /*bytes*/) {
    return false;
  }
  // Bytes appended at the end, the file created when missing (after BeforeFileChange).
  virtual bool HoldAppend(const std::filesystem::path& /*path*/,
                          std::span<const std::uint8_t> /*bytes*/) {
    return false;
  }
  // The file replaced whole by `bytes`, all or nothing (after BeforeFileChange).
  virtual bool HoldReplace(const std::filesystem::path& /*path*/,
                           std::span<const std::uint8_t> /*bytes*/) {
    return false;
  }
  // The file deleted (after BeforeFileChange).
  virtual bool HoldDelete(const std::filesystem::path& /*path*/) { return false; }
  // Lays the held record writes of the file over `bytes`, read from it at `offset`.
  virtual void ShowHeld(const std::filesystem::path& /*path*/, long long /*offset*/,
                        std::span<std::uint8_t> /*bytes*/) const {}
  // The end of the last held record write of the file; -1 when none is held.
  virtual long long HeldEnd(const std::filesystem::path& /*path*/) const { return -1; }
  // Whether the file will exist once the held changes are made; nothing when none of them
  // creates or deletes it.
  virtual std::optional<bool> HeldExists(const std::filesystem::path& /*path*/) const {
    return std::nullopt;
  }
  // Makes the held changes now when the file has any (an empty path: when any file has).
  virtual void Settle(const std::filesystem::path& /*path*/) {}
  // Before a change made at once (a new file created, a rename): what the watch was told is
  // made safe and the changes it holds are made.
  virtual void MakeSafe() {}
  // Before the file is opened as a record file: as Settle when the file has held changes other
  // than record writes (which show through the reads of the new opening).
  virtual void SettleForRecords(const std::filesystem::path& /*path*/) {}
};

// The watch in place, shared by a file system and the files opened through it.
struct WatchSlot {
  ChangeWatch* watch = nullptr;
};

// The host's own calls, shared by every FileSystem that is not given others.
std::shared_ptr<FileCalls> SystemFileCalls();

// The changes of the file layer on host paths, as FileSystem and RecordFile make them; a watch
// that held a change makes it with these. Failures throw FatalError (see above).
//
// Writes `bytes` at `offset` of the open file `fd` (at `path`), the space for what lies past its
// end reserved first, so that a full disk leaves no half record behind.
void WriteRecordBytes(FileCalls& calls, int fd, const std::filesystem::path& path, long long offset,
                      std::span<const std::uint8_t> bytes);
// Appends `bytes`, creating the file when missing; a failed write is cut back.
void AppendBytes(FileCalls& calls, const std::filesystem::path& path,
                 std::span<const std::uint8_t> bytes);
// Replaces the file whole through a temporary file in its directory renamed over it; the
// temporary is synced before the rename when `sync` is set.
void ReplaceFile(FileCalls& calls, const std::filesystem::path& path,
                 std::span<const std::uint8_t> bytes, bool sync);
// Syncs the file or directory at `path`; a file that is gone needs nothing.
void SyncPath(FileCalls& calls, const std::filesystem::path& path);

class FileSystem {
 public:
  // Drive C: is current and its current directory is `startDirectory` (a host path; by default
  // the process's working directory when the object is made).
  explicit FileSystem(const std::filesystem::path& startDirectory = {},
                      std::shared_ptr<FileCalls> calls = SystemFileCalls());
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // The calls every file operation goes through; a file opened keeps the calls it was opened
  // with, so a test puts its own in place before it opens anything.
  FileCalls& Calls() const { return *calls_; }
  const std::shared_ptr<FileCalls>& SharedCalls() const { return calls_; }
  void UseCalls(std::shared_ptr<FileCalls> calls) { calls_ = std::move(calls); }

  // The watch told before every change made through this file system or a file opened through
  // it (none: nullptr).
  void Watch(ChangeWatch* watch) { watch_->watch = watch; }
  ChangeWatch* Watcher() const { return watch_->watch; }
  const std::shared_ptr<WatchSlot>& SharedWatch() const { return watch_; }

  // Called when a unit of work that is not part of another begins, before it changes anything
  // (store/rollback_journal.h), with the unit's name and label; none: an empty function.
  using UnitStartHook = std::function<void(const std::string& what, const std::string& label)>;
  void OnUnitStart(UnitStartHook hook) { unitStart_ = std::move(hook); }
  const UnitStartHook& UnitStart() const { return unitStart_; }

  // Makes drive `letter` (A..Z other than C) stand for the host directory `root`.
  void MapDrive(char letter, const std::filesystem::path& root);

  // The host path that a DOS-style name resolves to (see above). Throws FatalError 76 for a
  // name on a drive that is not mapped.
  std::filesystem::path ResolvePath(std::string_view name) const;

  // The DOS form of a host path: the drive whose directory holds it (C: for anything outside the
  // mapped drives) and the path below that drive's root with "\" separators ("C:\" for the root).
  // A relative host path is taken from the current directory of drive C:.
  std::string ToDosPath(const std::filesystem::path& hostPath) const;

  // The current drive: its letter and ":".
  std::string CurrentDrive() const;

  // The current directory of `drive` in DOS form, without a trailing "\" (except the root).
  // `drive` is empty (the current drive) or starts with the drive letter (either case, with or
  // without ":"); for a drive that is not mapped the result is empty.
  std::string CurrentDirectory(std::string_view drive = {}) const;

  // Makes `path` the current directory of its drive (the current drive unless it names one).
  // Returns 0, or the error number (76 when the directory does not exist or is no directory, 70
  // when it may not be entered).
  int ChangeDirectory(std::string_view path);

  // Makes the drive whose letter is the first character of `letter` (either case) current; an
  // empty `letter` selects A. A drive that is not mapped is not selected (the current drive
  // stays).
  void SelectDrive(std::string_view letter);

  // True when `name` is a regular file that can be opened for reading.
  bool FileExists(std::string_view name) const;

  // The size in bytes of the regular file `name`; nothing when there is no such file that can be
  // opened for reading.
  std::optional<std::uintmax_t> FileSize(std::string_view name) const;

  // Deletes one file. Returns false when there was no such file; other failures throw.
  bool DeleteFile(std::string_view name);

  // Names of the regular files in `directory` that match `pattern` (see WildcardMatch), sorted.
  std::vector<std::string> MatchingFiles(std::string_view directory,
                                         std::string_view pattern) const;

  // Deletes every regular file in `directory` that matches `pattern`; returns how many. Finding
  // none is not an error.
  int DeletePattern(std::string_view directory, std::string_view pattern);

  // Deletes the temporary files that a whole-file write stopped half-way leaves in `directory`
  // (".<name>.XXXXXX"); returns how many.
  int DeleteLeftoverTemporaries(std::string_view directory);

  // Renames a file. The source must exist (53); an existing target that is another file is
  // refused with 58, so a rename never overwrites a file by accident. Renaming a file to another
  // spelling of its own name changes nothing.
  void RenameFile(std::string_view from, std::string_view to);

  // Replaces the file with `lines`, each ended by CR LF. The text goes to a temporary file in the
  // same directory that is synced and then renamed over the target, so the file is never left
  // half-written.
  void WriteTextFileAtomic(std::string_view name, std::span<const std::string> lines);

  // Replaces the file with `bytes` in the same all-or-nothing way.
  void WriteBinaryFileAtomic(std::string_view name, std::span<const std::uint8_t> bytes);

  // A work file that the program's exit deletes (*.tmp): replaced whole in the same way, but not
  // synced, since nothing needs it after a power cut.
  void WriteWorkFile(std::string_view name, std::span<const std::uint8_t> bytes);
  void WriteWorkFile(std::string_view name, std::span<const std::string> lines);

  // Appends one line and CR LF, creating the file when missing. When the write fails the file is
  // cut back to its former length, so no partial line is left behind.
  void AppendTextLine(std::string_view name, std::string_view line);

  // The lines of a text file, line ends CR LF or LF removed; a last line without an end counts,
  // and a Ctrl+Z byte ends the text as it does in DOS files. A missing file throws 53.
  std::vector<std::string> ReadTextLines(std::string_view name) const;

  // The whole content of a file. A missing file throws 53.
  std::vector<std::uint8_t> ReadFileBytes(std::string_view name) const;

  // Copies a file, replacing the target all-or-nothing. A missing source throws 53.
  void CopyFile(std::string_view from, std::string_view to);

  // Creates a directory and the directories above it that are missing.
  void CreateDirectories(std::string_view name);

  // Takes the lock of the file `name` (created when missing) and writes `holder` into it, so
  // that another process that finds the lock taken can say who holds it. When another holds it,
  // the result holds no lock and `heldBy` gets the text its holder wrote. The file is its
  // owner's alone (mode 0600; 0660 in a directory its group may write, for commissioners who
  // share a league), and it is truncated only once the lock is held. A link or anything but a
  // plain file in its place throws RefusedLeagueFile, nothing opened through it.
  FileLock TryLock(std::string_view name, std::string_view holder, std::string& heldBy);

 private:
  void WriteWhole(std::string_view name, std::span<const std::uint8_t> bytes, bool sync);
  std::filesystem::path DriveDirectory(char letter) const;
  bool DriveMapped(char letter) const;

  // Tells the watch, if any, that the file at `path` changes as a whole.
  void Changing(const std::filesystem::path& path) const;
  // Has the watch, if any, make the changes it holds for `path` (empty: for any file).
  void Settle(const std::filesystem::path& path) const;

  std::shared_ptr<FileCalls> calls_;
  std::shared_ptr<WatchSlot> watch_ = std::make_shared<WatchSlot>();
  UnitStartHook unitStart_;
  std::array<std::optional<std::filesystem::path>, 26> root_;       // by letter a..z
  std::array<std::optional<std::filesystem::path>, 26> directory_;  // current directory of each
  char current_ = 'c';
};

// True when `name` matches the DOS wildcard `pattern` ("*" any run of characters, "?" any one
// character), without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Throws the FatalError for an errno failure on `path`: a missing name whose directory is missing
// too is 76, everything else follows ErrorNumberFromErrno.
[[noreturn]] void ThrowFileError(int errnoValue, const std::filesystem::path& path);

}  // namespace gv

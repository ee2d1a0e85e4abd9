// SPDX-License-Identifier: MIT
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/errors.h"

namespace gv {

namespace fs = std::filesystem;

namespace {

// Folds A to Z and leaves other bytes as they are, whatever the locale, so an accented letter or a
// cp437 byte equals itself and nothing else.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first because std::equal is given no end for `b` and would read past a
// shorter one.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A DOS-style name taken apart: the drive (0 when none is given), whether it starts at the root,
// and its components.
struct DosName {
  // Kept in lower case, the form that `current_` and the drive comparisons use.
  char drive = 0;
  bool absolute = false;
  std::vector<std::string> components;
};

// Empty components are dropped, so doubled or trailing separators make no difference:
// `C:\DATA\\X.TXT` gives drive 'c', absolute, and DATA and X.TXT, while `C:X.TXT` gives drive 'c',
// not absolute, and X.TXT. The names "." and ".." stay in the list for ResolvePath to act on.
DosName SplitDosName(std::string_view name) {
  DosName out;
  if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') {
    out.drive = LowerAscii(name[0]);
    name.remove_prefix(2);
  }
  out.absolute = !name.empty() && IsSeparator(name.front());
  std::string part;
  for (char c : name) {
    if (IsSeparator(c)) {
      if (!part.empty()) out.components.push_back(std::move(part));
      // Needed after the move above, which leaves `part` valid but with unspecified contents.
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) out.components.push_back(std::move(part));
  return out;
}

// Uses lstat, so a symbolic link counts as existing even when what it points to is gone.
bool PathExists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// The real spelling of `component` inside `directory`, if it exists in any spelling.
std::optional<std::string> FindSpelling(const fs::path& directory, const std::string& component) {
  // The exact spelling wins and saves the directory scan. Failing that, the smallest match in byte
  // order is taken, so the answer does not hang on the order in which the directory lists its
  // entries: for `team.dat`, `TEAM.DAT` is chosen before `Team.dat`.
  if (PathExists(directory / component)) return component;
  std::error_code ec;
  std::optional<std::string> best;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, component) && (!best || entry < *best)) best = std::move(entry);
  }
  return best;
}

// Gives 0 to 25, the index into `root_` and `directory_`, for a letter in either case. It checks
// nothing, so the caller must know that it has a letter.
int DriveIndex(char letter) { return LowerAscii(letter) - 'a'; }

// Closes a descriptor through its calls when it goes out of scope.
class Descriptor {
 public:
  // Takes ownership of `fd`; a negative one, from a failed open, is accepted and not closed.
  // `calls` is held by reference and must outlive the object.
  Descriptor(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) calls_.Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the errno of a failed close (0 when it worked).
  int Close() {
    int result = calls_.Close(fd_) == 0 ? 0 : errno;
    // Cleared even when the close failed, so the destructor does not close the same number again;
    // by then it could belong to another file.
    fd_ = -1;
    return result;
  }

 private:
  FileCalls& calls_;
  int fd_;
};

// A file being replaced keeps its permission bits; a new one gets 0666 less the umask, so a umask
// of 022 gives 0644. The umask can be read only by setting it, hence the second call that puts it
// back.
mode_t NewFileMode(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The last line gets its CR LF too, so one line `AB` becomes four bytes, and no lines at all
// become an empty file.
std::vector<std::uint8_t> JoinLines(std::span<const std::string> lines) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

// The matching regular files of a directory given by its host path.
std::vector<std::string> MatchingHostFiles(const fs::path& dir, std::string_view pattern) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    int e = ec.value();
    // A missing directory is passed on as ENOTDIR, which keeps it out of ThrowFileError's ENOENT
    // case, where a missing file is told from a missing parent.
    ThrowFileError(e == ENOENT ? ENOTDIR : e, dir);
  }
  std::vector<std::string> names;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) ThrowFileError(ec.value(), dir);
    std::string entry = it->path().filename().string();
    std::error_code typeError;
    // The type test follows links, so a link to a regular file is listed. An entry whose type
    // cannot be read is left out, not reported.
    if (it->is_regular_file(typeError) && WildcardMatch(pattern, entry)) names.push_back(entry);
  }
  // Directory order is unspecified; sorting by byte value gives callers the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

// Falls back to the root when the working directory cannot be read, for example because it was
// removed.
fs::path ProcessDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path("/") : cwd;
}

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int FileCalls::MakeTemporary(char* pattern) { return ::mkstemp(pattern); }

// A negative offset reads at the descriptor's own position and moves it on; an offset of 0 or more
// reads there and leaves the position alone. Write follows the same rule.
ssize_t FileCalls::Read(int fd, void* buffer, std::size_t size, off_t offset) {
  return offset < 0 ? ::read(fd, buffer, size) : ::pread(fd, buffer, size, offset);
}

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size, off_t offset) {
  return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
}

int FileCalls::Allocate(int fd, off_t offset, off_t length) {
  // posix_fallocate returns its error and does not set errno. Storing it there lets callers treat
  // this like the other calls: -1, with the reason in errno.
  const int e = ::posix_fallocate(fd, offset, length);
  if (e == 0) return 0;
  errno = e;
  return -1;
}

int FileCalls::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int FileCalls::Sync(int fd) { return ::fsync(fd); }

// Returns 0 or an errno value and does not throw, so callers can clean up first. A short write is
// carried on from where it stopped: of 100 bytes for offset 200, if 60 are taken, the next call
// writes 40 at offset 260. A negative offset stays -1 throughout and lets the descriptor's
// position advance by itself.
int WriteFully(FileCalls& calls, int fd, const void* data, std::size_t size, long long offset) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const off_t at = offset < 0 ? -1 : static_cast<off_t>(offset + static_cast<long long>(done));
    const ssize_t n = calls.Write(fd, bytes + done, size - done, at);
    if (n < 0) {
      // A signal arrived before anything was written; the same piece is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would keep the loop going for ever, so it is reported as a full
    // disk.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int FileCalls::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int FileCalls::Close(int fd) { return ::close(fd); }

int FileCalls::FileStatus(int fd, struct stat* st) { return ::fstat(fd, st); }

int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileCalls::Unlink(const char* path) { return ::unlink(path); }

int FileCalls::MakeDirectory(const char* path, mode_t mode) { return ::mkdir(path, mode); }

int FileCalls::RemoveDirectory(const char* path) { return ::rmdir(path); }

int FileCalls::Link(const char* from, const char* to) { return ::link(from, to); }

int FileCalls::Lock(int fd, int operation) { return ::flock(fd, operation); }

// Closing the descriptor is what releases the flock lock; the file itself stays on disk. A
// moved-from lock holds -1 and closes nothing.
FileLock::~FileLock() {
  if (fd_ >= 0) calls_->Close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : calls_(std::move(other.calls_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this test, assigning a lock to itself would close the descriptor it is meant to keep.
  // For any other source, the lock held so far is released before the new one is taken over.
  if (this != &other) {
    if (fd_ >= 0) calls_->Close(fd_);
    calls_ = std::move(other.calls_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// All callers share one instance, made on the first call; C++ makes that initialisation happen
// once even when threads race for it.
std::shared_ptr<FileCalls> SystemFileCalls() {
  static const std::shared_ptr<FileCalls> calls = std::make_shared<FileCalls>();
  return calls;
}

// ENOENT alone does not say whether the file or its directory is missing, so the parent is looked
// at: with no directory there, the number becomes 76 in place of the mapped one. The errno comes
// in by value because the check may itself change errno.
[[noreturn]] void ThrowFileError(int errnoValue, const fs::path& path) {
  int number = ErrorNumberFromErrno(errnoValue);
  if (errnoValue == ENOENT) {
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) number = err::kPathNotFound;
  }
  throw FatalError(number, "error " + std::to_string(number) + ": " + path.string() + ": " +
                               std::strerror(errnoValue));
}

// Drive c is the host's whole tree, rooted at "/", with the start directory as its current one. A
// relative start directory is taken from the process's working directory, so what is remembered is
// absolute.
FileSystem::FileSystem(const fs::path& startDirectory, std::shared_ptr<FileCalls> calls)
    : calls_(std::move(calls)) {
  const fs::path start = startDirectory.empty() ? ProcessDirectory() : startDirectory;
  root_['c' - 'a'] = fs::path("/");
  directory_['c' - 'a'] =
      (start.is_absolute() ? start : ProcessDirectory() / start).lexically_normal();
}

bool FileSystem::DriveMapped(char letter) const {
  // The letter test must come first, since any other character would index outside `root_`.
  return IsDriveLetter(letter) && root_[DriveIndex(letter)].has_value();
}

// Needs a mapped drive: without a remembered directory it dereferences the drive's root, which is
// empty for an unmapped one.
fs::path FileSystem::DriveDirectory(char letter) const {
  const auto& remembered = directory_[DriveIndex(letter)];
  return remembered ? *remembered : *root_[DriveIndex(letter)];
}

void FileSystem::MapDrive(char letter, const fs::path& root) {
  if (!IsDriveLetter(letter) || LowerAscii(letter) == 'c') return;
  const fs::path host = root.is_absolute() ? root : DriveDirectory('c') / root;
  root_[DriveIndex(letter)] = host.lexically_normal();
  directory_[DriveIndex(letter)].reset();
}

// Turns a DOS-style name into a host path one component at a time, using the spelling found on
// disk. If `/league/Data` is c's current directory's only match, `data\new.txt` gives
// `/league/Data/new.txt`. The file need not exist; an unmapped drive throws FatalError.
fs::path FileSystem::ResolvePath(std::string_view name) const {
  DosName dos = SplitDosName(name);
  const char drive = dos.drive != 0 ? dos.drive : current_;
  if (!DriveMapped(drive)) {
    throw FatalError(err::kPathNotFound, "no drive " + std::string(name.substr(0, 2)));
  }
  // As in DOS, `D:X` starts from the directory remembered for D and `D:\X` from its root.
  fs::path path = dos.absolute ? *root_[DriveIndex(drive)] : DriveDirectory(drive);
  bool exists = true;
  for (const std::string& component : dos.components) {
    if (component == ".") continue;
    if (component == "..") {
      path = path.parent_path();
      continue;
    }
    if (exists) {
      if (std::optional<std::string> real = FindSpelling(path, component)) {
        path /= *real;
        continue;
      }
      // Nothing can exist below a missing component, so from here on names are appended as typed,
      // without a search.
      exists = false;
    }
    path /= component;
  }
  return path;
}

// The longest mapped root that holds the path decides the drive, and c takes what is left. With d
// at `/mnt/games`, `/mnt/games/save` becomes `D:\save`, but `/mnt/games2` stays `C:\mnt\games2`,
// because the character after the root must be a separator.
std::string FileSystem::ToDosPath(const fs::path& hostPath) const {
  const fs::path absolute = hostPath.is_absolute() ? hostPath : DriveDirectory('c') / hostPath;
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  char drive = 'c';
  std::size_t longest = 0;
  for (int i = 0; i < 26; ++i) {
    const auto& root = root_[i];
    if (i == 'c' - 'a' || !root) continue;
    std::string r = root->string();
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    const bool inside = text == r || (text.size() > r.size() && text.compare(0, r.size(), r) == 0 &&
                                      text[r.size()] == '/');
    if (inside && r.size() > longest) {
      drive = static_cast<char>('a' + i);
      longest = r.size();
    }
  }
  // A path equal to the root has nothing left after the cut, so it becomes the bare root, as in
  // `D:\`.
  if (drive != 'c') text = text.size() == longest ? "/" : text.substr(longest);
  std::replace(text.begin(), text.end(), '/', '\\');
  return std::string(1, static_cast<char>(drive - 'a' + 'A')) + ":" + text;
}

std::string FileSystem::CurrentDrive() const {
  return std::string(1, static_cast<char>(current_ - 'a' + 'A')) + ":";
}

// An empty argument means the current drive; an unmapped drive gives an empty string and no error.
std::string FileSystem::CurrentDirectory(std::string_view drive) const {
  const char letter = drive.empty() ? current_ : LowerAscii(drive.front());
  if (!DriveMapped(letter)) return {};
  return ToDosPath(DriveDirectory(letter));
}

// Reports failure as an error number, 0 for success, and catches what ResolvePath throws. The
// directory is stored only after every check has passed, so a failure leaves the old one. Naming
// another drive changes that drive's directory and leaves the current drive selected.
int FileSystem::ChangeDirectory(std::string_view path) {
  if (path.empty()) return err::kPathNotFound;
  fs::path target;
  try {
    target = ResolvePath(path);
  } catch (const FatalError& e) {
    return e.number;
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    const int e = errno;
    return (e == ENOENT || e == ENOTDIR) ? err::kPathNotFound : ErrorNumberFromErrno(e);
  }
  if (!S_ISDIR(st.st_mode)) return err::kPathNotFound;
  // Search permission is what lets names inside a directory be reached, so one without it is
  // refused here and not at the first file used in it.
  if (::access(target.c_str(), X_OK) != 0) return ErrorNumberFromErrno(errno);
  const DosName dos = SplitDosName(path);
  const char drive = dos.drive != 0 ? dos.drive : current_;
  directory_[DriveIndex(drive)] = target.lexically_normal();
  return 0;
}

// An empty string asks for drive a. A drive that is not mapped leaves the current one selected,
// without an error.
void FileSystem::SelectDrive(std::string_view letter) {
  const char wanted = letter.empty() ? 'a' : LowerAscii(letter.front());
  if (DriveMapped(wanted)) current_ = wanted;
}

// True means a regular file that can be opened for reading: a directory, an unreadable file or an
// unmapped drive gives false, and nothing is thrown for them here.
bool FileSystem::FileExists(std::string_view name) const {
  fs::path path;
  try {
    path = ResolvePath(name);
  } catch (const FatalError&) {
    return false;
  }
  // The watch is asked before the disk; when it returns a value, that is the answer and the file
  // is not opened.
  if (watch_->watch != nullptr) {
    if (const std::optional<bool> held = watch_->watch->HeldExists(path)) return *held;
  }
  Descriptor fd(*calls_, calls_->Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) return false;
  struct stat st {};
  return calls_->FileStatus(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

// No value means an unmapped drive, a file that cannot be opened or something other than a regular
// file; an empty file gives 0. Settle has to precede the open, as the size comes from the disk.
std::optional<std::uintmax_t> FileSystem::FileSize(std::string_view name) const {
  fs::path path;
  try {
    path = ResolvePath(name);
  } catch (const FatalError&) {
    return std::nullopt;
  }
  Settle(path);
  Descriptor fd(*calls_, calls_->Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (calls_->FileStatus(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

void FileSystem::Changing(const fs::path& path) const {
  if (watch_->watch != nullptr) watch_->watch->BeforeFileChange(path);
}

void FileSystem::Settle(const fs::path& path) const {
  if (watch_->watch != nullptr) watch_->watch->Settle(path);
}

// The watch is told of the change only if the file exists, by its own account or, lacking one, by
// the disk. If HoldDelete then returns true, the call ends as a success without an unlink here.
// Otherwise the file is settled and unlinked, and false means there was none.
bool FileSystem::DeleteFile(std::string_view name) {
  fs::path path = ResolvePath(name);
  std::optional<bool> held;
  if (watch_->watch != nullptr) held = watch_->watch->HeldExists(path);
  if (held.value_or(PathExists(path))) {
    Changing(path);
    if (watch_->watch != nullptr && watch_->watch->HoldDelete(path)) return true;
  }
  Settle(path);
  if (calls_->Unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowFileError(errno, path);
}

// Matches without regard to ASCII case. On a mismatch it returns to the latest star and lets it
// swallow one more character; earlier stars need no second try. For `*.dat` and `a.b.dat`, the
// star first takes `a`, fails at `b`, then grows to `a.b` and matches. A star may match nothing,
// and a dot is an ordinary character, so `*.*` needs a dot in the name.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FileSystem::MatchingFiles(std::string_view directory,
                                                   std::string_view pattern) const {
  Settle({});
  return MatchingHostFiles(ResolvePath(directory.empty() ? std::string_view(".") : directory),
                           pattern);
}

int FileSystem::DeletePattern(std::string_view directory, std::string_view pattern) {
  fs::path dir = ResolvePath(directory.empty() ? std::string_view(".") : directory);
  Settle({});
  int deleted = 0;
  // The names are gathered in full before the first deletion, so the directory does not change
  // under its own iteration. If one deletion fails, the exception leaves the earlier ones done.
  for (const std::string& name : MatchingHostFiles(dir, pattern)) {
    fs::path path = dir / name;
    Changing(path);
    if (watch_->watch != nullptr && watch_->watch->HoldDelete(path)) {
      ++deleted;
      continue;
    }
    if (calls_->Unlink(path.c_str()) != 0) {
      // The file went away after the list was made: neither an error nor counted.
      if (errno == ENOENT) continue;
      ThrowFileError(errno, path);
    }
    ++deleted;
  }
  return deleted;
}

int FileSystem::DeleteLeftoverTemporaries(std::string_view directory) {
  const fs::path dir = ResolvePath(directory.empty() ? std::string_view(".") : directory);
  int deleted = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The shape ReplaceFile gives its temporary names: a dot, the target's name, a dot and six
    // characters. The shortest, for a target `A`, has 9 characters, with the second dot 7 from the
    // end. Run this while no ReplaceFile is working in the directory, or its file could be removed
    // before the rename.
    const bool temporary = name.size() > 8 && name.front() == '.' && name[name.size() - 7] == '.';
    std::error_code typeError;
    if (!temporary || !it->is_regular_file(typeError)) continue;
    if (calls_->Unlink(it->path().c_str()) != 0 && errno != ENOENT)
      ThrowFileError(errno, it->path());
    ++deleted;
  }
  return deleted;
}

void FileSystem::RenameFile(std::string_view from, std::string_view to) {
  fs::path source = ResolvePath(from);
  if (!PathExists(source)) ThrowFileError(ENOENT, source);
  fs::path target = ResolvePath(to);
  // ResolvePath yields the spelling on disk, so names that differ only in case can come out as one
  // path, and there is nothing to do.
  if (target == source) return;
  Settle(source);
  Settle(target);
  // The rename system call replaces an existing target without a word, so this test has to come
  // before it.
  if (PathExists(target)) {
    throw FatalError(err::kFileAlreadyExists, "error 58: " + target.string() + " already exists");
  }
  Changing(source);
  Changing(target);
  if (watch_->watch != nullptr) watch_->watch->MakeSafe();
  if (calls_->Rename(source.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
}

void FileSystem::WriteBinaryFileAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
  WriteWhole(name, bytes, true);
}

void FileSystem::WriteWorkFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  WriteWhole(name, bytes, false);
}

void FileSystem::WriteWorkFile(std::string_view name, std::span<const std::string> lines) {
  WriteWhole(name, JoinLines(lines), false);
}

// With `sync`, the watch hears of the change first and may take the write over: HoldReplace
// returning true means that the target is not written here. Otherwise both kinds of write end in
// ReplaceFile.
void FileSystem::WriteWhole(std::string_view name, std::span<const std::uint8_t> bytes, bool sync) {
  fs::path target = ResolvePath(name);
  // A work file (written unsynced) is rebuilt by the run that uses it and removed at the exit: no
  // unit of work needs it back.
  if (sync) {
    Changing(target);
    if (watch_->watch != nullptr && watch_->watch->HoldReplace(target, bytes)) return;
  } else {
    Settle(target);
  }
  ReplaceFile(*calls_, target, bytes, sync);
}

// Writes a temporary file and renames it over the target, so a reader finds the old contents or
// the new, not a mixture, and a failure leaves the old file. The temporary lies in the target's
// own directory because a rename cannot cross file systems.
void ReplaceFile(FileCalls& calls, const fs::path& target, std::span<const std::uint8_t> bytes,
                 bool sync) {
  std::string temp =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor fd(calls, calls.MakeTemporary(temp.data()));
  if (fd.get() < 0) ThrowFileError(errno, target);
  int e = WriteFully(calls, fd.get(), bytes.data(), bytes.size());
  // mkstemp creates the file with mode 0600; without this step the target would end up readable by
  // its owner alone.
  if (e == 0 && calls.ChangeMode(fd.get(), NewFileMode(target)) != 0) e = errno;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  if (e == 0 && sync && calls.Sync(fd.get()) != 0) e = errno;
  // Closed on the failure path too, and a close error counts only if no earlier step failed, so
  // the first cause is the one reported.
  int closeError = fd.Close();
  if (e == 0) e = closeError;
  if (e == 0 && calls.Rename(temp.c_str(), target.c_str()) != 0) e = errno;
  if (e != 0) {
    calls.Unlink(temp.c_str());
    ThrowFileError(e, target);
  }
}

void SyncPath(FileCalls& calls, const fs::path& path) {
  const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return;  // gone: nothing to sync
    ThrowFileError(errno, path);
  }
  // errno is saved before the close, which could overwrite it.
  const int failed = calls.Sync(fd) != 0 ? errno : 0;
  calls.Close(fd);
  if (failed != 0) ThrowFileError(failed, path);
}

void FileSystem::WriteTextFileAtomic(std::string_view name, std::span<const std::string> lines) {
  WriteBinaryFileAtomic(name, JoinLines(lines));
}

void FileSystem::AppendTextLine(std::string_view name, std::string_view line) {
  fs::path path = ResolvePath(name);
  // Changing comes before the append is offered to the watch or made on disk, so the watch hears
  // of it while the file is still as it was.
  Changing(path);
  std::vector<std::uint8_t> bytes(line.begin(), line.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  if (watch_->watch != nullptr && watch_->watch->HoldAppend(path, bytes)) return;
  AppendBytes(*calls_, path, bytes);
}

// Creates the file if there is none. The size is noted before writing so that a failed append can
// be undone: if 20 of 50 bytes reach a 300-byte file before the disk fills, it is cut back to 300.
void AppendBytes(FileCalls& calls, const fs::path& path, std::span<const std::uint8_t> bytes) {
  Descriptor fd(calls, calls.Open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowFileError(errno, path);
  struct stat st {};
  if (calls.FileStatus(fd.get(), &st) != 0) ThrowFileError(errno, path);
  if (int e = WriteFully(calls, fd.get(), bytes.data(), bytes.size()); e != 0) {
    if (calls.Truncate(fd.get(), st.st_size) != 0) {
      // The error of the write is the one to report; the cut-back is a best effort.
    }
    ThrowFileError(e, path);
  }
  if (int e = fd.Close(); e != 0) ThrowFileError(e, path);
}

namespace {

// ENOSPC is deliberately absent from this list: a full disk has to stop WriteRecordBytes before it
// writes.
bool CannotReserve(int e) {
  return e == EOPNOTSUPP || e == ENOSYS || e == EINVAL || e == ENODEV || e == ESPIPE;
}

}  // namespace

// The offset counts from 0 and must not be negative, which WriteFully would take as the
// descriptor's own position. Space is reserved only when the file grows: in a 100-byte file, 20
// bytes at 80 end at 100 and need none, while 20 at 90 end at 110 and do. The descriptor stays
// open and the caller's; `path` serves the error messages.
void WriteRecordBytes(FileCalls& calls, int fd, const fs::path& path, long long offset,
                      std::span<const std::uint8_t> bytes) {
  struct stat st {};
  if (calls.FileStatus(fd, &st) != 0) ThrowFileError(errno, path);
  const auto length = static_cast<long long>(bytes.size());
  if (offset + length > st.st_size) {
    // Reserve the space first: on a full disk nothing of the record is written. A file system
    // (or a device) that cannot reserve space says so, and the record is written without; any
    // other failure is the write's own.
    if (calls.Allocate(fd, static_cast<off_t>(offset), static_cast<off_t>(length)) != 0 &&
        !CannotReserve(errno))
      ThrowFileError(errno, path);
  }
  if (const int e = WriteFully(calls, fd, bytes.data(), bytes.size(), offset); e != 0)
    ThrowFileError(e, path);
}

std::vector<std::uint8_t> FileSystem::ReadFileBytes(std::string_view name) const {
  fs::path path = ResolvePath(name);
  Settle(path);
  Descriptor fd(*calls_, calls_->Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) ThrowFileError(errno, path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  // Reads on until the end of the file and does not rely on a size taken beforehand, so a file
  // that changes length meanwhile is still read to its end.
  for (;;) {
    ssize_t n = calls_->Read(fd.get(), buffer, sizeof buffer, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

// Stops at the first 0x1A byte, the DOS end-of-file mark. A CR is dropped only at the end of a
// line; blank lines are kept, and a last line without a line feed counts if it is not empty. So
// `A`, CR LF, CR LF, `B` gives three lines, the second empty.
std::vector<std::string> FileSystem::ReadTextLines(std::string_view name) const {
  std::vector<std::uint8_t> bytes = ReadFileBytes(name);
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0x1A});
  std::vector<std::string> lines;
  std::string line;
  for (auto it = bytes.begin(); it != end; ++it) {
    if (*it == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(*it));
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// The source is read whole before the target is touched, so a missing source leaves the target as
// it was.
void FileSystem::CopyFile(std::string_view from, std::string_view to) {
  WriteBinaryFileAtomic(to, ReadFileBytes(from));
}

// Works down from the root, making what is missing; a link to a directory passes as one. After a
// failure, the directories already made remain.
void FileSystem::CreateDirectories(std::string_view name) {
  const fs::path target = ResolvePath(name);
  fs::path path = target.root_path();
  for (const fs::path& part : target.relative_path()) {
    path /= part;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) ThrowFileError(ENOTDIR, path);
      continue;
    }
    // EEXIST is accepted because another process may have made the directory since the stat.
    if (calls_->MakeDirectory(path.c_str(), 0777) != 0 && errno != EEXIST)
      ThrowFileError(errno, path);
  }
}

// Takes the lock without waiting. On success `holder` is written into the file and `heldBy` is
// left alone; if another holds it, the result is an empty FileLock and `heldBy` gets the holder's
// text, up to 512 bytes. The flock is the lock, not the file's existence, so a file left by an
// ended process does not block the next.
FileLock FileSystem::TryLock(std::string_view name, std::string_view holder, std::string& heldBy) {
  const fs::path path = ResolvePath(name);
  // Only its owner may open it (and his group, where the directory is shared by a group): a
  // lock anyone can open, anyone can hold against him. A link or anything but a plain file in
  // its place is refused, not opened (a FIFO would block, a link lead out of the directory).
  struct stat dir {};
  const bool groupShared =
      ::stat(path.parent_path().c_str(), &dir) == 0 && (dir.st_mode & S_IWGRP) != 0;
  const mode_t mode = groupShared ? 0660 : 0600;
  const int fd =
      calls_->Open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    // O_NOFOLLOW makes the open fail with ELOOP when the last component is a link.
    if (errno == ELOOP)
      throw RefusedLeagueFile(path.string(), "is a link, not the league's lock file");
    ThrowFileError(errno, path);
  }
  // From here the object owns the descriptor, so every throw below closes it.
  FileLock lock(calls_, fd);
  struct stat st {};
  if (calls_->FileStatus(fd, &st) != 0) ThrowFileError(errno, path);
  if (!S_ISREG(st.st_mode))
    throw RefusedLeagueFile(path.string(), "is no plain file, not the league's lock file");
  // Its mode exactly (the umask may have taken the group's write from a new one), and one left
  // open to others by an earlier version closed to them; only its owner can change it.
  if ((st.st_mode & 0777) != mode && st.st_uid == ::geteuid() && calls_->ChangeMode(fd, mode) != 0)
    ThrowFileError(errno, path);
  if (calls_->Lock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) ThrowFileError(errno, path);
    char buffer[512];
    const ssize_t n = calls_->Read(fd, buffer, sizeof buffer, 0);
    heldBy.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    // `lock` goes out of scope and closes this descriptor; the holder's lock belongs to its own
    // open of the file and is not disturbed.
    return {};
  }
  // Must come after the lock is won, or it would wipe the text of the process that holds it.
  // Without it, a shorter name would leave the tail of a longer one behind.
  if (calls_->Truncate(fd, 0) != 0) ThrowFileError(errno, path);
  if (int e = WriteFully(*calls_, fd, holder.data(), holder.size()); e != 0)
    ThrowFileError(e, path);
  return lock;
}

}  // namespace gv

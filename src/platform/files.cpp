#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstring>
#include <optional>

#include "platform/errors.h"

namespace gv {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A DOS-style name taken apart: the drive (0 when none is given), whether it starts at the root,
// and its components.
struct DosName {
  char drive = 0;
  bool absolute = false;
  std::vector<std::string> components;
};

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
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) out.components.push_back(std::move(part));
  return out;
}

bool PathExists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// The real spelling of `component` inside `directory`, if it exists in any spelling.
std::optional<std::string> FindSpelling(const fs::path& directory, const std::string& component) {
  if (PathExists(directory / component)) return component;
  std::error_code ec;
  std::optional<std::string> best;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, component) && (!best || entry < *best)) best = std::move(entry);
  }
  return best;
}

fs::path CurrentHostDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) throw FatalError(err::kPathNotFound, "the current directory cannot be read");
  return cwd;
}

// The drives of this run: C: is the file system's root; others are mapped by the installation.
// Like the working directory it stands for, this is state of the process, not of one league.
struct DriveTable {
  std::array<std::optional<fs::path>, 26> root;       // by letter a..z
  std::array<std::optional<fs::path>, 26> directory;  // current directory of each drive
  char current = 'c';
};

DriveTable& Drives() {
  static DriveTable table = [] {
    DriveTable t;
    t.root['c' - 'a'] = fs::path("/");
    return t;
  }();
  return table;
}

int DriveIndex(char letter) { return LowerAscii(letter) - 'a'; }

bool DriveMapped(char letter) {
  return IsDriveLetter(letter) && Drives().root[DriveIndex(letter)].has_value();
}

// The current directory of a drive: the working directory for the current drive, the one
// remembered (or the root) for any other.
fs::path DriveDirectory(char letter) {
  DriveTable& d = Drives();
  if (LowerAscii(letter) == d.current) return CurrentHostDirectory();
  const auto& remembered = d.directory[DriveIndex(letter)];
  return remembered ? *remembered : *d.root[DriveIndex(letter)];
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the errno of a failed close (0 when it worked).
  int Close() {
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Writes all of `bytes`; returns 0 or the errno of the failure.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

mode_t NewFileMode(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::vector<std::uint8_t> JoinLines(std::span<const std::string> lines) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

}  // namespace

[[noreturn]] void ThrowFileError(int errnoValue, const fs::path& path) {
  int number = ErrorNumberFromErrno(errnoValue);
  if (errnoValue == ENOENT) {
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) number = err::kPathNotFound;
  }
  throw FatalError(number, "error " + std::to_string(number) + ": " + path.string() + ": " +
                               std::strerror(errnoValue));
}

void MapDrive(char letter, const fs::path& root) {
  if (!IsDriveLetter(letter) || LowerAscii(letter) == 'c') return;
  Drives().root[DriveIndex(letter)] = fs::absolute(root).lexically_normal();
  Drives().directory[DriveIndex(letter)].reset();
}

void ResetDrives() {
  DriveTable& d = Drives();
  for (int i = 0; i < 26; ++i) {
    if (i != 'c' - 'a') d.root[i].reset();
    d.directory[i].reset();
  }
  d.current = 'c';
}

fs::path ResolvePath(std::string_view name) {
  DosName dos = SplitDosName(name);
  const char drive = dos.drive != 0 ? dos.drive : Drives().current;
  if (!DriveMapped(drive)) {
    throw FatalError(err::kPathNotFound, "no drive " + std::string(name.substr(0, 2)));
  }
  fs::path path = dos.absolute ? *Drives().root[DriveIndex(drive)] : DriveDirectory(drive);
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
      exists = false;
    }
    path /= component;
  }
  return path;
}

std::string ToDosPath(const fs::path& hostPath) {
  std::string text = fs::absolute(hostPath).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  char drive = 'c';
  std::size_t longest = 0;
  for (int i = 0; i < 26; ++i) {
    const auto& root = Drives().root[i];
    if (i == 'c' - 'a' || !root) continue;
    const std::string r = root->string();
    const bool inside = text == r || (text.size() > r.size() && text.compare(0, r.size(), r) == 0 &&
                                      text[r.size()] == '/');
    if (inside && r.size() > longest) {
      drive = static_cast<char>('a' + i);
      longest = r.size();
    }
  }
  if (drive != 'c') text = text.size() == longest ? "/" : text.substr(longest);
  std::replace(text.begin(), text.end(), '/', '\\');
  return std::string(1, static_cast<char>(drive - 'a' + 'A')) + ":" + text;
}

std::string CurrentDrive() {
  return std::string(1, static_cast<char>(Drives().current - 'a' + 'A')) + ":";
}

std::string CurrentDirectory(std::string_view drive) {
  const char letter = drive.empty() ? Drives().current : LowerAscii(drive.front());
  if (!DriveMapped(letter)) return {};
  try {
    return ToDosPath(DriveDirectory(letter));
  } catch (const FatalError&) {
    return {};
  }
}

int ChangeDirectory(std::string_view path) {
  if (path.empty()) return err::kPathNotFound;
  fs::path target;
  try {
    target = ResolvePath(path);
  } catch (const FatalError& e) {
    return e.number;
  }
  const DosName dos = SplitDosName(path);
  const char drive = dos.drive != 0 ? dos.drive : Drives().current;
  if (drive != Drives().current) {
    // Another drive's directory changes without leaving the current drive.
    std::error_code ec;
    if (!fs::is_directory(target, ec)) return err::kPathNotFound;
    Drives().directory[DriveIndex(drive)] = target;
    return 0;
  }
  if (::chdir(target.c_str()) == 0) return 0;
  int e = errno;
  if (e == ENOENT || e == ENOTDIR) return err::kPathNotFound;
  return ErrorNumberFromErrno(e);
}

void SelectDrive(std::string_view letter) {
  const char wanted = letter.empty() ? 'a' : LowerAscii(letter.front());
  DriveTable& d = Drives();
  if (!DriveMapped(wanted) || wanted == d.current) return;
  const fs::path target = DriveDirectory(wanted);
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (::chdir(target.c_str()) != 0) return;
  if (!ec) d.directory[DriveIndex(d.current)] = here;
  d.current = wanted;
}

bool FileExists(std::string_view name) {
  fs::path path;
  try {
    path = ResolvePath(name);
  } catch (const FatalError&) {
    return false;
  }
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  return ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFile(std::string_view name) {
  fs::path path = ResolvePath(name);
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowFileError(errno, path);
}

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

namespace {

// The matching regular files of a directory given by its host path.
std::vector<std::string> MatchingHostFiles(const fs::path& dir, std::string_view pattern) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    int e = ec.value();
    ThrowFileError(e == ENOENT ? ENOTDIR : e, dir);
  }
  std::vector<std::string> names;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) ThrowFileError(ec.value(), dir);
    std::string entry = it->path().filename().string();
    std::error_code typeError;
    if (it->is_regular_file(typeError) && WildcardMatch(pattern, entry)) names.push_back(entry);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> MatchingFiles(std::string_view directory, std::string_view pattern) {
  return MatchingHostFiles(ResolvePath(directory.empty() ? std::string_view(".") : directory),
                           pattern);
}

int DeletePattern(std::string_view directory, std::string_view pattern) {
  fs::path dir = ResolvePath(directory.empty() ? std::string_view(".") : directory);
  int deleted = 0;
  for (const std::string& name : MatchingHostFiles(dir, pattern)) {
    fs::path path = dir / name;
    if (::unlink(path.c_str()) != 0) {
      if (errno == ENOENT) continue;
      ThrowFileError(errno, path);
    }
    ++deleted;
  }
  return deleted;
}

void RenameFile(std::string_view from, std::string_view to) {
  fs::path source = ResolvePath(from);
  if (!PathExists(source)) ThrowFileError(ENOENT, source);
  fs::path target = ResolvePath(to);
  if (target == source) return;
  if (PathExists(target)) {
    throw FatalError(err::kFileAlreadyExists, "error 58: " + target.string() + " already exists");
  }
  if (::rename(source.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
}

void WriteBinaryFileAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
  fs::path target = ResolvePath(name);
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) ThrowFileError(errno, target);
  int e = WriteAll(fd.get(), bytes);
  if (e == 0 && ::fchmod(fd.get(), NewFileMode(target)) != 0) e = errno;
  if (e == 0 && ::fsync(fd.get()) != 0) e = errno;
  int closeError = fd.Close();
  if (e == 0) e = closeError;
  if (e == 0 && ::rename(temp.c_str(), target.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(temp.c_str());
    ThrowFileError(e, target);
  }
}

void WriteTextFileAtomic(std::string_view name, std::span<const std::string> lines) {
  WriteBinaryFileAtomic(name, JoinLines(lines));
}

void AppendTextLine(std::string_view name, std::string_view line) {
  fs::path path = ResolvePath(name);
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowFileError(errno, path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowFileError(errno, path);
  std::vector<std::uint8_t> bytes(line.begin(), line.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  if (int e = WriteAll(fd.get(), bytes); e != 0) {
    if (::ftruncate(fd.get(), st.st_size) != 0) {
      // The error of the write is the one to report; the cut-back is a best effort.
    }
    ThrowFileError(e, path);
  }
  if (int e = fd.Close(); e != 0) ThrowFileError(e, path);
}

std::vector<std::uint8_t> ReadFileBytes(std::string_view name) {
  fs::path path = ResolvePath(name);
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowFileError(errno, path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

std::vector<std::string> ReadTextLines(std::string_view name) {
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

void CopyFile(std::string_view from, std::string_view to) {
  WriteBinaryFileAtomic(to, ReadFileBytes(from));
}

}  // namespace gv

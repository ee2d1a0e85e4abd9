// SPDX-License-Identifier: MIT
#include "support/faulty_file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gv::test {

// Sits between the program's file layer and the host calls. Open and MakeTemporary note each
// descriptor's path in paths_ and Close drops it, so that calls given only a descriptor can still
// be counted and capped by path. Calls that alter a file pass through Change first, which counts
// them and may fail them; Write and Allocate then apply the disk-full and size limits before the
// host is called. Faults are armed as absolute numbers: after 5 changes, FailChange(3, e) stores
// 8, and the eighth change fails.
void FaultyFileCalls::FailChange(int k, int error) {
  failAt_ = changes_ + k;
  failError_ = error;
}

// Counts writes, not changes: a write that Change has already failed does not advance writes_.
void FaultyFileCalls::FillDisk(int k) { fillAt_ = writes_ + k; }

void FaultyFileCalls::ShortWrite(int k) { shortAt_ = writes_ + k; }

void FaultyFileCalls::CapFileSize(off_t bytes) { cap_ = bytes; }

// The key is normalized as in Open, so "a/./b" and "a/b" match, but a relative and an absolute
// spelling of one file do not.
void FaultyFileCalls::CapFileSize(const std::filesystem::path& file, off_t bytes) {
  fileCaps_[file.lexically_normal().string()] = bytes;
}

void FaultyFileCalls::ReadOnly(const std::filesystem::path& file) {
  readOnly_.insert(file.lexically_normal().string());
}

void FaultyFileCalls::Vanish(const std::filesystem::path& file) {
  vanishing_.insert(file.lexically_normal().string());
}

// paths_ stays, since descriptors may still be open and need their names; the BeforeChange hook
// stays too.
void FaultyFileCalls::Reset() {
  changes_ = writes_ = failAt_ = failError_ = fillAt_ = shortAt_ = 0;
  full_ = false;
  cap_.reset();
  fileCaps_.clear();
  vanishing_.clear();
  readOnly_.clear();
  changed_.clear();
  written_.clear();
}

// The path is noted and the hook runs even for the change that fails. Numbers start at 1, so a
// failAt_ of 0 matches nothing, and later changes pass again. errno is set last, so the hook
// cannot overwrite it.
bool FaultyFileCalls::Change(const std::string& path) {
  ++changes_;
  changed_.insert(path);
  if (BeforeChange) BeforeChange(changes_);
  if (changes_ != failAt_) return true;
  errno = failError_;
  return false;
}

// A cap set for the file itself wins over the general one, even when it is larger.
std::optional<off_t> FaultyFileCalls::CapOf(int fd) const {
  const auto open = paths_.find(fd);
  if (open != paths_.end()) {
    // A temporary file ".<name>.XXXXXX" that will replace <name> is held to <name>'s cap.
    const std::filesystem::path path(open->second);
    std::string name = path.filename().string();
    // ".gvn.cfg.Ab12Cd" has 15 characters and a dot at index 8, which gives "gvn.cfg".
    if (name.size() > 8 && name.front() == '.' && name[name.size() - 7] == '.')
      name = name.substr(1, name.size() - 8);
    const auto own = fileCaps_.find((path.parent_path() / name).string());
    if (own != fileCaps_.end()) return own->second;
  }
  return cap_;
}

// A negative offset means the descriptor's own position. In append mode the host writes at the end
// of the file whatever that position is, so the size is used instead.
off_t FaultyFileCalls::PositionOf(int fd, off_t offset) const {
  if (offset >= 0) return offset;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_APPEND) != 0 && ::fstat(fd, &st) == 0) return st.st_size;
  return ::lseek(fd, 0, SEEK_CUR);
}

ssize_t FaultyFileCalls::Allowed(int fd, off_t position, std::size_t size) const {
  const std::optional<off_t> cap = CapOf(fd);
  if (!cap) return static_cast<ssize_t>(size);
  struct stat st {};
  const off_t current = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  // A file already larger than its cap may still be overwritten in place. With a cap of 100, a
  // file of 90 bytes and 40 bytes wanted at 80, 20 are allowed.
  const off_t limit = std::max(*cap, current);
  if (position >= limit && size > 0) {
    errno = EFBIG;
    return -1;
  }
  return static_cast<ssize_t>(std::min<off_t>(static_cast<off_t>(size), limit - position));
}

int FaultyFileCalls::Open(const char* path, int flags, mode_t mode) {
  const std::string name = std::filesystem::path(path).lexically_normal().string();
  // Removed before the stat below, so that an opening with O_CREAT counts as creating the file.
  // Erasing the name makes this happen once.
  if (vanishing_.erase(name) != 0) ::unlink(path);
  // Refused before Change, so this failure takes no change number.
  if (readOnly_.count(name) != 0 && (flags & (O_WRONLY | O_RDWR)) != 0) {
    errno = EACCES;
    return -1;
  }
  struct stat st {};
  const bool creates = (flags & O_CREAT) != 0 && ::stat(path, &st) != 0;
  if ((creates || (flags & O_TRUNC) != 0) && !Change(name)) return -1;
  const int fd = FileCalls::Open(path, flags, mode);
  if (fd >= 0) paths_[fd] = name;
  return fd;
}

int FaultyFileCalls::MakeTemporary(char* pattern) {
  // Counted under the directory, as the final name is not known yet.
  if (!Change(std::filesystem::path(pattern).parent_path().string())) return -1;
  const int fd = FileCalls::MakeTemporary(pattern);
  if (fd >= 0) paths_[fd] = std::filesystem::path(pattern).lexically_normal().string();
  return fd;
}

ssize_t FaultyFileCalls::Write(int fd, const void* data, std::size_t size, off_t offset) {
  const auto open = paths_.find(fd);
  if (!Change(open == paths_.end() ? std::string() : open->second)) return -1;
  ++writes_;
  const off_t position = PositionOf(fd, offset);
  std::size_t wanted = size;
  // At least one byte, or a one-byte write would be cut to nothing.
  if (writes_ == shortAt_) wanted = std::max<std::size_t>(1, size / 2);
  if (writes_ == fillAt_) full_ = true;
  if (full_) {
    // No free space: the bytes the file already holds may be overwritten, the file cannot grow
    // (the write that fills the disk still takes about half of its growth).
    struct stat st {};
    const off_t held = ::fstat(fd, &st) == 0 ? std::max<off_t>(0, st.st_size - position) : 0;
    const std::size_t growth = size > static_cast<std::size_t>(held) ? size - held : 0;
    // With 100 bytes held, 50 bytes at 80 cover 20 old and 30 new ones: the filling write takes
    // 35, later ones 20.
    wanted = std::min(size, static_cast<std::size_t>(held) + (writes_ == fillAt_ ? growth / 2 : 0));
    if (wanted == 0) {
      errno = ENOSPC;
      return -1;
    }
  }
  const ssize_t allowed = Allowed(fd, position, wanted);
  if (allowed < 0) return -1;
  const ssize_t done = FileCalls::Write(fd, data, static_cast<std::size_t>(allowed), offset);
  // Only bytes the host really took at an explicit offset are kept, so a shortened write is
  // recorded at its shortened length.
  if (done > 0 && offset >= 0 && open != paths_.end())
    written_.push_back(
        {open->second, offset,
         std::string(static_cast<const char*>(data), static_cast<std::size_t>(done))});
  return done;
}

int FaultyFileCalls::Allocate(int fd, off_t offset, off_t length) {
  const auto open = paths_.find(fd);
  if (!Change(open == paths_.end() ? std::string() : open->second)) return -1;
  if (full_) {
    errno = ENOSPC;
    return -1;
  }
  // Space is reserved whole or not at all, so a partly allowed length fails as well.
  if (Allowed(fd, offset, static_cast<std::size_t>(length)) < length) {
    errno = EFBIG;
    return -1;
  }
  return FileCalls::Allocate(fd, offset, length);
}

int FaultyFileCalls::Truncate(int fd, off_t length) {
  const auto open = paths_.find(fd);
  if (!Change(open == paths_.end() ? std::string() : open->second)) return -1;
  return FileCalls::Truncate(fd, length);
}

int FaultyFileCalls::Sync(int fd) {
  const auto open = paths_.find(fd);
  if (!Change(open == paths_.end() ? std::string() : open->second)) return -1;
  return FileCalls::Sync(fd);
}

int FaultyFileCalls::ChangeMode(int fd, mode_t mode) {
  const auto open = paths_.find(fd);
  if (!Change(open == paths_.end() ? std::string() : open->second)) return -1;
  return FileCalls::ChangeMode(fd, mode);
}

int FaultyFileCalls::Close(int fd) {
  // Forgotten before the host closes it, because the host may give the same number to the next
  // file opened.
  paths_.erase(fd);
  return FileCalls::Close(fd);
}

int FaultyFileCalls::Rename(const char* from, const char* to) {
  // Counted under the target, the name whose contents change.
  if (!Change(std::filesystem::path(to).lexically_normal().string())) return -1;
  return FileCalls::Rename(from, to);
}

int FaultyFileCalls::Unlink(const char* path) {
  if (!Change(std::filesystem::path(path).lexically_normal().string())) return -1;
  return FileCalls::Unlink(path);
}

int FaultyFileCalls::MakeDirectory(const char* path, mode_t mode) {
  if (!Change(std::filesystem::path(path).lexically_normal().string())) return -1;
  return FileCalls::MakeDirectory(path, mode);
}

int FaultyFileCalls::RemoveDirectory(const char* path) {
  if (!Change(std::filesystem::path(path).lexically_normal().string())) return -1;
  return FileCalls::RemoveDirectory(path);
}

int FaultyFileCalls::Link(const char* from, const char* to) {
  if (!Change(std::filesystem::path(to).lexically_normal().string())) return -1;
  return FileCalls::Link(from, to);
}

}  // namespace gv::test

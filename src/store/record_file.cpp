// SPDX-License-Identifier: MIT
#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"

namespace gv {

namespace {

// Reads and writes fixed-length records by number, turning each number into a byte offset and
// passing the I/O through the shared file calls. When a watch is set, opening and writing notify
// it before the file changes, and it may keep a write for itself; reads and counts then merge in
// what it holds. A descriptor of -1 marks a closed file, which Read, Write and RecordCount refuse.
int OpenFlags(RecordFile::IfMissing ifMissing) {
  return O_RDWR | O_CLOEXEC | (ifMissing == RecordFile::IfMissing::kCreate ? O_CREAT : 0);
}

// With these errors reading may still be allowed; others, such as ENOENT, fail the opening at
// once.
bool ReadOnlyRefusal(int e) { return e == EACCES || e == EROFS || e == EPERM; }

}  // namespace

RecordFile::RecordFile(const FileSystem& files, std::string_view name, int recordLength,
                       IfMissing ifMissing)
    : calls_(files.SharedCalls()),
      watch_(files.SharedWatch()),
      recordLength_(recordLength),
      path_(files.ResolvePath(name)) {
  if (recordLength < 1) throw ProgrammingError("record length must be positive");
  // A file this opening creates is a change the watch must know of, so that it can be undone;
  // what the watch holds for the file is made first, as the opening sees the file itself.
  struct stat st {};
  if (watch_->watch != nullptr) {
    watch_->watch->SettleForRecords(path_);
    if (ifMissing == IfMissing::kCreate && ::stat(path_.c_str(), &st) != 0) {
      watch_->watch->BeforeFileChange(path_);
      // Puts the kept state on disk before the Open below can create the file.
      watch_->watch->MakeSafe();
    }
  }
  fd_ = calls_->Open(path_.c_str(), OpenFlags(ifMissing), 0666);
  if (fd_ < 0 && ReadOnlyRefusal(errno)) {
    // The second Open overwrites errno; if it fails too, the first refusal is the one reported.
    int refusal = errno;
    fd_ = calls_->Open(path_.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ >= 0)
      readOnlyErrno_ = refusal;
    else
      errno = refusal;
  }
  if (fd_ < 0) ThrowFileError(errno, path_);
}

RecordFile::~RecordFile() { Close(); }

// Leaves the source with fd -1, so its destructor does not close the descriptor taken over here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : calls_(std::move(other.calls_)),
      watch_(std::move(other.watch_)),
      fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      readOnlyErrno_(other.readOnlyErrno_),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    // Must come before calls_ is replaced, as the old descriptor closes through its own calls.
    Close();
    calls_ = std::move(other.calls_);
    watch_ = std::move(other.watch_);
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    readOnlyErrno_ = other.readOnlyErrno_;
    path_ = std::move(other.path_);
  }
  return *this;
}

void RecordFile::Close() {
  if (fd_ >= 0) calls_->Close(fd_);
  fd_ = -1;
}

void RecordFile::RequireOpen() const {
  if (fd_ < 0) throw FatalError(err::kBadFileNumber, "error 52: record file is not open");
}

long long RecordFile::Offset(int k) const {
  if (k < 1) throw FatalError(err::kBadRecordNumber, "error 63: record " + std::to_string(k));
  // Widened before multiplying, so large files do not overflow int; record 3 of 30 bytes starts at
  // 60.
  return static_cast<long long>(k - 1) * recordLength_;
}

std::vector<std::uint8_t> RecordFile::Read(int k) const {
  RequireOpen();
  long long offset = Offset(k);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_), 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = calls_->Read(fd_, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + static_cast<long long>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path_);
    }
    if (n == 0) break;  // the rest lies past the end and stays zero
    done += static_cast<std::size_t>(n);
  }
  // Runs after the disk read so that held bytes win, even where the file ends earlier.
  if (watch_ && watch_->watch != nullptr) watch_->watch->ShowHeld(path_, offset, bytes);
  return bytes;
}

void RecordFile::Write(int k, std::span<const std::uint8_t> bytes) {
  RequireOpen();
  if (bytes.size() != static_cast<std::size_t>(recordLength_)) {
    throw ProgrammingError("record of " + std::to_string(bytes.size()) + " bytes written to a " +
                           std::to_string(recordLength_) + "-byte record file");
  }
  // Thrown before the watch hears of the write, so nothing is kept or held for it.
  if (readOnlyErrno_ != 0) ThrowFileError(readOnlyErrno_, path_);
  long long offset = Offset(k);
  if (watch_ && watch_->watch != nullptr) {
    // The old bytes must be noted before the new ones are held or written.
    watch_->watch->BeforeWrite(path_, offset, recordLength_);
    if (watch_->watch->HoldWrite(path_, offset, bytes)) return;
  }
  WriteRecordBytes(*calls_, fd_, path_, offset, bytes);
}

int RecordFile::RecordCount() const {
  RequireOpen();
  struct stat st {};
  if (calls_->FileStatus(fd_, &st) != 0) ThrowFileError(errno, path_);
  long long size = st.st_size;
  if (watch_ && watch_->watch != nullptr) size = std::max(size, watch_->watch->HeldEnd(path_));
  // Rounds up: 61 bytes of 30-byte records give (61 + 29) / 30 = 3.
  return static_cast<int>((size + recordLength_ - 1) / recordLength_);
}

void RequireRecordLength(const RecordFile& file, int length) {
  if (file.RecordLength() != length) {
    throw ProgrammingError("a " + std::to_string(length) + "-byte record used on a " +
                           std::to_string(file.RecordLength()) + "-byte record file");
  }
}

}  // namespace gv

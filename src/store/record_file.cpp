// SPDX-License-Identifier: MIT
#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"

namespace gv {

namespace {

// Without O_TRUNC an existing file keeps its records under either choice.
int OpenFlags(RecordFile::IfMissing ifMissing) {
  return O_RDWR | O_CLOEXEC | (ifMissing == RecordFile::IfMissing::kCreate ? O_CREAT : 0);
}

bool ReadOnlyRefusal(int e) { return e == EACCES || e == EROFS || e == EPERM; }

// A full disk, ENOSPC, is not in this list, so Write reports it before any byte of the record goes
// out.
bool CannotReserve(int e) {
  return e == EOPNOTSUPP || e == ENOSYS || e == EINVAL || e == ENODEV || e == ESPIPE;
}

}  // namespace

RecordFile::RecordFile(const FileSystem& files, std::string_view name, int recordLength,
                       IfMissing ifMissing)
    : calls_(files.SharedCalls()),
      watch_(files.SharedWatch()),
      recordLength_(recordLength),
      path_(files.ResolvePath(name)) {
  if (recordLength < 1) throw ProgrammingError("record length must be positive");
  // A file this opening creates is a change the watch must know of, so that it can be undone.
  struct stat st {};
  // The check has to come before Open, which would create the file and hide that it was missing.
  if (ifMissing == IfMissing::kCreate && watch_->watch != nullptr &&
      ::stat(path_.c_str(), &st) != 0)
    watch_->watch->BeforeFileChange(path_);
  fd_ = calls_->Open(path_.c_str(), OpenFlags(ifMissing), 0666);
  if (fd_ < 0 && ReadOnlyRefusal(errno)) {
    // The second Open overwrites errno, so the first refusal is kept: it becomes the error of
    // later Writes, or of this opening when reading is refused as well.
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

// The source is left with descriptor -1, so its destructor does not close the file now held here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : calls_(std::move(other.calls_)),
      watch_(std::move(other.watch_)),
      fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      readOnlyErrno_(other.readOnlyErrno_),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed first, while calls_ is still the object it was opened through.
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
  // Widening before the product keeps large files in range: record 20000001 of 176 bytes starts at
  // 3520000000, past a 32-bit int.
  return static_cast<long long>(k - 1) * recordLength_;
}

std::vector<std::uint8_t> RecordFile::Read(int k) const {
  RequireOpen();
  long long offset = Offset(k);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_), 0);
  std::size_t done = 0;
  // One call may deliver only part of the record, so the loop continues from the bytes already
  // read.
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
  return bytes;
}

void RecordFile::Write(int k, std::span<const std::uint8_t> bytes) {
  RequireOpen();
  if (bytes.size() != static_cast<std::size_t>(recordLength_)) {
    throw ProgrammingError("record of " + std::to_string(bytes.size()) + " bytes written to a " +
                           std::to_string(recordLength_) + "-byte record file");
  }
  // Refusing here, ahead of the watch, means no old content is kept for a write that cannot
  // happen.
  if (readOnlyErrno_ != 0) ThrowFileError(readOnlyErrno_, path_);
  long long offset = Offset(k);
  // The watch must run before Allocate, which can already lengthen the file; afterwards the old
  // size would be gone.
  if (watch_ && watch_->watch != nullptr) watch_->watch->BeforeWrite(path_, offset, recordLength_);
  struct stat st {};
  if (calls_->FileStatus(fd_, &st) != 0) ThrowFileError(errno, path_);
  // With 352 bytes in the file, record 3 of 176 ends at 528 and needs space; rewriting record 2
  // ends at 352 and does not.
  if (offset + recordLength_ > st.st_size) {
    // Reserve the space first: on a full disk nothing of the record is written. A file system
    // (or a device) that cannot reserve space says so, and the record is written without; any
    // other failure is the write's own.
    if (calls_->Allocate(fd_, static_cast<off_t>(offset), static_cast<off_t>(recordLength_)) != 0 &&
        !CannotReserve(errno))
      ThrowFileError(errno, path_);
  }
  if (const int e = WriteFully(*calls_, fd_, bytes.data(), bytes.size(), offset); e != 0)
    ThrowFileError(e, path_);
}

int RecordFile::RecordCount() const {
  RequireOpen();
  struct stat st {};
  if (calls_->FileStatus(fd_, &st) != 0) ThrowFileError(errno, path_);
  // Rounds up: 353 bytes of 176-byte records give (353 + 175) / 176 = 3, and an empty file gives
  // 0.
  return static_cast<int>((st.st_size + recordLength_ - 1) / recordLength_);
}

void RequireRecordLength(const RecordFile& file, int length) {
  if (file.RecordLength() != length) {
    throw ProgrammingError("a " + std::to_string(length) + "-byte record used on a " +
                           std::to_string(file.RecordLength()) + "-byte record file");
  }
}

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// A file of fixed-length records numbered from 1, without header, opened like a random-access
// file: the name is resolved without regard to case and the file is created when missing (unless
// the caller asks otherwise). Every Read and Write moves one whole record straight to or from the
// file; nothing is cached, so a record written is at once what the next reader sees. Inside a
// unit of the rollback journal the journal holds the writes until it has kept what they replace
// (store/rollback_journal.h); every reader of the file sees them all the same.
//
// Reading a record at or past the end gives zero bytes (the part of a record beyond the end of a
// short file too), as a random-access read past the end does; the file is not changed by it.
// Writing past the end extends the file, with zero records in between. The space for a new record
// is reserved before it is written, so a full disk leaves no half record behind.
//
// A file that may only be read (read-only file or file system) is opened for reading; a Write to
// it throws 70. Failures throw FatalError with the system's error numbers (see platform/files.h);
// a record number below 1 throws 63.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace gv {

class RecordFile {
 public:
  enum class IfMissing { kCreate, kFail };

  RecordFile() = default;
  // Opens `name` (DOS-style, resolved by `files`, see platform/files.h) for records of
  // `recordLength` bytes. With kFail a missing file throws 53 (76 when its directory is missing
  // too). The file keeps the calls of `files` it was opened with, and tells the watch of `files`
  // before every write.
  RecordFile(const FileSystem& files, std::string_view name, int recordLength,
             IfMissing ifMissing = IfMissing::kCreate);
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int RecordLength() const { return recordLength_; }
  // The resolved host path of the open file.
  const std::filesystem::path& Path() const { return path_; }

  // Record k (from 1), exactly RecordLength() bytes.
  std::vector<std::uint8_t> Read(int k) const;
  // Writes record k; `bytes` must be exactly RecordLength() bytes. Other records are untouched.
  void Write(int k, std::span<const std::uint8_t> bytes);
  // Number of records in the file; a short last record counts as one.
  int RecordCount() const;
  // Closes the file; closing a closed file does nothing.
  void Close();

 private:
  void RequireOpen() const;
  long long Offset(int k) const;

  std::shared_ptr<FileCalls> calls_;
  std::shared_ptr<WatchSlot> watch_;
  int fd_ = -1;
  int recordLength_ = 0;
  int readOnlyErrno_ = 0;  // why the file was opened read-only, 0 when it may be written
  std::filesystem::path path_;
};

// Fails with ProgrammingError when the file's records are not `length` bytes long.
void RequireRecordLength(const RecordFile& file, int length);

// Record k decoded as R (a record type with kSize, Decode and Encode).
template <class R>
R ReadRecord(const RecordFile& file, int k) {
  RequireRecordLength(file, R::kSize);
  return R::Decode(file.Read(k));
}

template <class R>
void WriteRecord(RecordFile& file, int k, const R& record) {
  RequireRecordLength(file, R::kSize);
  file.Write(k, record.Encode());
}

}  // namespace gv

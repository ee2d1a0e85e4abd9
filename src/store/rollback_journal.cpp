// SPDX-License-Identifier: MIT
#include "store/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "store/league_file_names.h"

namespace gv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "GVJ1";
// A file of the start directory is named so in an entry; any other name is of the data
// directory, where the journal lies.
constexpr std::string_view kStartPrefix = "start:";

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutI64(std::string& out, long long v) {
  const auto u = static_cast<unsigned long long>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
  std::uint32_t v = 0;
  // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set all
  // higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return v;
}

long long GetI64(std::string_view in, std::size_t at) {
  unsigned long long v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return static_cast<long long>(v);
}

// The whole of a file; nothing when it does not exist. With `plain`, a link or anything but a
// plain file in its place is refused (the journal: a planted link must not be read as one).
std::optional<std::string> ReadAll(FileCalls& calls, const fs::path& path, bool plain = false) {
  const int fd =
      calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | (plain ? O_NOFOLLOW | O_NONBLOCK : 0), 0);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (plain && errno == ELOOP)
      throw RefusedLeagueFile(path.string(), "is a link, not a journal the program wrote");
    ThrowFileError(errno, path);
  }
  if (plain) {
    struct stat st {};
    if (calls.FileStatus(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      calls.Close(fd);
      throw RefusedLeagueFile(path.string(), "is no plain file, not a journal the program wrote");
    }
  }
  std::string bytes;
  std::array<char, 8192> buffer{};
  for (;;) {
    const ssize_t n = calls.Read(fd, buffer.data(), buffer.size(), -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      calls.Close(fd);
      ThrowFileError(e, path);
    }
    if (n == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  calls.Close(fd);
  return bytes;
}

void SyncFile(FileCalls& calls, const fs::path& path) {
  const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return;  // gone: nothing to sync
  const int failed = calls.Sync(fd) != 0 ? errno : 0;
  calls.Close(fd);
  if (failed != 0) ThrowFileError(failed, path);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One file, its name spelt in any case (a name resolved before the file exists keeps the case
// it was given).
bool SameFile(const fs::path& a, const fs::path& b) {
  if (a.parent_path() != b.parent_path()) return false;
  const std::string x = a.filename().string(), y = b.filename().string();
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                            [](char p, char q) { return Lower(p) == Lower(q); });
}

struct Parsed {
  std::string what;
  struct Item {
    // 'R' keeps a record's old bytes at offset, 'S' the old file size in offset, and 'F' the whole
    // old content with offset 0. For 'S' and 'F' an offset of -1 means the file did not exist.
    char kind;
    std::string name;
    long long offset;
    std::string bytes;
  };
  std::vector<Item> items;
};

// The header and every whole entry; an entry cut short ends the list.
std::optional<Parsed> Parse(std::string_view journal) {
  if (journal.size() < kMagic.size() + 4 || journal.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;
  Parsed parsed;
  const std::uint32_t nameLength = GetU32(journal, kMagic.size());
  std::size_t at = kMagic.size() + 4;
  if (journal.size() < at + nameLength) return std::nullopt;
  parsed.what = std::string(journal.substr(at, nameLength));
  at += nameLength;
  while (journal.size() >= at + 8) {
    const std::uint32_t length = GetU32(journal, at);
    const std::uint32_t crc = GetU32(journal, at + 4);
    // A tail cut short can be dropped: Append had not returned for it, so the change it was meant
    // to cover had not begun.
    if (journal.size() < at + 8 + length) break;
    const std::string_view body = journal.substr(at + 8, length);
    if (Crc32(body) != crc || body.size() < 1 + 4 + 8 + 4) break;
    Parsed::Item item;
    item.kind = body[0];
    const std::uint32_t n = GetU32(body, 1);
    if (body.size() < 1 + 4 + n + 8 + 4) break;
    item.name = std::string(body.substr(5, n));
    item.offset = GetI64(body, 5 + n);
    const std::uint32_t size = GetU32(body, 5 + n + 8);
    // For a 5-letter name and 176 old bytes the body must be 5 + 5 + 12 + 176 = 198 bytes long, no
    // more and no less.
    if (body.size() != 5 + n + 8 + 4 + size) break;
    item.bytes = std::string(body.substr(5 + n + 12, size));
    parsed.items.push_back(std::move(item));
    at += 8 + length;
  }
  return parsed;
}

// Where each entry's file lies, after checking that the journal names only league files of its
// two directories: a name outside that set, a path, an offset no entry of its kind has, or a
// file that is a link or no plain file refuses the whole journal before anything of it is
// applied. `start` is empty when the start directory is not known (then it may name none of it).
std::vector<fs::path> Targets(const fs::path& journal, const Parsed& parsed,
                              const fs::path& start) {
  std::vector<fs::path> targets;
  int k = 0;
  for (const Parsed::Item& item : parsed.items) {
    ++k;
    const auto refuse = [&](const std::string& why) {
      throw RefusedLeagueFile(journal.string(),
                              "entry " + std::to_string(k) + " (\"" + item.name + "\") " + why);
    };
    std::string_view name = item.name;
    fs::path dir = journal.parent_path();
    if (name.starts_with(kStartPrefix)) {
      name.remove_prefix(kStartPrefix.size());
      if (start.empty()) refuse("names a file of the start directory, which is not known here");
      if (!IsStartFileName(name) && LeagueFileNameFault(name).empty())
        refuse("names a file of the start directory that is none of its files");
      dir = start;
    }
    if (const std::string fault = LeagueFileNameFault(name); !fault.empty())
      refuse("names " + fault + "; a journal names only the league's own files");
    const bool offsetFits = item.kind == 'R'   ? item.offset >= 0
                            : item.kind == 'S' ? item.offset >= -1
                            : item.kind == 'F' ? item.offset == 0 || item.offset == -1
                                               : false;
    if (!offsetFits)
      refuse(item.kind == 'R' || item.kind == 'S' || item.kind == 'F'
                 ? "has the offset " + std::to_string(item.offset) +
                       ", which no entry of its kind has"
                 : "is of no kind a journal holds");
    fs::path target = LeagueFileIn(dir, name);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      refuse(S_ISLNK(st.st_mode) ? "names a link, not the league's own file"
                                 : "names something that is no plain file");
    targets.push_back(std::move(target));
  }
  return targets;
}

// True when the file already holds what the entry keeps: the record's old bytes, the old size,
// or the whole old content.
bool AlreadyAsKept(FileCalls& calls, const fs::path& path, const Parsed::Item& item) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (item.kind == 'S') return static_cast<long long>(st.st_size) == item.offset;
  if (item.kind == 'F') return ReadAll(calls, path) == item.bytes;
  const int fd = calls.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
  std::string now(item.bytes.size(), '\0');
  std::size_t got = 0;
  while (got < now.size()) {
    const ssize_t n = calls.Read(fd, now.data() + got, now.size() - got,
                                 static_cast<off_t>(item.offset + static_cast<long long>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  calls.Close(fd);
  return got == now.size() && now == item.bytes;
}

// Undoes the entries, the last first, syncs what it wrote and removes the journal.
void Apply(FileCalls& calls, const fs::path& journal, const Parsed& parsed, const fs::path& start) {
  const std::vector<fs::path> targets = Targets(journal, parsed, start);
  std::set<std::string> touched;
  for (auto it = parsed.items.rbegin(); it != parsed.items.rend(); ++it) {
    const fs::path& path = targets[static_cast<std::size_t>(parsed.items.rend() - it - 1)];
    touched.insert(path.string());
    const bool gone = it->offset < 0 && it->kind != 'R';
    if (gone) {
      if (calls.Unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, path);
      continue;
    }
    // What the unit never came to change is left alone: a file that may not be written (the
    // change to it failed at its opening) must not stop the rest from being undone.
    if (AlreadyAsKept(calls, path, *it)) continue;
    const int fd = calls.Open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) ThrowFileError(errno, path);
    int e = 0;
    if (it->kind == 'R') {
      e = WriteFully(calls, fd, it->bytes.data(), it->bytes.size(), it->offset);
    } else if (it->kind == 'S') {
      if (calls.Truncate(fd, static_cast<off_t>(it->offset)) != 0) e = errno;
    } else {  // 'F': the old content in place, then cut to its length
      e = WriteFully(calls, fd, it->bytes.data(), it->bytes.size(), 0);
      if (e == 0 && calls.Truncate(fd, static_cast<off_t>(it->bytes.size())) != 0) e = errno;
    }
    calls.Close(fd);
    if (e != 0) ThrowFileError(e, path);
  }
  std::set<fs::path> directories;
  for (const std::string& path : touched) {
    SyncFile(calls, path);
    directories.insert(fs::path(path).parent_path());
  }
  // Files put back or removed are in their directories before the journal leaves.
  for (const fs::path& directory : directories) SyncFile(calls, directory);
  if (calls.Unlink(journal.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, journal);
}

}  // namespace

RollbackJournal::RollbackJournal(FileSystem& files, std::string what, std::string label)
    : files_(files),
      what_(std::move(what)),
      label_(std::move(label)),
      path_(files.ResolvePath(kJournalName)),
      previous_(files.Watcher()) {
  // A unit inside another is part of it: the outer one keeps, commits and rolls back.
  if (dynamic_cast<RollbackJournal*>(previous_) != nullptr) {
    // With done_ set, this object's own Commit, RollBack and KeepFiles do nothing, and the outer
    // journal stays the watcher.
    done_ = true;
    return;
  }
  if (files_.UnitStart()) files_.UnitStart()(what_, label_);
  files_.Watch(this);
}

RollbackJournal::~RollbackJournal() {
  if (!done_) {
    try {
      RollBack();
    } catch (...) {
      // What could not be undone now stays in the journal for the next start-up.
    }
  }
  Stop();
}

void RollbackJournal::Stop() {
  if (files_.Watcher() == this) files_.Watch(previous_);
  if (fd_ >= 0) files_.Calls().Close(fd_);
  fd_ = -1;
}

void RollbackJournal::CoverStartDirectory(const fs::path& start) {
  if (start.lexically_normal() != path_.parent_path().lexically_normal()) start_ = start;
}

std::string RollbackJournal::NameOf(const fs::path& path) const {
  const fs::path dir = path.parent_path().lexically_normal();
  std::string name = path.filename().string();
  if (dir == path_.parent_path().lexically_normal() && LeagueFileNameFault(name).empty())
    return name;
  if (!start_.empty() && dir == start_.lexically_normal() && IsStartFileName(name))
    return std::string(kStartPrefix) + name;
  // The next start-up would refuse a journal naming it: the change is refused now, before it
  // is made.
  throw FatalError(err::kDeviceIo, "error 57: " + path.string() +
                                       " is no file of the league, which a unit of work changes");
}

void RollbackJournal::KeepSize(const fs::path& path) {
  const std::string name = NameOf(path);
  if (sized_.count(name) != 0 || whole_.count(name) != 0) return;
  struct stat st {};
  const long long size = ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  if (size < 0) renamed_.insert(path.parent_path());
  pending_.push_back({'S', name, size, {}});
  sized_.insert(name);
}

void RollbackJournal::KeepWhole(const fs::path& path) {
  const std::string name = NameOf(path);
  if (whole_.count(name) != 0) return;
  const std::optional<std::string> old = ReadAll(files_.Calls(), path);
  if (!old) renamed_.insert(path.parent_path());
  pending_.push_back({'F', name, old ? 0 : -1, old.value_or(std::string())});
  whole_.insert(name);
}

void RollbackJournal::KeepFiles(const std::vector<std::string>& names) {
  if (done_) return;
  for (const std::string& name : names) KeepWhole(files_.ResolvePath(name));
}

void RollbackJournal::BeforeWrite(const fs::path& path, long long offset, int length) {
  const std::string name = NameOf(path);
  changed_.insert(path);
  if (whole_.count(name) != 0 || records_.count({name, offset}) != 0) return;
  KeepSize(path);
  // The file holds the record as it was: a held write of it is noted here first.
  std::string old;
  const int fd = files_.Calls().Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd >= 0) {
    old.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    while (got < old.size()) {
      const ssize_t n =
          files_.Calls().Read(fd, old.data() + got, old.size() - got,
                              static_cast<off_t>(offset + static_cast<long long>(got)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    files_.Calls().Close(fd);
    old.resize(got);  // the part past the end is cut off again by the size kept
  }
  pending_.push_back({'R', name, offset, std::move(old)});
  records_.insert({name, offset});
}

void RollbackJournal::BeforeFileChange(const fs::path& path) {
  KeepWhole(path);
  changed_.insert(path);
}

bool RollbackJournal::Hold(Change change, const fs::path& path, long long offset,
                           std::span<const std::uint8_t> bytes) {
  if (change == Change::kReplace || change == Change::kDelete) renamed_.insert(path.parent_path());
  held_.push_back({change, path, offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
  return true;
}

bool RollbackJournal::HoldWrite(const fs::path& path, long long offset,
                                std::span<const std::uint8_t> bytes) {
  return Hold(Change::kRecord, path, offset, bytes);
}

bool RollbackJournal::HoldAppend(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return Hold(Change::kAppend, path, 0, bytes);
}

bool RollbackJournal::HoldReplace(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return Hold(Change::kReplace, path, 0, bytes);
}

bool RollbackJournal::HoldDelete(const fs::path& path) {
  return Hold(Change::kDelete, path, 0, {});
}

void RollbackJournal::ShowHeld(const fs::path& path, long long offset,
                               std::span<std::uint8_t> bytes) const {
  const long long end = offset + static_cast<long long>(bytes.size());
  for (const Held& h : held_) {
    if (h.change != Change::kRecord || h.path != path) continue;
    const long long from = std::max(offset, h.offset);
    const long long to = std::min(end, h.offset + static_cast<long long>(h.bytes.size()));
    if (from < to)
      std::copy(h.bytes.begin() + (from - h.offset), h.bytes.begin() + (to - h.offset),
                bytes.begin() + (from - offset));
  }
}

long long RollbackJournal::HeldEnd(const fs::path& path) const {
  long long end = -1;
  for (const Held& h : held_)
    if (h.change == Change::kRecord && h.path == path)
      end = std::max(end, h.offset + static_cast<long long>(h.bytes.size()));
  return end;
}

bool RollbackJournal::Holds(const fs::path& path, bool records) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
    return (records || h.change != Change::kRecord) && (path.empty() || SameFile(h.path, path));
  });
}

std::optional<bool> RollbackJournal::HeldExists(const fs::path& path) const {
  std::optional<bool> exists;
  for (const Held& h : held_)
    if (h.change != Change::kRecord && SameFile(h.path, path)) exists = h.change != Change::kDelete;
  return exists;
}

void RollbackJournal::Settle(const fs::path& path) {
  if (Holds(path, true)) Spill();
}

void RollbackJournal::MakeSafe() { Spill(); }

void RollbackJournal::SettleForRecords(const fs::path& path) {
  if (Holds(path, false)) Spill();
}

void RollbackJournal::Spill() {
  const bool fresh = fd_ < 0;
  std::vector<Entry> entries;
  entries.swap(pending_);
  Append(entries);
  // The journal's own name reaches the disk before any change it stands for.
  if (fresh && fd_ >= 0) SyncFile(files_.Calls(), path_.parent_path());
  MakeHeld();
}

void RollbackJournal::MakeHeld() {
  std::vector<Held> held;
  held.swap(held_);
  FileCalls& calls = files_.Calls();
  // One opening per file for its run of record writes.
  fs::path openPath;
  int fd = -1;
  const auto closeOpen = [&] {
    if (fd >= 0) calls.Close(fd);
    fd = -1;
    openPath.clear();
  };
  try {
    for (const Held& h : held) {
      if (h.change == Change::kRecord) {
        if (fd < 0 || openPath != h.path) {
          closeOpen();
          fd = calls.Open(h.path.c_str(), O_WRONLY | O_CLOEXEC, 0);
          if (fd < 0) ThrowFileError(errno, h.path);
          openPath = h.path;
        }
        WriteRecordBytes(calls, fd, h.path, h.offset, h.bytes);
        continue;
      }
      if (openPath == h.path) closeOpen();
      if (h.change == Change::kAppend) {
        AppendBytes(calls, h.path, h.bytes);
      } else if (h.change == Change::kReplace) {
        ReplaceFile(calls, h.path, h.bytes, false);
      } else if (calls.Unlink(h.path.c_str()) != 0 && errno != ENOENT) {
        ThrowFileError(errno, h.path);
      }
    }
  } catch (...) {
    closeOpen();
    throw;
  }
  closeOpen();
}

void RollbackJournal::Append(const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  FileCalls& calls = files_.Calls();
  std::string bytes;
  if (fd_ < 0) {
    // A new file of its own: whatever has the name (a journal left by a unit whose rollback
    // failed, a planted link) goes first, and the create does not follow a link put in its
    // place since.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && calls.Unlink(path_.c_str()) != 0 && errno != ENOENT)
      ThrowFileError(errno, path_);
    fd_ = calls.Open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC,
                     0600);
    if (fd_ < 0) ThrowFileError(errno, path_);
    bytes = std::string(kMagic);
    PutU32(bytes, static_cast<std::uint32_t>(what_.size()));
    bytes += what_;
  }
  for (const Entry& e : entries) {
    std::string body(1, e.kind);
    PutU32(body, static_cast<std::uint32_t>(e.name.size()));
    body += e.name;
    PutI64(body, e.offset);
    PutU32(body, static_cast<std::uint32_t>(e.bytes.size()));
    body += e.bytes;
    PutU32(bytes, static_cast<std::uint32_t>(body.size()));
    PutU32(bytes, Crc32(body));
    bytes += body;
  }
  int e = WriteFully(calls, fd_, bytes.data(), bytes.size());
  if (e == 0 && calls.Sync(fd_) != 0) e = errno;
  if (e != 0) ThrowFileError(e, path_);
}

void RollbackJournal::Commit() {
  if (done_) return;
  Spill();
  if (fd_ >= 0) {
    for (const fs::path& path : changed_) SyncFile(files_.Calls(), path);
    // New, replaced and deleted files are in their directories before the journal goes.
    for (const fs::path& dir : renamed_) SyncFile(files_.Calls(), dir);
    files_.Calls().Close(fd_);
    fd_ = -1;
    if (files_.Calls().Unlink(path_.c_str()) != 0) ThrowFileError(errno, path_);
    SyncFile(files_.Calls(), path_.parent_path());
  }
  done_ = true;
  Stop();
}

void RollbackJournal::RollBack() {
  if (done_) return;
  done_ = true;
  // What is held never reached the files.
  held_.clear();
  pending_.clear();
  Stop();
  const std::optional<std::string> journal = ReadAll(files_.Calls(), path_, true);
  if (!journal) return;
  const std::optional<Parsed> parsed = Parse(*journal);
  if (!parsed) {
    files_.Calls().Unlink(path_.c_str());
    return;
  }
  Apply(files_.Calls(), path_, *parsed, start_);
}

std::optional<std::string> UnfinishedUnit(FileCalls& calls, const fs::path& data,
                                          const fs::path& start) {
  const fs::path path = LeagueFileIn(data, kJournalName);
  const std::optional<std::string> journal = ReadAll(calls, path, true);
  if (!journal) return std::nullopt;
  const std::optional<Parsed> parsed = Parse(*journal);
  if (!parsed) return std::nullopt;
  Targets(path, *parsed, start);
  if (parsed->items.empty()) return std::nullopt;
  return parsed->what;
}

std::optional<std::string> RollBackUnfinished(FileSystem& files, const fs::path& start) {
  const fs::path path = files.ResolvePath(kJournalName);
  const std::optional<std::string> journal = ReadAll(files.Calls(), path, true);
  if (!journal) return std::nullopt;
  const std::optional<Parsed> parsed = Parse(*journal);
  if (!parsed) {
    // Cut short before its first entry: no change had been made.
    if (journal->size() < kMagic.size() + 4 ||
        std::string_view(*journal).substr(0, kMagic.size()) == kMagic) {
      if (files.Calls().Unlink(path.c_str()) != 0) ThrowFileError(errno, path);
      return std::nullopt;
    }
    throw FatalError(err::kDeviceIo, "error 57: " + path.string() + " is no journal");
  }
  Apply(files.Calls(), path, *parsed, start);
  if (parsed->items.empty()) return std::nullopt;
  return parsed->what;
}

}  // namespace gv

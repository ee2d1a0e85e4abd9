// SPDX-License-Identifier: MIT
#include "store/import_journal.h"

#include <fcntl.h>

#include <cerrno>
#include <sstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/league_file_names.h"
#include "store/player_record.h"
#include "store/roster_file.h"
#include "store/team_record.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Keeps two text files in the data directory: the journal of an import under way, with the bytes
// of each record before and after the change, and the list of weeks already imported. The journal
// is written whole, read back and checked line by line, and deleted at the end; one bad line
// refuses all of it. The list only grows, a line per week. Both identify a week's file by the hash
// of its bytes, and deleting or appending is followed by a sync.
constexpr const char* kHeading = "gridvane-tool import-week journal 1";

// Two lower-case digits per byte, high half first: 165 gives 165 >> 4 = 10 and 165 & 15 = 5, so
// "a5". FromHex reads just this form.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Empty for an odd length or any character outside 0-9 and a-f, capitals included; an empty text
// gives no bytes. "1f" becomes 1 * 16 + 15 = 31.
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

// What is wrong with a record the journal lists: it may name only a roster file or Mgmt.dat,
// a record of that file's layout, with bytes of its length. "" when nothing is.
std::string RecordFault(const JournalRecord& r) {
  if (const std::string fault = LeagueFileNameFault(r.file); !fault.empty())
    return "names \"" + r.file + "\", " + fault;
  // Lowered on a copy, so "Mgmt.dat" matches whatever its case while the messages keep the
  // journal's spelling.
  std::string lower = r.file;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const bool mgmt = lower == "mgmt.dat";
  const bool roster = lower.starts_with("team") && lower.ends_with(".dat");
  if (!mgmt && !roster) return "names " + r.file + ", which a week's import does not change";
  const std::size_t size = static_cast<std::size_t>(mgmt ? TeamRecord::kSize : PlayerRecord::kSize);
  const int records = mgmt ? kMgmtRecords : kRosterFileRecords;
  if (r.record < 1 || r.record > records)
    return "names record " + std::to_string(r.record) + " of " + r.file + ", which has " +
           std::to_string(records);
  // Measuring `before` is enough: ReadPendingImport has by then refused a record whose two images
  // differ in length.
  if (r.before.size() != size)
    return "holds " + std::to_string(r.before.size()) + " bytes for a record of " + r.file +
           ", whose records have " + std::to_string(size);
  return {};
}

// A date of imported.jnl in the league's form MM-DD-YYYY: a journal of an earlier version may
// hold the ISO form YYYY-MM-DD, which is turned round; any other text is kept as it is.
std::string LeagueFormDate(const std::string& date) {
  // Indexes without a bounds check, so the test for 10 characters must come first in the condition
  // below.
  const auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count; ++k)
      if (date[k] < '0' || date[k] > '9') return false;
    return true;
  };
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
      !digits(8, 2))
    return date;
  // "2024-09-15" gives "09", "15" and "2024", so "09-15-2024". That result has a digit at index 4,
  // so a date already in league form is never turned again.
  return date.substr(5, 2) + "-" + date.substr(8, 2) + "-" + date.substr(0, 4);
}

}  // namespace

// The 64-bit FNV-1a hash: each byte is XORed in before the multiplication, which wraps modulo
// 2^64. The result is stored in both journals, so another formula would no longer match the hashes
// already written.
std::string WeekFileHash(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Filled from the last digit backwards; small values keep their leading zeros, and the text
  // always has the 16 digits ReadPendingImport asks for.
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kDigits[h & 15];
  return out;
}

// Nothing when there is no journal, the parsed journal when every line holds up, otherwise
// RefusedLeagueFile.
std::optional<PendingImport> ReadPendingImport(const FileSystem& files, const fs::path& data) {
  const fs::path path = LeagueFileIn(data, kPendingJournalName);
  std::error_code ec;
  // symlink_status does not follow a link, so even a link to a regular file is refused, and a
  // dangling one is not taken for a missing journal.
  const fs::file_type type = fs::symlink_status(path, ec).type();
  if (type == fs::file_type::not_found) return std::nullopt;
  if (type != fs::file_type::regular)
    throw RefusedLeagueFile(path.string(),
                            type == fs::file_type::symlink
                                ? "is a link, not a journal the program wrote"
                                : "is no plain file, not a journal the program wrote");
  const auto lines = files.ReadTextLines(path.string());
  const auto damaged = [&] {
    return RefusedLeagueFile(path.string(), "an interrupted import's journal that cannot be read");
  };
  // WritePendingImport puts "end" last, so a text cut short is recognised by its absence.
  if (lines.size() < 3 || lines.front() != kHeading || lines.back() != "end") throw damaged();
  PendingImport pending;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::string kind;
    in >> kind;
    if (kind == "file") {
      in >> pending.hash;
      // Takes the rest of the line, because a file name may contain blanks.
      std::getline(in >> std::ws, pending.fileName);
    } else if (kind == "record") {
      JournalRecord r;
      std::string before, after;
      in >> r.file >> r.record >> before >> after;
      auto b = FromHex(before), a = FromHex(after);
      // A missing field or a record number that does not parse leaves the stream failed, which
      // `!in` catches.
      if (!in || !b || !a || b->size() != a->size() || r.record < 1) throw damaged();
      r.before = std::move(*b);
      r.after = std::move(*a);
      // Anyone who can write the data directory can plant a journal: one that names anything
      // but a record of the league's own files is refused whole, nothing of it applied.
      if (const std::string fault = RecordFault(r); !fault.empty())
        throw RefusedLeagueFile(path.string(),
                                "line " + std::to_string(i + 1) + " " + fault +
                                    "; the journal is refused, nothing of it applied");
      pending.records.push_back(std::move(r));
    } else {
      throw damaged();
    }
  }
  // Also catches a journal without a "file" line, whose hash is still empty.
  if (pending.hash.size() != 16) throw damaged();
  return pending;
}

// Writes the heading, the "file" line, one "record" line per record and "end", the order
// ReadPendingImport expects. Fields are split at blanks, so only the week's file name, last on its
// line, may contain any.
void WritePendingImport(FileSystem& files, const fs::path& data, const PendingImport& pending) {
  std::vector<std::string> lines{kHeading, "file " + pending.hash + " " + pending.fileName};
  for (const JournalRecord& r : pending.records)
    lines.push_back("record " + r.file + " " + std::to_string(r.record) + " " + Hex(r.before) +
                    " " + Hex(r.after));
  lines.push_back("end");
  files.WriteTextFileAtomic(LeagueFileIn(data, kPendingJournalName).string(), lines);
}

// The directory itself is synced, since removing a name changes the directory and not the file.
void DeletePendingImport(FileSystem& files, const fs::path& data) {
  files.DeleteFile(LeagueFileIn(data, kPendingJournalName).string());
  SyncFile(files, data);
}

// A missing list means no weeks. A line without both hash and date is skipped, and dates are
// converted only in the returned values, not in the file.
std::vector<ImportedWeek> ReadImportedWeeks(const FileSystem& files, const fs::path& data) {
  const fs::path path = LeagueFileIn(data, kImportedJournalName);
  std::vector<ImportedWeek> weeks;
  if (!fs::exists(path)) return weeks;
  for (const std::string& line : files.ReadTextLines(path.string())) {
    std::istringstream in(line);
    ImportedWeek week;
    if (!(in >> week.hash >> week.date)) continue;
    week.date = LeagueFormDate(week.date);
    std::getline(in >> std::ws, week.fileName);
    weeks.push_back(std::move(week));
  }
  return weeks;
}

void RecordImportedWeek(FileSystem& files, const fs::path& data, const ImportedWeek& week) {
  const fs::path path = LeagueFileIn(data, kImportedJournalName);
  files.AppendTextLine(path.string(), week.hash + " " + week.date + " " + week.fileName);
  SyncFile(files, path);
}

// Opening read-only is enough for a sync and also works for a directory, as DeletePendingImport
// needs.
void SyncFile(const FileSystem& files, const fs::path& path) {
  FileCalls& calls = files.Calls();
  const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) ThrowFileError(errno, path);
  const int result = calls.Sync(fd);
  // Kept before Close, which may overwrite errno.
  const int e = errno;
  calls.Close(fd);
  // EINVAL is let pass: it is what fsync reports for a file that does not support syncing.
  if (result != 0 && e != EINVAL) ThrowFileError(e, path);
}

}  // namespace gv

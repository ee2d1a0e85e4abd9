// SPDX-License-Identifier: MIT
#pragma once
// The two journals of `import-week --apply`, in the league's data directory.
//
// import.jnl, the week being entered: written whole (and synced) before the first roster
// record changes, it lists every record the week changes with its bytes before and after.
// Each record is then written with one write of the whole record, so a kill at any moment
// leaves each record wholly old or wholly new; the journal is deleted once the week is
// entered and counted in imported.jnl. A run that finds it finishes that week: a record that
// still holds its old bytes gets its new ones, one that holds its new ones is left alone, so
// nobody is counted twice.
//
// imported.jnl, the weeks entered: one line per file, "<hash> <MM-DD-YYYY> <name>", the hash
// taken over the file's bytes, so the same file is refused the second time whatever its name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace gv {

inline constexpr const char* kPendingJournalName = "import.jnl";
inline constexpr const char* kImportedJournalName = "imported.jnl";

// The hash of a week file: FNV-1a over its bytes, 16 hex digits.
std::string WeekFileHash(const std::string& bytes);

struct JournalRecord {
  std::string file;  // "team3.dat", "Mgmt.dat"
  int record = 0;    // from 1
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

struct PendingImport {
  std::string hash;
  std::string fileName;  // the week file as named on the command line (its last component)
  std::vector<JournalRecord> records;
};

// The pending journal of the data directory, none when there is none. A journal that cannot
// be read whole, or that names anything but records of Mgmt.dat and the roster files, throws
// RefusedLeagueFile (anyone who can write the directory can plant one).
std::optional<PendingImport> ReadPendingImport(const FileSystem& files,
                                               const std::filesystem::path& data);
// Writes the journal all at once and syncs it.
void WritePendingImport(FileSystem& files, const std::filesystem::path& data,
                        const PendingImport& pending);
void DeletePendingImport(FileSystem& files, const std::filesystem::path& data);

struct ImportedWeek {
  std::string hash;
  std::string date;  // the date of entry, MM-DD-YYYY
  std::string fileName;
};

// The weeks entered so far (none when the journal is missing), each date in the league's form
// MM-DD-YYYY (an ISO date YYYY-MM-DD turned round, any other text as it is).
std::vector<ImportedWeek> ReadImportedWeeks(const FileSystem& files,
                                            const std::filesystem::path& data);
// Adds a week to imported.jnl and syncs it.
void RecordImportedWeek(FileSystem& files, const std::filesystem::path& data,
                        const ImportedWeek& week);

// Flushes a file's written records to the disk.
void SyncFile(const FileSystem& files, const std::filesystem::path& path);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Operations that are whole or not at all: a rollback journal in the data directory.
//
// A unit of work (a trade, a signing with its fee, a pick, one team's close-out, ...) watches
// every change made through the league's file system while it runs. The changes are held in
// memory (every read of the league sees them), and what each one replaces is noted: a record's
// old bytes and the file's old size, or the whole old file, or that there was none. At commit
// the notes go to the journal gridvane.jnl, which is synced once (with its directory, where the
// journal is new); only then do the held changes go to the files, each changed file is synced
// once (and its directory, where names changed), and the journal is removed, the removal synced:
// from then on the unit stands. So a unit costs the same few syncs however many records it
// writes. A use of a file that held changes cannot show through (it is read whole, renamed, or a
// new file is created) makes them first in the same way, the journal staying. A unit that ends
// without commit (an error, a refusal after all) is rolled back at once; a journal left by a
// program that was stopped is rolled back by the next start-up, before anything else reads the
// league.
//
// The journal: "GVJ1", the length and the name of the unit, then entries, each its length, a
// CRC-32 of its bytes and the bytes: a kind ('S' a file's old size, -1 when there was none; 'R' a
// record's old bytes; 'F' a whole file's old content, or that there was none), the file's name,
// the offset and the bytes. An entry cut short by a stop is the last and stands for a change
// that was never made.
//
// The name is a plain name of the league's files (store/league_file_names.h) in the journal's
// directory, or "start:" and one of the start directory's files when the unit covers a start
// directory of its own (a restore). Anyone who can write the data directory can plant a
// journal: one that names anything else, an offset no entry of its kind has, or a link is
// refused whole (RefusedLeagueFile) before anything of it is applied.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace gv {

inline constexpr std::string_view kJournalName = "gridvane.jnl";

class RollbackJournal : public ChangeWatch {
 public:
  // Begins a unit named `what` ("trade", "signing", ...) in the current directory of `files`
  // (the data directory) and watches `files`. Nothing is written before the first change.
  // `label` names the operation as the commissioner knows it, with what it concerns ("Trade
  // Players: Amber Aces <-> Blue Bisons"); empty for a unit that needs no name of its own.
  RollbackJournal(FileSystem& files, std::string what, std::string label = {});
  // A unit that was not committed is rolled back (as far as the disk lets it: what is left is
  // rolled back at the next start-up).
  ~RollbackJournal() override;
  RollbackJournal(const RollbackJournal&) = delete;
  RollbackJournal& operator=(const RollbackJournal&) = delete;

  // Keeps the whole of these files (DOS-style names) at once, before a unit that rewrites many
  // of their records.
  void KeepFiles(const std::vector<std::string>& names);
  // Lets the unit change the league files of `start`, the start directory (when it is another
  // than the data directory). A unit may change no file but the league's own (else FatalError
  // 57, before the change).
  void CoverStartDirectory(const std::filesystem::path& start);
  const std::string& What() const { return what_; }
  const std::string& Label() const { return label_; }
  // Makes the unit's changes final.
  void Commit();
  // Undoes the unit's changes now.
  void RollBack();

  void BeforeWrite(const std::filesystem::path& path, long long offset, int length) override;
  void BeforeFileChange(const std::filesystem::path& path) override;
  bool HoldWrite(const std::filesystem::path& path, long long offset,
                 std::span<const std::uint8_t> bytes) override;
  bool HoldAppend(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
  bool HoldReplace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
  bool HoldDelete(const std::filesystem::path& path) override;
  void ShowHeld(const std::filesystem::path& path, long long offset,
                std::span<std::uint8_t> bytes) const override;
  long long HeldEnd(const std::filesystem::path& path) const override;
  std::optional<bool> HeldExists(const std::filesystem::path& path) const override;
  void Settle(const std::filesystem::path& path) override;
  void MakeSafe() override;
  void SettleForRecords(const std::filesystem::path& path) override;

 private:
  struct Entry {
    char kind;
    std::string name;  // "team3.dat", or "start:gvn.cfg" for a file of the start directory
    long long offset;
    std::string bytes;
  };
  enum class Change { kRecord, kAppend, kReplace, kDelete };
  struct Held {
    Change change;
    std::filesystem::path path;
    long long offset;  // of a record
    std::vector<std::uint8_t> bytes;
  };
  std::string NameOf(const std::filesystem::path& path) const;
  void KeepSize(const std::filesystem::path& path);
  void KeepWhole(const std::filesystem::path& path);
  bool Hold(Change change, const std::filesystem::path& path, long long offset,
            std::span<const std::uint8_t> bytes);
  // True when a held change of `path` (any file, for an empty path) is of one of the kinds that
  // `records` says: all kinds, or all but record writes.
  bool Holds(const std::filesystem::path& path, bool records) const;
  // The notes to the journal, synced; then the held changes to the files.
  void Spill();
  void MakeHeld();
  void Append(const std::vector<Entry>& entries);
  void Stop();

  FileSystem& files_;
  std::string what_;
  std::string label_;
  std::filesystem::path path_;   // the journal
  std::filesystem::path start_;  // the start directory covered, when another than the journal's
  ChangeWatch* previous_;
  int fd_ = -1;
  bool done_ = false;
  std::vector<Entry> pending_;                           // notes not yet in the journal
  std::vector<Held> held_;                               // changes not yet made, in order
  std::set<std::filesystem::path> changed_;              // files to sync at commit
  std::set<std::filesystem::path> renamed_;              // directories whose names changed
  std::set<std::string> sized_;                          // files whose old size is kept
  std::set<std::string> whole_;                          // files kept whole
  std::set<std::pair<std::string, long long>> records_;  // records kept
};

// The name of the unit whose journal a stopped program left in `data` (host paths), to be
// rolled back by the next start-up; nothing when there is none. Nothing is applied; a journal
// that names what a journal may not throws RefusedLeagueFile, as its rollback would.
std::optional<std::string> UnfinishedUnit(FileCalls& calls, const std::filesystem::path& data,
                                          const std::filesystem::path& start);

// Rolls back the journal that a stopped program left in the current directory of `files`, and
// removes it. Returns the name of the unit undone; nothing when there was no journal. A journal
// that cannot be read back throws FatalError, the league left as it is; one that names what a
// journal may not throws RefusedLeagueFile, nothing of it applied. `start` is the league's start
// directory (host path); empty when it is not known, and then no entry may name a file there.
std::optional<std::string> RollBackUnfinished(FileSystem& files,
                                              const std::filesystem::path& start = {});

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "setup/league_writer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/errors.h"
#include "platform/files.h"
#include "setup/help_file.h"
#include "setup/setup_text.h"
#include "store/help_record.h"
#include "store/league_lock.h"
#include "store/rating_table.h"
#include "store/roster_file.h"

namespace fs = std::filesystem;

namespace gv {
namespace {

// The league's own files in a data directory, removed before another league is written there.
std::vector<std::string> OldLeagueFiles() {
  // These names are looked for in the data directory only. The files of the league directory are
  // not listed: gvn.cfg is deleted separately, ahead of these, and WriteStartFiles writes
  // talent.dat, stats.cfg, qbag.dta and gvn.hlp anew.
  std::vector<std::string> names = {"Mgmt.dat",   "lgrecord.dat", "transact.dat", "News.dat",
                                    "news.prn",   "standing.dat", "Draft.Dat",    "FreeAgnt.prn",
                                    "import.jnl", "imported.jnl"};
  // Runs to the highest team number possible, not to the new plan's number of teams, so a smaller
  // league does not inherit roster files or printouts of teams it lacks.
  for (int team = 1; team <= kMaxTeams; ++team) {
    names.push_back(TeamFileName(team));
    names.push_back("Team" + std::to_string(team) + ".prn");
  }
  return names;
}

// The path is made absolute first, so a league directory given relative to the current directory
// still converts to a full DOS name.
std::string DosName(const FileSystem& files, const fs::path& path) {
  return files.ToDosPath(fs::absolute(path));
}

// Gives the common disk errors a plain wording; any other number falls back to the exception's own
// text. The result is a string of its own, so it can outlive the exception.
std::string Describe(const FatalError& e) {
  switch (e.number) {
    case err::kDiskFull: return "the disk is full";
    case err::kPermissionDenied: return "permission denied";
    case err::kPathNotFound: return "the directory does not exist";
    case err::kFileAlreadyExists: return "a file of that name is in the way";
    default: return e.what();
  }
}

// Calls `write` with the DOS name of the path and turns a FatalError into a SetupError that names
// the file. Exceptions of other types pass through unchanged.
template <class Write>
void WriteFile(const FileSystem& files, const fs::path& path, std::vector<fs::path>& written,
               Write write) {
  try {
    write(DosName(files, path));
  } catch (const FatalError& e) {
    throw SetupError("cannot write " + path.string() + ": " + Describe(e) + " (error " +
                     std::to_string(e.number) + ")");
  }
  // Reached only when the write succeeded, so the list holds finished files alone, in the order
  // they were written.
  written.push_back(path);
}

// Joins the encoded records in order, with no header or separator between them. A record's place
// in the file thus follows from its index: if each encodes to S bytes, record 3 starts at byte 2 *
// S.
template <class R>
std::vector<std::uint8_t> RecordBytes(const std::vector<R>& records) {
  std::vector<std::uint8_t> bytes;
  for (const auto& r : records) {
    const auto encoded = r.Encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

void WriteRecords(FileSystem& files, const fs::path& path, std::vector<fs::path>& written,
                  const std::vector<std::uint8_t>& bytes) {
  // The lambda captures by reference, which is sound because WriteFile runs it before returning
  // and does not keep it.
  WriteFile(files, path, written,
            [&](const std::string& name) { files.WriteBinaryFileAtomic(name, bytes); });
}

// The data directory named by the configuration: relative to the league directory, in the
// spelling it already has on disk when it exists in another case.
fs::path DataDirectory(const FileSystem& files, const fs::path& directory,
                       const LeagueConfig& config) {
  // The two parts are joined as a DOS path and then resolved to a host path: with dataPath "DATA"
  // the name looked up is the league directory followed by \DATA.
  return files.ResolvePath(DosName(files, directory) + "\\" + config.dataPath);
}

void MakeDirectory(const fs::path& path) {
  // With an error code passed in, create_directories reports failure through it instead of
  // throwing, and a directory that already exists is no error.
  std::error_code ec;
  fs::create_directories(path, ec);
  // Two failures are told apart: the system's own message when there is an error code, and
  // otherwise a path that exists but is not a directory.
  if (ec || !fs::is_directory(path))
    throw SetupError("cannot create the directory " + path.string() +
                     (ec ? ": " + ec.message() : ": a file of that name is in the way"));
}

void RemoveOldLeague(FileSystem& files, const fs::path& directory, const fs::path& data) {
  try {
    // The configuration goes before the data, so a run that stops during the removal leaves no
    // gvn.cfg pointing at a half-emptied data directory.
    files.DeleteFile(DosName(files, directory / "gvn.cfg"));
    if (!fs::is_directory(data)) return;
    // The loop does not look first whether a file exists, though a league may lack many of them
    // (no newsletter printed, fewer teams). It relies on DeleteFile accepting a name that is not
    // there.
    for (const auto& name : OldLeagueFiles()) files.DeleteFile(DosName(files, data / name));
    // Work files are removed by pattern because their names are not in the list above.
    files.DeletePattern(DosName(files, data), "*.tmp");
  } catch (const FatalError& e) {
    throw SetupError("cannot remove the old league's files in " + data.string() + ": " +
                     Describe(e));
  }
}

std::vector<std::string> TransactionLog(const std::vector<std::string>& lines) {
  // The heading is 80 columns wide: 30 blanks, 20 characters of title and 30 blanks. The plan's
  // transactions hold only the lines after it.
  std::vector<std::string> log = {std::string(30, ' ') + "*** TRANSACTIONS ***" +
                                  std::string(30, ' ')};
  log.insert(log.end(), lines.begin(), lines.end());
  return log;
}

void WriteDataFiles(FileSystem& files, const fs::path& data, const LeaguePlan& plan,
                    std::vector<fs::path>& written) {
  WriteRecords(files, data / "Mgmt.dat", written, RecordBytes(plan.mgmt));
  // Rosters are counted from 0 but team files from 1, so rosters[0] goes to the file of team 1.
  // The order of the plan's rosters therefore decides which team gets which players.
  for (std::size_t i = 0; i < plan.rosters.size(); ++i)
    WriteRecords(files, data / TeamFileName(static_cast<int>(i) + 1), written,
                 RecordBytes(plan.rosters[i]));
  // A league without transactions gets no transact.dat at all, rather than one with only the
  // heading.
  if (plan.transactions.empty()) return;
  const auto log = TransactionLog(plan.transactions);
  WriteFile(files, data / "transact.dat", written,
            [&](const std::string& name) { files.WriteTextFileAtomic(name, log); });
}

void WriteStartFiles(FileSystem& files, const fs::path& directory, const LeaguePlan& plan,
                     std::vector<fs::path>& written) {
  WriteRecords(files, directory / "talent.dat", written, RecordBytes(plan.talent));
  WriteFile(files, directory / "stats.cfg", written,
            [&](const std::string& name) { WriteLeaderFlags(files, name, plan.leaderFlags); });
  // The yards table and the help texts are built in and the same for every league; the other files
  // here come from the plan.
  const auto yards = StandardYardsTable();
  WriteFile(files, directory / "qbag.dta", written,
            [&](const std::string& name) { WriteYardsTable(files, name, yards); });
  if (!plan.weekSample.empty())
    WriteFile(files, directory / plan.weekSampleName, written,
              [&](const std::string& name) { files.WriteTextFileAtomic(name, plan.weekSample); });
  // Parsing happens outside WriteFile, so a mistake in the help source leaves as
  // std::invalid_argument, not as SetupError. gvn.cfg has not been written at that point.
  const auto help = BuiltInHelpTexts();
  WriteFile(files, directory / "gvn.hlp", written,
            [&](const std::string& name) { WriteHelpFile(files, name, help); });
  // Last: from now on the directory is a league.
  WriteRecords(files, directory / "gvn.cfg", written, plan.config.Encode());
}

}  // namespace

// The order of steps matters: refuse, create the directories, lock, remove, write. An exception at
// any step ends the run without undoing the earlier ones, so files already written stay on disk
// and the list of them is lost.
std::vector<fs::path> WriteLeague(const fs::path& directory, const LeaguePlan& plan, bool replace) {
  // Checked before anything is created, so a refused call leaves the disk as it was.
  if (HoldsLeague(directory) && !replace)
    throw SetupError(directory.string() +
                     " already holds a league (gvn.cfg); use --force to replace it");
  MakeDirectory(directory);
  FileSystem files;
  // The directory comes from the new plan's configuration, not from the gvn.cfg being replaced;
  // the lock and the removal below both work on this one.
  const fs::path data = DataDirectory(files, directory, plan.config);
  // The data directory must exist before the lock is taken, since the lock is asked for in it.
  MakeDirectory(data);
  // Nothing is removed or written while the league manager (or another setup) has it open.
  std::string heldBy;
  // Declared outside the try block so that it lives until the function returns and covers the
  // removal and all the writing.
  FileLock lock;
  try {
    lock = LockLeague(files, DosName(files, data), "gridvane-setup", heldBy);
  } catch (const FatalError& e) {
    throw SetupError("cannot lock the league in " + data.string() + ": " + Describe(e));
  }
  // A lock that is not held, without an exception, means that somebody else has the league open;
  // heldBy then says who. A FatalError above means that the attempt itself failed.
  if (!lock.Held()) throw SetupError("the league in " + data.string() + " is in use by " + heldBy);
  if (replace) RemoveOldLeague(files, directory, data);
  std::vector<fs::path> written;
  // The data files come before the start files because WriteStartFiles ends with gvn.cfg; swapping
  // the two calls would mark the directory as a league before its rosters exist.
  WriteDataFiles(files, data, plan, written);
  WriteStartFiles(files, directory, plan, written);
  return written;
}

}  // namespace gv

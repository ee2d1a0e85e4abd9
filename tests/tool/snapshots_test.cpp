// SPDX-License-Identifier: MIT
// gridvane-tool snapshots, restore and backup: a snapshot or an archive put back byte for byte,
// the league it replaced kept, a league in use left alone, and an archive from elsewhere never
// writing anything but the league's own files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "setup/setup_run.h"
#include "store/league_lock.h"
#include "store/league_snapshots.h"
#include "support/temp_dir.h"
#include "tool/league_archive.h"
#include "tool/league_files.h"
#include "tool_run.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Gives an empty string for a file that cannot be opened.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every regular file below `dir` (the snapshots folder, the lock and the journal aside).
Files Tree(const fs::path& dir) {
  Files files;
  // A folder that does not exist counts as an empty one, so a restore target can be looked at
  // before it is made.
  if (!fs::exists(dir)) return files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && name.ends_with(".snapshots")) {
      // Keeps the walk out of the snapshots folder. A restore adds a snapshot of what it replaces,
      // so with that folder included no league could ever compare equal to its earlier self.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && name != kLeagueLockName)
      files[fs::relative(it->path(), dir).string()] = Slurp(it->path());
  }
  return files;
}

// The demo league as gridvane-setup writes it, in DIR/league (data in DIR/league/DATA).
struct ToolSnapshotsTest : ::testing::Test {
  // The order of these members matters: league is built from dir, and folders from league. The
  // temporary directory comes first and so is destroyed last.
  test::TempDir dir;
  fs::path league = dir.path() / "league";
  LeagueFolders folders{league, league / "DATA"};
  FileCalls calls;

  ToolSnapshotsTest() {
    EXPECT_EQ(test::RunSetupWith({"--demo", league.string()}).status, 0);
    // canonical needs a path that exists, so this can come only after setup has written the
    // league. Both paths then have their symbolic links resolved.
    folders.data = fs::canonical(league / "DATA");
    folders.start = fs::canonical(league);
  }
  Snapshot Take(const std::string& label) {
    // The fixed date and time make the snapshot's name predictable: number 1 on 10-14-2026 at
    // 21:05 becomes 000001-20261014-2105. It is taken straight through the store, without running
    // the tool.
    return TakeSnapshot(calls, folders, {"10-14-2026", "21:05", "before", label, 0});
  }
};

TEST_F(ToolSnapshotsTest, ASnapshotIsListedAndPutBackAndTheRestoreCanBeUndone) {
  const Files original = Tree(league);
  Take("Trade Players: Amber Aces <-> Blue Bisons");
  // One file is damaged and another removed, so the restore has to overwrite as well as bring
  // back.
  Put(folders.data / "team1.dat", "a league file gone wrong");
  fs::remove(folders.data / "team2.dat");
  const Files wrong = Tree(league);

  test::ToolRun run = test::RunToolWith({"snapshots", league.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("000001-20261014-2105  10-14-2026 21:05  before Trade Players: Amber "
                         "Aces <-> Blue Bisons"),
            std::string::npos)
      << run.out;

  // A snapshot can be asked for by its bare number, as here, or by its full name, as in the second
  // restore below.
  run = test::RunToolWith({"restore", league.string(), "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Tree(league), original);
  const std::vector<Snapshot> list = ListSnapshots(folders);
  // The restore first kept the damaged league as a snapshot of its own, which makes two, with the
  // newer one last.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Description(), "before Restore 000001-20261014-2105");
  EXPECT_NE(run.out.find("kept as snapshot " + list[1].Name()), std::string::npos) << run.out;

  run = test::RunToolWith({"restore", league.string(), list[1].Name()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Going back to the damaged state also means taking team2.dat away again, so a restore must
  // remove files that the snapshot does not hold.
  EXPECT_EQ(Tree(league), wrong);
}

TEST_F(ToolSnapshotsTest, AnUnknownSnapshotIsRefused) {
  const Files before = Tree(league);
  const test::ToolRun run = test::RunToolWith({"restore", league.string(), "7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("there is no snapshot \"7\""), std::string::npos) << run.err;
  // A mistyped number must leave the league as it was.
  EXPECT_EQ(Tree(league), before);
}

// While the league manager has the league open, nothing is restored.
TEST_F(ToolSnapshotsTest, ARestoreIsRefusedWhileTheProgramRuns) {
  Take("Sign Free Agent: Joe Example to Amber Aces");
  Put(folders.data / "team1.dat", "changed");
  const Files before = Tree(league);
  FileSystem files(folders.data);
  std::string heldBy;
  const FileLock held = LockLeague(files, "", "gridvane", heldBy);
  ASSERT_TRUE(held.Held());
  const test::ToolRun run = test::RunToolWith({"restore", league.string(), "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is in use by gridvane process"), std::string::npos) << run.err;
  EXPECT_EQ(Tree(league), before);
  EXPECT_EQ(ListSnapshots(folders).size(), 1u);
}

// A backup while the league is open archives its newest snapshot, never the files the program
// may be changing: restored elsewhere, it is that snapshot byte for byte. Without a snapshot
// there is nothing whole to take, and the backup is refused.
TEST_F(ToolSnapshotsTest, ABackupWhileTheProgramRunsArchivesTheNewestSnapshot) {
  FileSystem files(folders.data);
  std::string heldBy;
  const FileLock held = LockLeague(files, "", "gridvane", heldBy);
  ASSERT_TRUE(held.Held());
  const fs::path archive = dir.path() / "league.tar.gz";
  test::ToolRun run = test::RunToolWith({"backup", league.string(), "--to", archive.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("has no snapshot yet"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(archive));

  Take("Trade Players: Amber Aces <-> Blue Bisons");
  const Snapshot newest = Take("Sign Free Agent: Joe Example to Amber Aces");
  const Files snapshot = Tree(newest.folder);
  Put(folders.data / "team1.dat", "half way through a change");
  run = test::RunToolWith({"backup", league.string(), "--to", archive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("the league is open in process " + std::to_string(::getpid()) +
                         ": backed up as it was after Trade Players: Amber Aces <-> Blue "
                         "Bisons, 10-14-2026 21:05"),
            std::string::npos)
      << run.out;

  const fs::path elsewhere = dir.path() / "elsewhere";
  run = test::RunToolWith({"restore", elsewhere.string(), "--from", archive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  Files restored;
  for (const auto& [name, bytes] : Tree(elsewhere)) {
    if (name == "gridvane.ini" || name.ends_with(".csv")) continue;
    restored[(name.starts_with("DATA/") ? "data/" + name.substr(5) : "start/" + name)] = bytes;
  }
  Files kept = snapshot;
  std::erase_if(kept, [](const auto& f) {
    return !f.first.starts_with("start/") && !f.first.starts_with("data/");
  });
  EXPECT_EQ(restored, kept);
  EXPECT_EQ(test::RunToolWith({"check", elsewhere.string()}).status, 0);
}

// --keep N removes the older archives of the same name pattern and nothing else: not another
// name, not a file that is no archive, not a link, not a file in another folder.
TEST_F(ToolSnapshotsTest, KeepRemovesOnlyOlderArchivesOfTheSamePattern) {
  const fs::path backups = dir.path() / "backups";
  fs::create_directories(backups / "sub");
  const std::string gzip = "\x1f\x8b rest";
  const auto dated = [&](const std::string& name, int hoursAgo, const std::string& bytes) {
    Put(backups / name, bytes);
    fs::last_write_time(backups / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
  };
  dated("lakeshore-2026-10-10.tar.gz", 50, gzip);
  dated("lakeshore-2026-10-11.tar.gz", 40, gzip);
  dated("lakeshore-2026-10-12.tar.gz", 30, gzip);
  // Two archives from a clock that was ahead: the one just written is kept all the same.
  dated("lakeshore-2026-10-05.tar.gz", -50, gzip);
  dated("lakeshore-2026-10-04.tar.gz", -40, gzip);
  dated("lakeshore-2026-1x-12.tar.gz", 60, gzip);       // another pattern
  dated("lakeshore-2026-10-09.tar.gz.bak", 70, gzip);   // another name
  dated("lakeshore-2026-10-08.tar.gz", 80, "no gzip");  // the pattern, but no archive
  Put(backups / "sub" / "lakeshore-2026-10-07.tar.gz", gzip);
  fs::create_symlink(backups / "lakeshore-2026-10-10.tar.gz",
                     backups / "lakeshore-2026-10-06.tar.gz");

  const fs::path archive = backups / "lakeshore-2026-10-13.tar.gz";
  const test::ToolRun run =
      test::RunToolWith({"backup", league.string(), "--to", archive.string(), "--keep", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(backups))
    left.push_back(fs::relative(entry.path(), backups).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{
                      "lakeshore-2026-10-05.tar.gz", "lakeshore-2026-10-06.tar.gz",
                      "lakeshore-2026-10-08.tar.gz", "lakeshore-2026-10-09.tar.gz.bak",
                      "lakeshore-2026-10-13.tar.gz", "lakeshore-2026-1x-12.tar.gz", "sub",
                      "sub/lakeshore-2026-10-07.tar.gz"}));
  EXPECT_NE(run.out.find("Removed the older archive " +
                         (backups / "lakeshore-2026-10-10.tar.gz").string()),
            std::string::npos)
      << run.out;

  const test::ToolRun unnamed = test::RunToolWith(
      {"backup", league.string(), "--to", (backups / "league.zip").string(), "--keep", "2"});
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_NE(unnamed.err.find("must end in .tar.gz or .tgz"), std::string::npos) << unnamed.err;
  EXPECT_FALSE(fs::exists(backups / "league.zip"));
}

// A league moved to another machine: backed up, restored into a new directory, whole and sound.
TEST_F(ToolSnapshotsTest, ABackupRestoredElsewhereIsTheSameLeague) {
  const fs::path archive = dir.path() / "moving.tar.gz";
  test::ToolRun run = test::RunToolWith({"backup", league.string(), "--to", archive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Neither this folder nor its parent exists yet, so the restore has to create both.
  const fs::path elsewhere = dir.path() / "elsewhere" / "league";
  run = test::RunToolWith({"restore", elsewhere.string(), "--from", archive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  Files moved = Tree(elsewhere);
  Files original = Tree(league);
  // gridvane.ini and the sample week file are the machine's and the commissioner's own.
  for (Files* files : {&moved, &original})
    std::erase_if(*files, [](const auto& f) {
      return !f.first.ends_with(".dat") && !f.first.ends_with(".cfg") &&
             !f.first.ends_with(".hlp") && !f.first.ends_with(".dta") && !f.first.ends_with(".scn");
    });
  // The map keys are paths relative to each league, so two leagues in different places can compare
  // equal.
  EXPECT_EQ(moved, original);
  EXPECT_EQ(test::RunToolWith({"check", elsewhere.string()}).status, 0);

  // Restored over a league that changed since, the archive brings it back, and what it
  // replaced is kept.
  Put(folders.data / "team1.dat", "changed");
  run = test::RunToolWith({"restore", league.string(), "--from", archive.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The copy restored elsewhere was not touched by the change, so it serves as the reference for
  // the right bytes.
  EXPECT_EQ(Slurp(folders.data / "team1.dat"), Slurp(elsewhere / "DATA" / "team1.dat"));
  const std::vector<Snapshot> list = ListSnapshots(folders);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Description(), "before Restore from moving.tar.gz");
  // The snapshot holds the file as it was just before the restore, not the archive's version of
  // it.
  EXPECT_EQ(Slurp(list[0].folder / "data" / "team1.dat"), "changed");
}

// The archive is an ordinary tar.gz: the system's tar lists what it holds.
TEST_F(ToolSnapshotsTest, TheArchiveIsAnOrdinaryTarFile) {
  const fs::path archive = dir.path() / "league.tar.gz";
  ASSERT_EQ(test::RunToolWith({"backup", league.string(), "--to", archive.string()}).status, 0);
  // The listing goes to a file because system() gives back only a status. Errors go there too, so
  // a failure can show what tar said.
  const std::string command =
      "tar -tzf '" + archive.string() + "' > '" + (dir.path() / "list.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir.path() / "list.txt");
  const std::string list = Slurp(dir.path() / "list.txt");
  // The prefixes start/ and data/ keep the league's two folders apart within the archive.
  for (const char* name : {"start/gvn.cfg", "start/talent.dat", "data/Mgmt.dat", "data/team1.dat"})
    EXPECT_NE(list.find(name), std::string::npos) << list;
}

// A tar header written by hand, for archives that no backup writes.
std::string TarHeader(const std::string& name, char type, std::size_t size,
                      const std::string& link = {}) {
  // A header is one block of 512 bytes. Starting from zeros pads each field, and each replace
  // below puts in as many bytes as it takes out, so the later offsets stay right. The name must
  // fit in its first 100 bytes.
  std::string h(512, '\0');
  h.replace(0, name.size(), name);
  std::snprintf(h.data() + 100, 8, "%07o", 0644);
  std::snprintf(h.data() + 108, 8, "%07o", 0);
  std::snprintf(h.data() + 116, 8, "%07o", 0);
  // Sizes are octal text of 11 digits and a closing NUL: one byte is written as 00000000001.
  std::snprintf(h.data() + 124, 12, "%011zo", size);
  std::snprintf(h.data() + 136, 12, "%011o", 0);
  h[156] = type;
  h.replace(157, link.size(), link);
  // The length is given because the magic includes its NUL; built from the bare literal, the
  // string would stop before it and be 5 bytes long.
  h.replace(257, 6, std::string("ustar\0", 6));
  h.replace(263, 2, "00");
  // The checksum adds up all 512 bytes as unsigned values, with its own 8 bytes counted as spaces
  // because their content is not known yet. It must therefore come after every other field is
  // filled in.
  unsigned sum = 0;
  for (std::size_t i = 0; i < 512; ++i)
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
  // Writes six octal digits and a NUL into bytes 148 to 154; the space set next fills byte 155,
  // the last of the field.
  std::snprintf(h.data() + 148, 8, "%06o", sum);
  h[155] = ' ';
  return h;
}

std::string TarMember(const std::string& name, const std::string& bytes, char type = '0') {
  // Content is padded with zeros to a whole block: 1 byte gets 511 more, while 0 or 512 bytes get
  // none. The outer remainder is what turns a padding of 512 into 0.
  return TarHeader(name, type, bytes.size()) + bytes +
         std::string((512 - bytes.size() % 512) % 512, '\0');
}

std::string Gzip(const std::string& bytes) {
  // Sized so that one deflate call with Z_FINISH can write everything. The extra 64 bytes leave
  // room for the gzip wrapper, which is larger than zlib's own.
  std::string out(compressBound(bytes.size()) + 64, '\0');
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // total_out is the number of bytes really written; the rest of the buffer is cut off.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Every archive that is not a whole league, or that would write anything but the league's own
// files, is refused before anything is written.
TEST_F(ToolSnapshotsTest, AnArchiveThatIsNotAWholeLeagueIsRefused) {
  const fs::path good = dir.path() / "good.tar.gz";
  ASSERT_EQ(test::RunToolWith({"backup", league.string(), "--to", good.string()}).status, 0);
  std::string tar;  // the good archive's members, without its end
  for (const ArchiveMember& m : ReadLeagueArchive(Slurp(good))) tar += TarMember(m.name, m.bytes);
  std::string noTeam1;
  for (const ArchiveMember& m : ReadLeagueArchive(Slurp(good)))
    if (m.name != "data/team1.dat") noTeam1 += TarMember(m.name, m.bytes);
  const std::string end(1024, '\0');
  std::string badSum = TarMember("data/x.dat", "x");
  badSum[0] = 'y';

  struct Case {
    const char* what;
    std::string archive;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a name that climbs out", Gzip(tar + TarMember("data/../../evil.dat", "x") + end),
       "outside the league"},
      {"an absolute name", Gzip(tar + TarMember("/tmp/evil.dat", "x") + end), "outside the league"},
      {"a symbolic link", Gzip(tar + TarHeader("data/link.dat", '2', 0, "/etc/passwd") + end),
       "a link, a device"},
      {"a hard link", Gzip(tar + TarHeader("data/hard.dat", '1', 0, "start/gvn.cfg") + end),
       "a link, a device"},
      {"a device", Gzip(tar + TarHeader("data/dev.dat", '3', 0) + end), "a link, a device"},
      {"a file that is no league file", Gzip(tar + TarMember("start/gridvane.ini", "x") + end),
       "no league file"},
      {"a hidden file", Gzip(tar + TarMember("data/.x.dat", "x") + end), "no league file"},
      {"a name given twice", Gzip(tar + TarMember("data/MGMT.DAT", "x") + end), "there twice"},
      {"a damaged header", Gzip(tar + badSum + end), "checksum"},
      {"an archive cut short", Gzip(tar.substr(0, tar.size() - 100)), "ends in the middle"},
      {"no gzip file", "just some text", "not a gzip file"},
      {"a league without its first roster", Gzip(noTeam1 + end), "team1.dat"},
      {"no league at all", Gzip(TarMember("data/Mgmt.dat", "x") + end), "holds no league"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path archive = dir.path() / "hostile.tar.gz";
    Put(archive, c.archive);
    const fs::path target = dir.path() / "target";
    fs::remove_all(target);
    const Files before = Tree(dir.path());
    const test::ToolRun run =
        test::RunToolWith({"restore", target.string(), "--from", archive.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    Files after = Tree(dir.path());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(target / "DATA" / "Mgmt.dat"));
    EXPECT_FALSE(fs::exists(target)) << "a refused restore left its new directory";
    EXPECT_FALSE(fs::exists("/tmp/evil.dat"));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "evil.dat"));
}

// A data directory that is a link: the league manager reaches it through the link, the tool by
// its real path, and both keep and find the snapshots in one folder.
TEST_F(ToolSnapshotsTest, ALinkedDataDirectoryKeepsItsSnapshotsInOnePlace) {
  const fs::path real = dir.path() / "shared-disk" / "lakeshore";
  fs::create_directories(real.parent_path());
  fs::rename(league / "DATA", real);
  fs::create_symlink(real, league / "DATA");
  const LeagueFolders throughTheLink{fs::canonical(league), fs::canonical(league) / "DATA"};
  EXPECT_EQ(SnapshotsFolder(throughTheLink), SnapshotsFolder({league, real}));
  const Snapshot taken =
      TakeSnapshot(calls, throughTheLink, {"10-14-2026", "21:05", "before", "Trade Players", 0});
  const test::ToolRun run = test::RunToolWith({"snapshots", league.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(taken.Name() + "  10-14-2026 21:05  before Trade Players"),
            std::string::npos)
      << run.out;
}

// import-week --apply keeps the league as it was before the week, as every menu command of the
// league manager does: restoring that snapshot takes the week back, and it can be entered again.
TEST_F(ToolSnapshotsTest, AnImportedWeekCanBeTakenBack) {
  const Files before = Tree(folders.data);
  const fs::path week = league / "week-sample.csv";
  ASSERT_EQ(test::RunToolWith({"import-week", league.string(), week.string(), "--apply"}).status,
            0);
  ASSERT_NE(Tree(folders.data), before);
  const std::vector<Snapshot> list = ListSnapshots(folders);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Description(), "before Import Week: week-sample.csv");
  EXPECT_TRUE(list[0].after.has_value()) << "what the week left is recorded";
  ASSERT_EQ(test::RunToolWith({"restore", league.string(), list[0].Name()}).status, 0);
  EXPECT_EQ(Tree(folders.data), before);
  EXPECT_EQ(test::RunToolWith({"import-week", league.string(), week.string(), "--apply"}).status,
            0);
}

// A restore --from killed on the way leaves its unpack folder in the temporary directory; the
// next restore removes those of processes that are gone (never another's that still runs), and
// leaves none of its own.
TEST_F(ToolSnapshotsTest, UnpackFoldersOfAKilledRestoreAreRemovedByTheNext) {
  const fs::path archive = dir.path() / "league.tar.gz";
  ASSERT_EQ(test::RunToolWith({"backup", league.string(), "--to", archive.string()}).status, 0);
  const test::TempDir temp;
  const char* was = std::getenv("TMPDIR");
  const std::string old = was != nullptr ? was : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ::waitpid(gone, &status, 0);
  const fs::path stale = temp.path() / ("gridvane-archive-" + std::to_string(gone) + "-AbC123");
  const fs::path running =
      temp.path() / ("gridvane-archive-" + std::to_string(::getpid()) + "-XyZ789");
  for (const fs::path& unpack : {stale, running}) fs::create_directories(unpack / "league");
  const test::ToolRun run =
      test::RunToolWith({"restore", (dir.path() / "copy").string(), "--from", archive.string()});
  if (was != nullptr)
    ::setenv("TMPDIR", old.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{running.filename().string()});
}

}  // namespace
}  // namespace gv

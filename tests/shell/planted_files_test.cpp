// SPDX-License-Identifier: MIT
// Files planted in a league by anyone who can write its data directory: a journal naming files
// outside the league, a lock file that is a link or a FIFO, a roster file that is a link out of
// the league. Each is refused, by the league manager's start-up and by gridvane-tool, with a
// message naming the planted file, and no file inside or outside the league changes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/errors.h"
#include "session/session.h"
#include "setup/setup_run.h"
#include "shell/startup.h"
#include "store/import_journal.h"
#include "store/league_lock.h"
#include "store/rollback_journal.h"
#include "support/fake_clock.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "tool/tool_program.h"
#include "tool/tool_run.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every plain file under `root` with its bytes, and every link with where it leads; the lock
// file's text aside (it names whoever held the league last).
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    const fs::file_type type = entry.symlink_status().type();
    if (type == fs::file_type::symlink)
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (type == fs::file_type::regular)
      tree[name] = entry.path().filename() == kLeagueLockName ? "lock" : Bytes(entry.path());
    else if (type != fs::file_type::directory)
      tree[name] = "special";
  }
  return tree;
}

// The names of the files that differ between two trees; "" when none does.
std::string Changed(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string changed;
  for (const auto& [name, bytes] : after)
    if (const auto it = before.find(name); it == before.end() || it->second != bytes)
      changed += name + " ";
  for (const auto& [name, bytes] : before)
    if (after.count(name) == 0) changed += name + " (gone) ";
  return changed;
}

// The rollback journal's own encoding, for journals a test plants.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}
void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
struct JournalEntry {
  char kind;
  std::string name;
  long long offset;
  std::string bytes;
};
std::string Journal(const std::vector<JournalEntry>& entries) {
  std::string out = "GVJ1";
  PutLe(out, 5, 4);
  out += "trade";
  for (const JournalEntry& e : entries) {
    std::string body(1, e.kind);
    PutLe(body, e.name.size(), 4);
    body += e.name;
    PutLe(body, static_cast<std::uint64_t>(e.offset), 8);
    PutLe(body, e.bytes.size(), 4);
    body += e.bytes;
    PutLe(out, body.size(), 4);
    PutLe(out, Crc32(body), 4);
    out += body;
  }
  return out;
}

struct League {
  test::TempDir root;
  fs::path start = root.path() / "league";
  fs::path data = start / "DATA";
  fs::path victim = root.path() / "victim.dat";  // a file of the commissioner outside the league
  League() {
    EXPECT_EQ(test::RunSetupWith({"--demo", start.string()}).status, 0);
    Put(victim, "the commissioner's own file, not the league's");
    // The second user of the lock test must be able to reach the league.
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  }
};

// Starts the league manager on the league; the console line it ends with, or "" when it
// started.
std::string StartProgram(const League& league, std::string& screen) {
  ScriptedTerminal terminal;
  FakeClock clock("10-15-2024");
  Session s(terminal, clock);
  test::Enter(s.files, league.start);
  terminal.PushKeys({' ', ' ', ' '});  // the title, a message, one more
  try {
    StartUp(s);
  } catch (const ProgramExit& e) {
    screen = terminal.ScreenText();
    return e.consoleMessage;
  }
  screen = terminal.ScreenText();
  return "";
}

TEST(PlantedFiles, AreRefusedNamingThemAndNothingChanges) {
  struct Case {
    const char* what;
    std::function<void(const League&)> plant;
    const char* file;               // the file the refusal names
    std::vector<std::string> tool;  // the gridvane-tool command that meets it
  };
  const auto journal = [](const std::vector<JournalEntry>& entries) {
    return [entries](const League& lg) {
      std::vector<JournalEntry> named = entries;
      for (JournalEntry& e : named)
        if (e.name == "VICTIM") e.name = lg.victim.string();
      Put(lg.data / kJournalName, Journal(named));
    };
  };
  const std::string zeros(84, '\0');
  const Case cases[] = {
      {"a journal entry naming ../x",
       journal(
           {{'R', "team1.dat", 0, std::string(176, 'x')}, {'F', "../../victim.dat", 0, "gone"}}),
       "gridvane.jnl",
       {"restore", "", "1"}},
      {"a journal entry naming an absolute path",
       journal({{'F', "VICTIM", 0, "gone"}}),
       "gridvane.jnl",
       {"restore", "", "1"}},
      {"a journal entry naming a file outside the league's set",
       journal({{'S', "victim.dat", 0, ""}}),
       "gridvane.jnl",
       {"restore", "", "1"}},
      {"a journal entry with offset -1 on a file outside",
       journal({{'R', "VICTIM", -1, "overwritten"}}),
       "gridvane.jnl",
       {"restore", "", "1"}},
      {"a journal entry with offset -1 on a league file",
       journal({{'R', "Mgmt.dat", -1, zeros}}),
       "gridvane.jnl",
       {"restore", "", "1"}},
      {"a journal entry naming a league file that is a link",
       [&](const League& lg) {
         fs::create_symlink(lg.victim, lg.data / "lastpay.dat");
         Put(lg.data / kJournalName, Journal({{'F', "lastpay.dat", -1, ""}}));
       },
       "lastpay.dat",
       {"restore", "", "1"}},
      {"an import journal naming ..\\x",
       [](const League& lg) {
         const std::string record(176 * 2, '0');
         Put(lg.data / kPendingJournalName,
             "gridvane-tool import-week journal 1\r\nfile 0123456789abcdef week.csv\r\n"
             "record ..\\..\\victim.dat 1 " +
                 record + " " + record + "\r\nend\r\n");
       },
       "import.jnl",
       {"import-week", "--apply", "", "WEEK"}},
      {"the lock file a link to a file outside",
       [](const League& lg) {
         fs::remove(lg.data / kLeagueLockName);
         fs::create_symlink(lg.victim, lg.data / kLeagueLockName);
       },
       "gridvane.lck",
       {"restore", "", "1"}},
      {"the lock file a FIFO",
       [](const League& lg) {
         fs::remove(lg.data / kLeagueLockName);
         ASSERT_EQ(::mkfifo((lg.data / kLeagueLockName).c_str(), 0600), 0);
       },
       "gridvane.lck",
       {"restore", "", "1"}},
      {"a roster file a link to a file outside",
       [](const League& lg) {
         fs::copy_file(lg.data / "team3.dat", lg.victim, fs::copy_options::overwrite_existing);
         fs::remove(lg.data / "team3.dat");
         fs::create_symlink(lg.victim, lg.data / "team3.dat");
       },
       "team3.dat",
       {"restore", "", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League league;
    c.plant(league);
    const auto before = Tree(league.root.path());

    std::string screen;
    const std::string line = StartProgram(league, screen);
    EXPECT_NE(line.find(c.file), std::string::npos) << line;
    EXPECT_NE(screen.find("A League File Is Damaged"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.file), std::string::npos) << screen;
    EXPECT_EQ(Changed(before, Tree(league.root.path())), "");

    std::vector<std::string> args = c.tool;
    for (std::string& a : args) {
      if (a.empty()) a = league.start.string();
      if (a == "WEEK") a = (league.start / "week-sample.csv").string();
    }
    const test::ToolRun run = test::RunToolWith(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE((run.out + run.err).find(c.file), std::string::npos) << run.out << run.err;
    EXPECT_EQ(Changed(before, Tree(league.root.path())), "");
    // check, which start-up's refusal points to, names every planted file but the lock (which
    // it never opens).
    if (std::string(c.file) != std::string(kLeagueLockName)) {
      const test::ToolRun check = test::RunToolWith({"check", league.start.string()});
      EXPECT_EQ(check.status, 1);
      EXPECT_NE(check.out.find(c.file), std::string::npos) << check.out;
      EXPECT_EQ(Changed(before, Tree(league.root.path())), "");
    }
  }
}

// The lock file is its owner's: mode 0600 (0660 where the data directory is shared by a group),
// whatever the umask, and one an earlier version left open to all is closed at the next start.
// A second user who can read the data directory cannot open it, so cannot hold it against the
// commissioner.
TEST(PlantedFiles, TheLockFileIsTheCommissionersAlone) {
  for (const bool groupShared : {false, true}) {
    SCOPED_TRACE(groupShared ? "a directory its group may write" : "a directory of his own");
    League league;
    const fs::path lock = league.data / kLeagueLockName;
    fs::permissions(lock, fs::perms::all);  // as an earlier version may have left it
    fs::permissions(league.data, fs::perms::group_write,
                    groupShared ? fs::perm_options::add : fs::perm_options::remove);
    const mode_t mask = ::umask(022);
    FileSystem files(league.data);
    std::string heldBy;
    const FileLock held = LockLeague(files, "", "gridvane", heldBy);
    ::umask(mask);
    ASSERT_TRUE(held.Held());
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, groupShared ? 0660u : 0600u);

    // The second user (nobody, who is not in the file's group) opens it to lock it: refused.
    // Only root can become him.
    if (::geteuid() != 0) continue;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
      ::_exit(fd < 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a second user opened the lock file";
  }
}

}  // namespace
}  // namespace gv

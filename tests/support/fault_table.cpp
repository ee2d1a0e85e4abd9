// SPDX-License-Identifier: MIT
#include "support/fault_table.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <span>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/league_config.h"
#include "store/league_lock.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/rollback_journal.h"
#include "store/roster_file.h"
#include "store/standing_record.h"
#include "store/team_record.h"

namespace gv::test {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" as it is on disk, which the line checks depend on. A file that cannot
// be opened reads as an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsWholeLines(const std::string& text) { return text.empty() || text.ends_with("\r\n"); }

// True when `after` is `old` followed by a whole-line beginning of what `now` added to it.
bool IsLinePrefix(const std::string& old, const std::string& now, const std::string& after) {
  // Both `old` and `after` must be beginnings of `now`. With old "a\r\n" and now
  // "a\r\nb\r\nc\r\n", an `after` of "a\r\nb\r\n" passes, while "a\r\nb" fails as a torn line.
  if (!now.starts_with(old) || !now.starts_with(after) || after.size() < old.size()) return false;
  return IsWholeLines(after);
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, so a byte above 127 has to pass through unsigned
  // char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool IsWorkFile(const std::string& name) {
  return WildcardMatch("*.tmp", fs::path(name).filename().string());
}

bool HasJournal(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files)
    if (fs::path(name).filename() == kJournalName) return true;
  return false;
}

// The kind of a fault of LeagueFaults: what comes before its first colon.
std::string KindOf(const std::string& fault) { return fault.substr(0, fault.find(':')); }

}  // namespace

// Judges a league from file contents held in memory, so the same rules serve a snapshot of any
// moment. Each fault reads "kind: detail"; callers compare only the kind, so a new message needs a
// stable text before its first colon. A map without a mgmt.dat yields no faults.
std::vector<std::string> LeagueFaults(const std::map<std::string, std::string>& league) {
  std::vector<std::string> faults;
  auto mgmt = league.end();
  for (auto it = league.begin(); it != league.end(); ++it)
    if (Lower(fs::path(it->first).filename().string()) == "mgmt.dat") mgmt = it;
  if (mgmt == league.end()) return faults;
  const fs::path dir = fs::path(mgmt->first).parent_path();
  // Only the path side is lowered here, so `name` must be passed in lower case. Files in other
  // directories than Mgmt.dat's are passed over.
  const auto fileOf = [&](const std::string& name) -> const std::string* {
    for (const auto& [path, bytes] : league)
      if (fs::path(path).parent_path() == dir && Lower(fs::path(path).filename().string()) == name)
        return &bytes;
    return nullptr;
  };
  const std::string& bytes = mgmt->second;
  // Records count from 1: record 1 starts at byte 0, record 3 at 2 * kSize. Nothing here checks
  // the range, so the size test below has to come before the first call.
  const auto record = [&](int k) {
    return TeamRecord::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + (k - 1) * TeamRecord::kSize,
                  static_cast<std::size_t>(TeamRecord::kSize)));
  };
  // Returning at once matters: the decodes further down would read past the end of a short file.
  if (bytes.size() < static_cast<std::size_t>(kMgmtRecords * TeamRecord::kSize)) {
    faults.push_back("Mgmt.dat short: " + std::to_string(bytes.size()) + " bytes");
    return faults;
  }
  int teams = 0;
  double charged = 0;
  std::set<std::string> names;
  // The first place named "open" ends the list, so `teams` is the number of places in use before
  // it, and later records are not looked at.
  for (int k = 1; k <= kMaxTeams; ++k) {
    const TeamRecord team = record(k);
    if (TrimRight(team.teamName) == "open") break;
    ++teams;
    if (!names.insert(TrimRight(team.teamName)).second)
      faults.push_back("a team twice: " + TrimRight(team.teamName));
    charged += team.expenditures - static_cast<double>(team.weeklyWinnings);
  }
  const double fund = record(kLeagueInfoRecord).expenditures;
  // The tolerance has a fixed part and one that grows with the fund, to absorb rounding in the
  // sum: for a fund of 50000 it is 0.01 + 0.05 = 0.06.
  if (std::fabs(fund - charged) > 0.01 + 1e-6 * std::fabs(fund))
    faults.push_back("prize fund not the charges less the winnings: fund " + std::to_string(fund) +
                     ", charges less winnings " + std::to_string(charged));
  std::map<std::string, int> onRosters;
  for (int k = 1; k <= teams; ++k) {
    const std::string file = TeamFileName(k);
    const std::string* roster = fileOf(file);
    const std::size_t whole = static_cast<std::size_t>(kRosterFileRecords * PlayerRecord::kSize);
    // The size is checked before any player is decoded, as the loop below reads kRosterPlaces
    // records without further tests. A bad file is reported and the remaining teams are still
    // examined.
    if (roster == nullptr || roster->size() < whole || roster->size() % PlayerRecord::kSize != 0) {
      faults.push_back("roster file missing or short: " + file);
      continue;
    }
    for (int place = 1; place <= kRosterPlaces; ++place) {
      const PlayerRecord player = PlayerRecord::Decode(std::span(
          reinterpret_cast<const std::uint8_t*>(roster->data()) + (place - 1) * PlayerRecord::kSize,
          static_cast<std::size_t>(PlayerRecord::kSize)));
      // Open places are left out, or their shared content would count as one player held many
      // times. The count runs across all teams, so it finds a duplicate within a roster as well as
      // between two.
      if (!IsOpenPlace(player)) ++onRosters[TrimRight(player.name)];
    }
  }
  for (const auto& [name, count] : onRosters)
    if (count > 1) faults.push_back("a player on two roster places: " + name);
  return faults;
}

// Gives the record size by which Check cuts a file into pieces; 0 means the file is judged as
// lines of text instead. The first matching pattern decides.
int RecordLengthOf(const std::string& fileName) {
  struct Layout {
    const char* pattern;
    int length;
  };
  static const Layout kLayouts[] = {
      {"mgmt.dat", TeamRecord::kSize},
      {"team*.dat", PlayerRecord::kSize},
      {"traded*.tmp", PlayerRecord::kSize},
      {"lgrecord.dat", LeagueRecord::kSize},
      {"standing.dat", StandingRecord::kSize},
      {"sort.tmp", StandingRecord::kSize},
      {"gvn.cfg", LeagueConfig::kSize},
      {"talent.dat", RealTeamRecord::kSize},
      {"stats.cfg", 2},
      {"qbag.dta", 4},
      {"gvn.hlp", 250},
  };
  for (const Layout& layout : kLayouts)
    if (WildcardMatch(layout.pattern, fileName)) return layout.length;
  return 0;
}

FaultTable::FaultTable(fs::path directory, std::shared_ptr<FaultyFileCalls> calls)
    : directory_(std::move(directory)), calls_(std::move(calls)) {}

FaultTable::Files FaultTable::Snapshot() const {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(directory_))
    // The lock file holds who has the league open, a new text in every run.
    if (entry.is_regular_file() && entry.path().filename() != kLeagueLockName)
      files[fs::relative(entry.path(), directory_).string()] = Slurp(entry.path());
  return files;
}

// Runs the operation once from a fresh start and returns its fatal error's number, or 0. Only
// FatalError is caught; another exception passes through to the caller.
int FaultTable::RunOnce(const std::function<void()>& start, const std::function<void()>& operation,
                        const std::function<void(FaultyFileCalls&)>& arm, Files& before,
                        Files& after) {
  // Faults armed by the previous run must not strike while `start` prepares the files.
  calls_->Reset();
  start();
  before = Snapshot();
  // Resetting again makes change 1 the operation's own first change rather than one of the
  // setup's. Arming has to follow this, not precede it.
  calls_->Reset();
  arm(*calls_);
  int number = 0;
  try {
    operation();
  } catch (const FatalError& e) {
    number = e.number;
  }
  // The hook is dropped as soon as the operation ends, so it cannot fire for later work done
  // through the same calls.
  calls_->BeforeChange = nullptr;
  after = Snapshot();
  return number;
}

// Judges the files as the failed operation left them, before any rollback at start-up. Each file
// may be old, new, or a mixture in whole records or whole lines; a torn record or line is a
// failure.
void FaultTable::Check(const std::string& fault, const Files& old, const Files& now,
                       const Files& after) const {
  // The union of the three states is walked, so a file present in just one of them is judged too.
  std::set<std::string> names;
  for (const Files* files : {&old, &now, &after})
    for (const auto& [name, bytes] : *files) names.insert(name);
  for (const std::string& name : names) {
    const std::string file = fs::path(name).filename().string();
    if (file.starts_with(".")) {
      ADD_FAILURE() << fault << ": temporary file " << name << " left behind";
      continue;
    }
    const auto o = old.find(name), n = now.find(name), a = after.find(name);
    // Absence is a failure only for a file that exists both before and after the clean run. One
    // that the operation creates or deletes may rightly be missing.
    if (a == after.end()) {
      if (o != old.end() && n != now.end()) ADD_FAILURE() << fault << ": " << name << " is gone";
      continue;
    }
    const std::string& got = a->second;
    if (o != old.end() && got == o->second) continue;
    if (n != now.end() && got == n->second) continue;
    const int length = RecordLengthOf(file);
    if (length > 0) {
      if (got.size() % static_cast<std::size_t>(length) != 0) {
        ADD_FAILURE() << fault << ": " << name << " holds " << got.size()
                      << " bytes, not whole records of " << length;
        continue;
      }
      // Records are judged one at a time, so a file with record 1 already new and record 2 still
      // old passes.
      for (std::size_t at = 0; at < got.size(); at += static_cast<std::size_t>(length)) {
        const std::string record = got.substr(at, static_cast<std::size_t>(length));
        const bool wasOld = o != old.end() && o->second.substr(at, record.size()) == record;
        const bool isNew = n != now.end() && n->second.substr(at, record.size()) == record;
        // A file in neither end state, such as a work file the clean run removes again, has
        // nothing to be compared with, so whole records are enough.
        const bool created = o == old.end() && n == now.end();
        if (!wasOld && !isNew && !created && !WrittenOnTheWay(name, at, record))
          ADD_FAILURE() << fault << ": " << name << " record " << at / length + 1
                        << " is neither the old nor the new one";
      }
      continue;
    }
    // A missing file counts as empty text, so a text file the operation creates may stop after any
    // of its whole lines.
    const std::string oldText = o != old.end() ? o->second : std::string();
    const std::string newText = n != now.end() ? n->second : std::string();
    if (IsLinePrefix(oldText, newText, got)) continue;
    if (o == old.end() && n == now.end() && IsWholeLines(got)) continue;
    ADD_FAILURE() << fault << ": " << name << " is neither old nor new in whole lines";
  }
}

bool FaultTable::WrittenOnTheWay(const std::string& name, std::size_t offset,
                                 const std::string& record) const {
  // Matches a value that the clean run wrote and later overwrote. Offset and bytes must equal one
  // recorded write exactly; a record inside a longer write is not found.
  return onTheWay_.count({name, offset, record}) != 0;
}

// Does what the next start-up would, through a FileSystem without the faulty calls. It alters the
// directory, so a snapshot of the state right after the fault must be taken first.
FaultTable::Files FaultTable::AfterRestart() const {
  FileSystem files(directory_);
  RollBackUnfinished(files);
  files.DeleteLeftoverTemporaries(".");
  Files league = Snapshot();
  // Work files are dropped here as they are from the old and new leagues in Run; otherwise a
  // leftover one would count as a difference.
  std::erase_if(league, [](const auto& entry) { return IsWorkFile(entry.first); });
  return league;
}

// Runs before each change of the clean run and collects the states between units, which are
// acceptable results of a stop.
void FaultTable::NoteResumePoint() {
  Files league = Snapshot();
  // While a journal exists a unit is under way, and a stop would be rolled back, so this state is
  // no resting place.
  if (HasJournal(league)) return;
  std::erase_if(league, [](const auto& entry) { return IsWorkFile(entry.first); });
  if (std::find(resumes_.begin(), resumes_.end(), league) == resumes_.end())
    resumes_.push_back(std::move(league));
}

bool FaultTable::CheckWhole(const std::string& fault, const Files& old, const Files& now) const {
  const Files after = AfterRestart();
  // Kinds of fault the league had before the operation are excused. The kind is compared, not the
  // whole text, because the amounts in a message may change while the fault stays the same.
  std::set<std::string> held;
  for (const std::string& f : LeagueFaults(old)) held.insert(KindOf(f));
  bool sound = true;
  for (const std::string& f : LeagueFaults(after))
    if (held.count(KindOf(f)) == 0) {
      ADD_FAILURE() << fault << ": after the next start-up " << f;
      sound = false;
    }
  // Unlike the built-in faults, these are checked without regard to whether the old league already
  // broke them.
  for (const Invariant& invariant : invariants_)
    for (const std::string& f : invariant(after)) {
      ADD_FAILURE() << fault << ": after the next start-up " << f;
      sound = false;
    }
  // Matching an end state does not hide a fault found above: `sound` is returned, not true.
  if (after == old || after == now) return sound;
  if (std::find(resumes_.begin(), resumes_.end(), after) != resumes_.end()) return sound;
  std::string differs;
  // A name is added once for each end state it differs from, so a name listed twice matches
  // neither.
  for (const Files* other : {&old, &now})
    for (const auto& [name, bytes] : after) {
      const auto it = other->find(name);
      if (it == other->end() || it->second != bytes) differs += " " + name;
    }
  ADD_FAILURE() << fault << ": after the next start-up the league is neither the old nor the new"
                << " one" << (resumePoints_ ? " nor one between two units" : "")
                << " (differing:" << differs << ")";
  return false;
}

// The clean run comes first because it supplies everything the faulty runs need: how many changes
// and writes to fail, which files grow, and the end state to compare with.
FaultTableCounts FaultTable::Run(const std::function<void()>& start,
                                 const std::function<void()>& operation) {
  FaultTableCounts counts;
  Files old, now;
  int writes = 0;
  std::map<std::string, std::pair<std::size_t, std::size_t>> grown;  // name -> old, new size
  resumes_.clear();
  const auto clean = [this](FaultyFileCalls& c) {
    if (resumePoints_) c.BeforeChange = [this](int) { NoteResumePoint(); };
  };
  EXPECT_EQ(RunOnce(start, operation, clean, old, now), 0) << "the operation fails without a fault";
  // These counts must be taken now, as the next RunOnce resets them.
  counts.changes = calls_->Changes();
  writes = calls_->Writes();
  // Paths are made relative to the directory to match the names Snapshot uses, which
  // WrittenOnTheWay looks up.
  for (const FaultyFileCalls::Written& w : calls_->PositionalWrites())
    onTheWay_.insert({fs::path(w.path).lexically_relative(directory_).string(),
                      static_cast<std::size_t>(w.offset), w.bytes});
  for (const auto& [name, bytes] : now) {
    const auto o = old.find(name);
    const std::size_t before = o == old.end() ? 0 : o->second.size();
    if (bytes.size() > before) grown[name] = {before, bytes.size()};
  }
  EXPECT_GT(counts.changes, 0) << "the operation changes no file";
  // Copies are stripped for the whole-league comparison; `old` and `now` keep their work files,
  // which Check still judges.
  Files oldLeague = old, newLeague = now;
  for (Files* league : {&oldLeague, &newLeague})
    std::erase_if(*league, [](const auto& entry) { return IsWorkFile(entry.first); });
  if (wholeOrNothing_) {
    std::set<std::string> held;
    for (const std::string& f : LeagueFaults(oldLeague)) held.insert(KindOf(f));
    for (const std::string& f : LeagueFaults(newLeague))
      if (held.count(KindOf(f)) == 0) ADD_FAILURE() << "the clean run leaves " << f;
  }
  const auto whole = [&](const std::string& fault) {
    if (!CheckWhole(fault, oldLeague, newLeague)) ++counts.inconsistent;
  };

  // A fault must end the operation in its error; a full disk or a size cap that no write runs
  // into may also leave the operation to finish as the clean run did.
  const auto faulty = [&](const std::string& fault, int expected,
                          const std::function<void(FaultyFileCalls&)>& arm, bool mayMiss) {
    Files before, after;
    const int number = RunOnce(start, operation, arm, before, after);
    ++counts.runs;
    if (!(mayMiss && number == 0 && after == now)) EXPECT_EQ(number, expected) << fault;
    // Check uses the snapshot taken inside RunOnce, while `whole` then rolls the directory back.
    Check(fault, before, now, after);
    if (wholeOrNothing_) whole(fault);
  };
  // Every change fails once with each error, so 20 changes give 60 runs.
  for (int error : {ENOSPC, EIO, EACCES})
    for (int k = 1; k <= counts.changes; ++k)
      faulty(
          "change " + std::to_string(k) + " failing with errno " + std::to_string(error),
          ErrorNumberFromErrno(error), [=](FaultyFileCalls& c) { c.FailChange(k, error); }, false);
  for (int k = 1; k <= writes; ++k)
    faulty(
        "the disk full in write " + std::to_string(k), err::kDiskFull,
        [=](FaultyFileCalls& c) { c.FillDisk(k); }, true);
  for (const auto& [name, sizes] : grown) {
    const auto [from, to] = sizes;
    // For growth from 100 to 200 bytes the caps are 101, 150 and 199. Growth by a single byte
    // leaves no size strictly between, and all three are skipped.
    for (std::size_t cap : {from + 1, from + (to - from) / 2, to - 1}) {
      if (cap <= from || cap >= to) continue;
      const fs::path path = (directory_ / name).lexically_normal();
      faulty(
          name + " capped at " + std::to_string(cap) + " bytes", err::kDiskFull,
          [=](FaultyFileCalls& c) { c.CapFileSize(path, static_cast<off_t>(cap)); }, true);
    }
  }
  // Crash points are judged only by the state after a restart, which is checked only for
  // whole-or-nothing operations.
  if (!wholeOrNothing_) return Tally(counts, oldLeague);
  // The program stopped before change k: a child process runs the operation and ends there.
  for (int k = 1; k <= counts.changes; ++k) {
    Files before, after;
    calls_->Reset();
    start();
    // Pending output is written before the fork, so that the child does not inherit a copy it
    // could print again.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork";
      break;
    }
    if (child == 0) {
      calls_->Reset();
      // _exit runs no destructors, so an open journal stays on disk as it would after a kill,
      // instead of being undone on the way out.
      calls_->BeforeChange = [k](int change) {
        if (change == k) ::_exit(0);
      };
      // An exception must not carry the child back into the test runner, where it would go on as a
      // second copy of the suite.
      try {
        operation();
      } catch (...) {
      }
      ::_exit(0);
    }
    // The child has to be finished before its files are examined.
    int status = 0;
    ::waitpid(child, &status, 0);
    ++counts.crashes;
    // Check is not used here: torn files are allowed at the moment of the stop, as long as the
    // restart mends them.
    whole("stopped before change " + std::to_string(k));
  }
  return Tally(counts, oldLeague);
}

FaultTableCounts FaultTable::Tally(const FaultTableCounts& counts, const Files& old) const {
  // One line per table, so that a run of the suite gives the crash-point table of every
  // operation.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A fund that was unequal beforehand is excused by CheckWhole, so the printed line says that the
  // money was not checked.
  bool money = true;
  for (const std::string& f : LeagueFaults(old))
    if (f.starts_with("prize fund")) money = false;
  std::string kind;
  if (!wholeOrNothing_) kind = ", no crash points";
  if (resumePoints_) kind = ", " + std::to_string(resumes_.size()) + " resume points";
  // Outside a running test there is no test info, and the name stays empty.
  const std::string name =
      test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
  std::cout << "[fault table] " << name << ": " << counts.changes << " changes, " << counts.runs
            << " faulty runs, " << counts.crashes << " crash points, " << counts.inconsistent
            << " inconsistent" << kind
            << (money ? "" : ", money totals not checked (unequal before)") << "\n";
  return counts;
}

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#include "support/fault_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/errors.h"
#include "platform/files.h"
#include "store/league_config.h"
#include "store/league_lock.h"
#include "store/league_record.h"
#include "store/player_record.h"
#include "store/real_team_record.h"
#include "store/rollback_journal.h"
#include "store/standing_record.h"
#include "store/team_record.h"

namespace gv::test {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsWholeLines(const std::string& text) { return text.empty() || text.ends_with("\r\n"); }

// True when `after` is `old` followed by a whole-line beginning of what `now` added to it.
bool IsLinePrefix(const std::string& old, const std::string& now, const std::string& after) {
  if (!now.starts_with(old) || !now.starts_with(after) || after.size() < old.size()) return false;
  return IsWholeLines(after);
}

}  // namespace

int RecordLengthOf(const std::string& fileName) {
  struct Layout {
    const char* pattern;
    int length;
  };
  static const Layout kLayouts[] = {
      {"mgmt.dat", TeamRecord::kSize},        {"team*.dat", PlayerRecord::kSize},
      {"traded*.tmp", PlayerRecord::kSize},   {"lgrecord.dat", LeagueRecord::kSize},
      {"standing.dat", StandingRecord::kSize}, {"sort.tmp", StandingRecord::kSize},
      {"gvn.cfg", LeagueConfig::kSize},       {"talent.dat", RealTeamRecord::kSize},
      {"stats.cfg", 2},                       {"qbag.dta", 4},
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

int FaultTable::RunOnce(const std::function<void()>& start, const std::function<void()>& operation,
                        const std::function<void(FaultyFileCalls&)>& arm, Files& before,
                        Files& after) {
  calls_->Reset();
  start();
  before = Snapshot();
  calls_->Reset();
  arm(*calls_);
  int number = 0;
  try {
    operation();
  } catch (const FatalError& e) {
    number = e.number;
  }
  calls_->BeforeChange = nullptr;
  after = Snapshot();
  return number;
}

void FaultTable::Check(const std::string& fault, const Files& old, const Files& now,
                       const Files& after) const {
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
    if (a == after.end()) {
      if (o != old.end() && n != now.end())
        ADD_FAILURE() << fault << ": " << name << " is gone";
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
      for (std::size_t at = 0; at < got.size(); at += static_cast<std::size_t>(length)) {
        const std::string record = got.substr(at, static_cast<std::size_t>(length));
        const bool wasOld = o != old.end() && o->second.substr(at, record.size()) == record;
        const bool isNew = n != now.end() && n->second.substr(at, record.size()) == record;
        const bool created = o == old.end() && n == now.end();
        if (!wasOld && !isNew && !created && !WrittenOnTheWay(name, at, record))
          ADD_FAILURE() << fault << ": " << name << " record " << at / length + 1
                        << " is neither the old nor the new one";
      }
      continue;
    }
    const std::string oldText = o != old.end() ? o->second : std::string();
    const std::string newText = n != now.end() ? n->second : std::string();
    if (IsLinePrefix(oldText, newText, got)) continue;
    if (o == old.end() && n == now.end() && IsWholeLines(got)) continue;
    ADD_FAILURE() << fault << ": " << name << " is neither old nor new in whole lines";
  }
}

bool FaultTable::WrittenOnTheWay(const std::string& name, std::size_t offset,
                                 const std::string& record) const {
  return onTheWay_.count({name, offset, record}) != 0;
}

FaultTable::Files FaultTable::AfterRestart() const {
  FileSystem files(directory_);
  RollBackUnfinished(files);
  files.DeleteLeftoverTemporaries(".");
  Files league = Snapshot();
  std::erase_if(league, [](const auto& entry) {
    return WildcardMatch("*.tmp", fs::path(entry.first).filename().string());
  });
  return league;
}

void FaultTable::CheckWhole(const std::string& fault, const Files& old, const Files& now) const {
  const Files after = AfterRestart();
  if (after == old || after == now) return;
  std::string differs;
  for (const Files* other : {&old, &now})
    for (const auto& [name, bytes] : after) {
      const auto it = other->find(name);
      if (it == other->end() || it->second != bytes) differs += " " + name;
    }
  ADD_FAILURE() << fault << ": after the next start-up the league is neither the old nor the new"
                << " one (differing:" << differs << ")";
}

FaultTableCounts FaultTable::Run(const std::function<void()>& start,
                                 const std::function<void()>& operation) {
  FaultTableCounts counts;
  Files old, now;
  int writes = 0;
  std::map<std::string, std::pair<std::size_t, std::size_t>> grown;  // name -> old, new size
  EXPECT_EQ(RunOnce(start, operation, [](FaultyFileCalls&) {}, old, now), 0)
      << "the operation fails without a fault";
  counts.changes = calls_->Changes();
  writes = calls_->Writes();
  for (const FaultyFileCalls::Written& w : calls_->PositionalWrites())
    onTheWay_.insert({fs::path(w.path).lexically_relative(directory_).string(),
                      static_cast<std::size_t>(w.offset), w.bytes});
  for (const auto& [name, bytes] : now) {
    const auto o = old.find(name);
    const std::size_t before = o == old.end() ? 0 : o->second.size();
    if (bytes.size() > before) grown[name] = {before, bytes.size()};
  }
  EXPECT_GT(counts.changes, 0) << "the operation changes no file";
  Files oldLeague = old, newLeague = now;
  for (Files* league : {&oldLeague, &newLeague})
    std::erase_if(*league, [](const auto& entry) {
      return WildcardMatch("*.tmp", fs::path(entry.first).filename().string());
    });

  // A fault must end the operation in its error; a full disk or a size cap that no write runs
  // into may also leave the operation to finish as the clean run did.
  const auto faulty = [&](const std::string& fault, int expected,
                          const std::function<void(FaultyFileCalls&)>& arm, bool mayMiss) {
    Files before, after;
    const int number = RunOnce(start, operation, arm, before, after);
    ++counts.runs;
    if (!(mayMiss && number == 0 && after == now)) EXPECT_EQ(number, expected) << fault;
    Check(fault, before, now, after);
    if (wholeOrNothing_) CheckWhole(fault, oldLeague, newLeague);
  };
  for (int error : {ENOSPC, EIO, EACCES})
    for (int k = 1; k <= counts.changes; ++k)
      faulty("change " + std::to_string(k) + " failing with errno " + std::to_string(error),
             ErrorNumberFromErrno(error), [=](FaultyFileCalls& c) { c.FailChange(k, error); },
             false);
  for (int k = 1; k <= writes; ++k)
    faulty("the disk full in write " + std::to_string(k), err::kDiskFull,
           [=](FaultyFileCalls& c) { c.FillDisk(k); }, true);
  for (const auto& [name, sizes] : grown) {
    const auto [from, to] = sizes;
    for (std::size_t cap : {from + 1, from + (to - from) / 2, to - 1}) {
      if (cap <= from || cap >= to) continue;
      const fs::path path = (directory_ / name).lexically_normal();
      faulty(name + " capped at " + std::to_string(cap) + " bytes", err::kDiskFull,
             [=](FaultyFileCalls& c) { c.CapFileSize(path, static_cast<off_t>(cap)); }, true);
    }
  }
  if (!wholeOrNothing_) return counts;
  // The program stopped before change k: a child process runs the operation and ends there.
  for (int k = 1; k <= counts.changes; ++k) {
    Files before, after;
    calls_->Reset();
    start();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork";
      break;
    }
    if (child == 0) {
      calls_->Reset();
      calls_->BeforeChange = [k](int change) {
        if (change == k) ::_exit(0);
      };
      try {
        operation();
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ++counts.crashes;
    CheckWhole("stopped before change " + std::to_string(k), oldLeague, newLeague);
  }
  return counts;
}

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#pragma once
// The fault table of an operation that writes league files: the operation is run once without a
// fault, then once for every fault that can strike it, each time on a fresh copy of the league:
//   every change k (1 to the changes of the clean run) failing with ENOSPC, EIO and EACCES,
//   the disk filling up in the middle of every write,
//   the size of every file that grew capped at a few points between its old and its new size.
// Each faulty run must end in the fatal error of its errno (61, 57, 70), and leave every file of
// the league directory whole: a record file record by record (each record as it was, as the
// clean run left it, or as the clean run wrote it on the way - never half a record, a file
// created on the way holding whole records only), a text file in whole lines (as it was, as the
// clean run left it, or the old lines followed by some of the new), and no temporary file of the
// program's own.
//
//   test::FaultTable table(dir.path(), calls);
//   const auto counts = table.Run([&] { Restart(); /* queue the keys */ }, [&] { Trade(); });
//
// `start` readies a fresh league and the session (the session's file system uses `calls`);
// `operation` runs it. Inconsistencies are reported as test failures naming the fault.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/faulty_file_calls.h"

namespace gv::test {

struct FaultTableCounts {
  int changes = 0;       // file-changing calls of the clean run
  int runs = 0;          // faulty runs made
  int crashes = 0;       // stops before a change (whole-or-nothing operations)
  int inconsistent = 0;  // leagues the next start-up left neither old, new nor at a resume point
};

class FaultTable {
 public:
  FaultTable(std::filesystem::path directory, std::shared_ptr<FaultyFileCalls> calls);

  // For an operation that is one unit (or a chain of units) of the rollback journal: after every
  // faulty run, and after the program was stopped (killed) before each of its changes, the next
  // start-up's rollback must leave the league exactly as it was or exactly as the clean run left
  // it (the work files *.tmp, deleted at the exit, aside). The stops are counted in `crashes`.
  // Whatever the league it leaves, it must also hold together where the old one did: no team
  // twice and every team with a whole roster file, no player on two rosters, and the prize fund
  // equal to the teams' charges less their winnings.
  FaultTable& WholeOrNothing() {
    wholeOrNothing_ = true;
    return *this;
  }
  // For an operation that is a chain of units with resume points between them (the close-out
  // team by team): besides the old and the new league, the league as the clean run had it at
  // any moment between two units (no journal in the directory) is accepted after a stop.
  FaultTable& ResumePoints() {
    wholeOrNothing_ = true;
    resumePoints_ = true;
    return *this;
  }

  // What else the league must never be after any stop and the next start-up, besides the
  // faults of LeagueFaults: `invariant` names what is wrong with a league (relative path ->
  // bytes), nothing when it holds.
  using Invariant =
      std::function<std::vector<std::string>(const std::map<std::string, std::string>& league)>;
  FaultTable& Holds(Invariant invariant) {
    invariants_.push_back(std::move(invariant));
    return *this;
  }

  FaultTableCounts Run(const std::function<void()>& start, const std::function<void()>& operation);

 private:
  using Files = std::map<std::string, std::string>;  // relative path -> bytes
  Files Snapshot() const;
  // Runs once with `arm` applied after start; returns the error number (0 when none).
  int RunOnce(const std::function<void()>& start, const std::function<void()>& operation,
              const std::function<void(FaultyFileCalls&)>& arm, Files& before, Files& after);
  void Check(const std::string& fault, const Files& old, const Files& now,
             const Files& after) const;
  // Whether `record` was written at `offset` of `name` by the clean run.
  bool WrittenOnTheWay(const std::string& name, std::size_t offset,
                       const std::string& record) const;

  // The league as the next start-up leaves it, the work files aside.
  Files AfterRestart() const;
  // False (with a test failure) when the league after the next start-up is not one accepted.
  bool CheckWhole(const std::string& fault, const Files& old, const Files& now) const;
  // The league as it stands, the work files aside, when no unit is open; noted as a resume point.
  void NoteResumePoint();
  // Prints the counts of the table as one line of the test's output and returns them.
  FaultTableCounts Tally(const FaultTableCounts& counts, const Files& old) const;

  std::filesystem::path directory_;
  std::shared_ptr<FaultyFileCalls> calls_;
  bool wholeOrNothing_ = false;
  bool resumePoints_ = false;
  std::vector<Invariant> invariants_;
  std::vector<Files> resumes_;  // the league between two units of the clean run
  std::set<std::tuple<std::string, std::size_t, std::string>> onTheWay_;  // relative name, offset
};

// The record length of a league file by its name (0 for a text file).
int RecordLengthOf(const std::string& fileName);

// What is wrong with a league (relative path -> bytes) that a unit of work must never bring
// about: a team twice or without a whole roster file, a player on two rosters, a prize fund
// that is not the teams' charges less their winnings. Empty when nothing is.
std::vector<std::string> LeagueFaults(const std::map<std::string, std::string>& league);

}  // namespace gv::test

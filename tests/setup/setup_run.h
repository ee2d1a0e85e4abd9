// SPDX-License-Identifier: MIT
#pragma once
// Runs gridvane-setup in-process on a list of arguments, as of 09-01-2024.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "setup/setup_program.h"
#include "store/record_file.h"
#include "support/fake_clock.h"
#include "support/temp_dir.h"

namespace gv::test {

struct SetupRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline SetupRun RunSetupWith(std::vector<std::string> args) {
  args.insert(args.begin(), "gridvane-setup");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  FakeClock clock("09-01-2024");
  SetupRun run;
  run.status = RunSetup(static_cast<int>(argv.size()), argv.data(), out, err, clock);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Record k of a league file, read through the store's record file.
template <class R>
R ReadBack(const std::filesystem::path& file, int k) {
  RecordFile f(HostFiles(), file.string(), R::kSize, RecordFile::IfMissing::kFail);
  return ReadRecord<R>(f, k);
}

}  // namespace gv::test

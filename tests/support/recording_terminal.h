// SPDX-License-Identifier: MIT
#pragma once
// A flush-point terminal that keeps the screen as it stood when each key was taken, so a test
// can look at every screen an operation asked on, not only the last one.
//
//   gv::test::RecordingTerminal term;
//   ... run the operation ...
//   term.screensAtKeys[0]            // 25 lines, '\n' after each
//   term.EverShowed("not found")
#include <string>
#include <vector>

#include "support/flush_point_terminal.h"

namespace gv::test {

class RecordingTerminal : public FlushPointTerminal {
 public:
  int ReadKey(int timeoutMs) override;
  bool EverShowed(const std::string& text) const;

  std::vector<std::string> screensAtKeys;
};

// Row `row` (1-based) of a screen text kept by RecordingTerminal.
std::string ScreenRow(const std::string& screen, int row);

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#pragma once
// A scripted terminal that tells type-ahead from keys typed later, for screens that discard
// waiting keys (FlushKeyboard) before they ask, as the YES/NO question does.
//
//   gv::test::FlushPointTerminal term;
//   term.PushKey(gv::key::kLeft);   // type-ahead: the next FlushKeyboard discards it
//   term.PushFlushPoint();
//   term.PushKey(gv::key::kEnter);  // typed after the screen flushed
//
// A flush reads without waiting until it finds no key; at a flush point such a read finds none,
// and the point is used up. A read that waits passes over a flush point.
#include <deque>

#include "support/scripted_terminal.h"

namespace gv::test {

class FlushPointTerminal : public ScriptedTerminal {
 public:
  int ReadKey(int timeoutMs) override;
  void PushFlushPoint() { points_.push_back(consumed_ + PendingKeys()); }
  void ClearKeys() override {
    ScriptedTerminal::ClearKeys();
    points_.clear();
  }

 private:
  std::deque<std::size_t> points_;  // the number of keys read before each point
  std::size_t consumed_ = 0;
};

}  // namespace gv::test

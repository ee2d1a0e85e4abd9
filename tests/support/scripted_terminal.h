// SPDX-License-Identifier: MIT
#pragma once
// A terminal for tests: keys come from a queue, presented pages are kept for inspection.
// A blocking read on an empty queue throws, so a test can never hang.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace gv {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("scripted terminal: no more keys") {}
};

class ScriptedTerminal : public Terminal {
 public:
  void Present(const PageCells& cells, const CursorState& cursor) override;
  int ReadKey(int timeoutMs) override;
  void Beep() override { ++beeps_; }

  // Queues key codes; text queues one key per character.
  void PushKey(int code) { keys_.push_back(code); }
  void PushKeys(std::initializer_list<int> codes) { keys_.insert(keys_.end(), codes); }
  void PushText(const std::string& text);
  std::size_t PendingKeys() const { return keys_.size(); }
  // Forgets the keys not read yet (a run that ended early leaves them).
  virtual void ClearKeys() { keys_.clear(); }

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  const PageCells& LastPage() const { return last_; }
  const CursorState& LastCursor() const { return cursor_; }
  // Row r (1-based) of the last presented page as raw cp437 bytes.
  std::string RowText(int row) const;
  // All 25 rows, '\n' after each.
  std::string ScreenText() const;
  Cell CellAt(int row, int col) const { return last_[(row - 1) * kScreenCols + (col - 1)]; }

 private:
  std::deque<int> keys_;
  PageCells last_{};
  CursorState cursor_{};
  int beeps_ = 0;
  int presents_ = 0;
  int idlePolls_ = 0;
};

}  // namespace gv

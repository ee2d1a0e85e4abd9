// SPDX-License-Identifier: MIT
#include "support/scripted_terminal.h"

namespace gv {

void ScriptedTerminal::Present(const PageCells& cells, const CursorState& cursor) {
  last_ = cells;
  cursor_ = cursor;
  ++presents_;
}

int ScriptedTerminal::ReadKey(int timeoutMs) {
  if (keys_.empty()) {
    // A poll or a timed wait simply finds nothing; a loop that polls forever is a hang, which
    // the idle count turns into a failure.
    if (timeoutMs < 0 || ++idlePolls_ > 100000) throw KeysExhausted();
    return 0;
  }
  idlePolls_ = 0;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedTerminal::PushText(const std::string& text) {
  for (unsigned char c : text) keys_.push_back(c);
}

std::string ScriptedTerminal::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kScreenCols; ++c) out.push_back(static_cast<char>(CellAt(row, c).ch));
  return out;
}

std::string ScriptedTerminal::ScreenText() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += RowText(r) + "\n";
  return out;
}

}  // namespace gv

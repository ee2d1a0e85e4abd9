// SPDX-License-Identifier: MIT
#include "support/recording_terminal.h"

#include "platform/terminal.h"

namespace gv::test {

// Takes the screen text before the read and keeps it only if the read shortened the key queue, so
// polls that find nothing add no entry.
int RecordingTerminal::ReadKey(int timeoutMs) {
  const std::size_t pending = PendingKeys();
  const std::string screen = ScreenText();
  const int code = FlushPointTerminal::ReadKey(timeoutMs);
  if (PendingKeys() < pending) screensAtKeys.push_back(screen);
  return code;
}

bool RecordingTerminal::EverShowed(const std::string& text) const {
  for (const std::string& screen : screensAtKeys)
    if (screen.find(text) != std::string::npos) return true;
  return false;
}

std::string ScreenRow(const std::string& screen, int row) {
  // Row 3 starts after two rows and their newlines, at 2 * (kScreenCols + 1).
  return screen.substr(static_cast<std::size_t>(row - 1) * (kScreenCols + 1), kScreenCols);
}

}  // namespace gv::test

// SPDX-License-Identifier: MIT
#pragma once
// A pseudo-terminal pair for driving a CursesTerminal without a real terminal (tests and
// benchmarks): the terminal side is handed out as two streams, and a thread reads and keeps
// everything the program sends to it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace gv {

class PseudoTerminal {
 public:
  // keepOutput false only counts the bytes (for long benchmark runs).
  PseudoTerminal(int rows, int cols, bool keepOutput = true);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The program's side.
  std::FILE* Out() const { return out_; }
  std::FILE* In() const { return in_; }

  // Bytes as if typed at the terminal.
  void Type(std::string_view bytes);
  // Changes the window size; the program learns of it from SIGWINCH, which the caller sends.
  void Resize(int rows, int cols);

  // Waits until the program has sent nothing for quietMs, then returns what it sent since the
  // last call and forgets it.
  std::string TakeOutput(int quietMs = 30);
  // Waits until the program has sent nothing for quietMs, then returns how many bytes it has
  // sent in all.
  std::size_t BytesSent(int quietMs = 30);
  // Waits up to timeoutMs until what was sent since the last TakeOutput contains text.
  bool WaitForOutput(std::string_view text, int timeoutMs);

 private:
  void ReadLoop();
  void WaitQuiet(int quietMs);

  int master_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  bool keepOutput_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
  std::size_t total_ = 0;
  std::chrono::steady_clock::time_point lastArrival_;
  std::thread reader_;
};

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "support/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace gv {
namespace {

// Opens a pty pair, hands out the terminal side as two stdio streams and drains the master side on
// a thread. That thread updates the kept output, the byte total and the arrival time under one
// mutex, and the waiting calls poll the same fields under it, so a caller sees output once the
// thread has read it.
winsize Size(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  return ws;
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int cols, bool keepOutput) : keepOutput_(keepOutput) {
  int slave = -1;
  winsize ws = Size(rows, cols);
  if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0)
    throw std::runtime_error("openpty failed");
  out_ = ::fdopen(slave, "w");
  // Each stream gets its own descriptor, because fclose closes the one beneath it.
  in_ = ::fdopen(::dup(slave), "r");
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("fdopen on the pty failed");
  lastArrival_ = std::chrono::steady_clock::now();
  // Started last, since the loop uses the master descriptor and the arrival time set above.
  reader_ = std::thread([this] { ReadLoop(); });
}

PseudoTerminal::~PseudoTerminal() {
  // An idle loop sees the flag within about 10 ms; it must be joined before the descriptor it
  // polls is closed.
  stop_ = true;
  reader_.join();
  std::fclose(out_);
  std::fclose(in_);
  ::close(master_);
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("writing to the pty failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PseudoTerminal::Resize(int rows, int cols) {
  winsize ws = Size(rows, cols);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PseudoTerminal::WaitQuiet(int quietMs) {
  const auto quiet = std::chrono::milliseconds(quietMs);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      const auto now = std::chrono::steady_clock::now();
      // Both spans must pass: with quietMs 30, a program silent for a second still gets 30 ms to
      // begin its answer.
      if (now - start >= quiet && now - lastArrival_ >= quiet) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string PseudoTerminal::TakeOutput(int quietMs) {
  WaitQuiet(quietMs);
  std::lock_guard lock(mutex_);
  std::string taken;
  taken.swap(received_);
  return taken;
}

std::size_t PseudoTerminal::BytesSent(int quietMs) {
  WaitQuiet(quietMs);
  std::lock_guard lock(mutex_);
  return total_;
}

bool PseudoTerminal::WaitForOutput(std::string_view text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // The text stays in received_ for TakeOutput; with keepOutput false nothing is stored, so a
      // non-empty text times out.
      if (received_.find(text) != std::string::npos) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void PseudoTerminal::ReadLoop() {
  char buffer[4096];
  while (!stop_) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, 10) <= 0) continue;
    if ((pfd.revents & POLLIN) == 0) {  // hung up: nobody holds the terminal side
      // Poll returns at once during a hang-up, so without the pause this loop would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    std::lock_guard lock(mutex_);
    if (keepOutput_) received_.append(buffer, static_cast<std::size_t>(n));
    total_ += static_cast<std::size_t>(n);
    lastArrival_ = std::chrono::steady_clock::now();
  }
}

}  // namespace gv

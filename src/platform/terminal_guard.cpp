// SPDX-License-Identifier: MIT
#include "platform/terminal_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace gv {
namespace {

// Null while no guard lives, so each handler tests the loaded pointer before calling through it.
std::atomic<TerminalGuard*> liveGuard{nullptr};

constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                  SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Writes the whole text despite short writes: if 12 of 30 bytes go out, the next call starts at
// byte 12 with 18 left. An interrupted write is retried; any other failure drops the rest, since a
// handler has nobody to report to.
void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Restores the terminal, then lets the signal take its default action: the handler was
// installed with SA_RESETHAND, so the re-raised signal ends the process once this returns.
void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  if (TerminalGuard* guard = liveGuard.load()) guard->LeaveFromSignal();
  ::raise(sig);
  errno = savedErrno;
}

// Declared ahead because InstallStopHandler and OnStop refer to each other.
void OnStop(int);

void InstallStopHandler() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTSTP, &sa, nullptr);
}

// Leaves the full-screen mode and stops with the default action; the process goes on here
// after SIGCONT, whose own handler has set the terminal up again.
void OnStop(int) {
  // The interrupted code may be about to read errno, and the calls below can change it.
  const int savedErrno = errno;
  if (TerminalGuard* guard = liveGuard.load()) guard->LeaveFromSignal();
  // With OnStop still installed, the raise below would come back here instead of stopping the
  // process.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, nullptr);
  // SIGTSTP is blocked while its own handler runs; without this the raised signal would stay
  // pending and the stop would not happen at the raise.
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(SIGTSTP);
  // The default action is still set at this point, so without this the next Ctrl+Z would stop the
  // process with the terminal left in full-screen mode.
  InstallStopHandler();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  if (TerminalGuard* guard = liveGuard.load()) guard->EnterFromSignal();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  if (TerminalGuard* guard = liveGuard.load()) guard->ResizedFromSignal();
  errno = savedErrno;
}

}  // namespace

TerminalGuard::TerminalGuard(int ttyFd) : fd_(ttyFd) {
  TerminalGuard* none = nullptr;
  // Claims the slot before anything else is touched, so a refused second guard leaves the first
  // one's handlers in place.
  if (!liveGuard.compare_exchange_strong(none, this))
    throw std::logic_error("only one terminal guard may be live");
  haveShellMode_ = ::tcgetattr(fd_, &shellMode_) == 0;
  // Non-blocking, so that a full pipe cannot hang a handler and DrainWake ends on an empty one. If
  // no pipe can be made, both ends are -1 and waking does nothing.
  if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;

  // Runs over saved_: eight ending signals and three others fill its 11 places, so a further
  // signal needs a larger kSignalCount.
  int k = 0;
  auto install = [&](int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    saved_[k].signal = sig;
    ::sigaction(sig, &sa, &saved_[k].action);
    ++k;
  };
  for (int sig : kEndingSignals) install(sig, OnEndingSignal, SA_RESETHAND);
  install(SIGTSTP, OnStop, 0);
  install(SIGCONT, OnContinue, 0);
  install(SIGWINCH, OnResize, 0);
}

TerminalGuard::~TerminalGuard() {
  // The former handlers come back before the pointer is cleared and the pipe closed, so a late
  // signal does not reach a guard being torn down.
  for (const Saved& s : saved_) ::sigaction(s.signal, &s.action, nullptr);
  liveGuard.store(nullptr);
  for (const int fd : wake_)
    if (fd >= 0) ::close(fd);
}

void TerminalGuard::Wake() const {
  if (wake_[1] < 0) return;
  const char byte = 1;
  // A failed write is ignored: when the pipe is full, it is readable already.
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
}

void TerminalGuard::DrainWake() const {
  char bytes[64];
  while (wake_[0] >= 0 && ::read(wake_[0], bytes, sizeof bytes) > 0) {
  }
}

bool TerminalGuard::TakeResized() {
  if (resized_ == 0) return false;
  // Several resizes before this call count as one.
  resized_ = 0;
  return true;
}

void TerminalGuard::ResizedFromSignal() {
  // Set before the wake, so that an owner woken by the byte finds the flag.
  resized_ = 1;
  Wake();
}

void TerminalGuard::Arm(std::string leaveSequence, std::string enterSequence) {
  // Disarmed while the strings are replaced, because a signal arriving in between would read them
  // half changed.
  armed_ = false;
  leave_ = std::move(leaveSequence);
  enter_ = std::move(enterSequence);
  ::tcgetattr(fd_, &programMode_);
  armed_ = true;
}

bool TerminalGuard::Suspend() {
  // Looks at the action saved by the constructor, since the present one is OnStop.
  for (const Saved& s : saved_)
    if (s.signal == SIGTSTP && s.action.sa_handler == SIG_IGN) return false;
  ::raise(SIGTSTP);
  return true;
}

bool TerminalGuard::TakeResumed() {
  if (resumed_ == 0) return false;
  resumed_ = 0;
  return true;
}

void TerminalGuard::LeaveFromSignal() const {
  if (!armed_) return;
  WriteAll(fd_, leave_);
  if (haveShellMode_) ::tcsetattr(fd_, TCSANOW, &shellMode_);
}

void TerminalGuard::EnterFromSignal() {
  if (!armed_) return;
  // The reverse order of leaving: settings first, then the sequence.
  if (haveShellMode_) ::tcsetattr(fd_, TCSANOW, &programMode_);
  WriteAll(fd_, enter_);
  resumed_ = 1;
  Wake();
}

}  // namespace gv

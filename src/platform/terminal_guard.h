// SPDX-License-Identifier: MIT
#pragma once
// Gives the terminal back to the shell however the process ends. While a guard lives, the
// terminating signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the crashes (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE) first restore the terminal's own settings and write the leave sequence, then
// take their default action; SIGTSTP leaves the same way before the stop, and SIGCONT sets the
// terminal up again and asks the owner to redraw. SIGWINCH tells the owner that the window's
// size changed. Both wake a wait for input through a pipe (WakeFd), so the owner can block
// without polling the size. The normal end is the owner's destructor.
//
// A signal handler can reach no object, so the one live guard is known through a pointer at
// file scope; only one guard may live at a time.
#include <termios.h>

#include <atomic>
#include <csignal>
#include <string>

namespace gv {

class TerminalGuard {
 public:
  // Saves the terminal's settings (the shell's) and installs the handlers. Install it before
  // the curses library starts, so that library keeps its own handlers out of the way.
  explicit TerminalGuard(int ttyFd);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Takes the terminal's present settings as the program's and the sequences that leave and
  // re-enter the full-screen mode; signals restore nothing until this is called.
  void Arm(std::string leaveSequence, std::string enterSequence);

  // Stops the process as the shell's Ctrl+Z would (the terminal given back first, set up again on
  // SIGCONT) and returns once it is continued. False, and nothing done, when the program was
  // started without job control (SIGTSTP ignored), where nobody could continue it.
  bool Suspend();

  // True once after the process was continued (SIGCONT): the screen must be drawn again.
  bool TakeResumed();
  // True once after the window's size changed (SIGWINCH).
  bool TakeResized();

  // Readable when a resize or a continue happened; DrainWake empties it before a new wait.
  int WakeFd() const { return wake_[0]; }
  void DrainWake() const;

  // What the handlers do, callable from a handler: restore the shell's settings and write the
  // leave sequence; put back the program's settings and write the enter sequence.
  void LeaveFromSignal() const;
  void EnterFromSignal();
  void ResizedFromSignal();

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  static constexpr int kSignalCount = 11;

  void Wake() const;

  int fd_;
  bool haveShellMode_ = false;
  std::atomic<bool> armed_{false};
  termios shellMode_{};
  termios programMode_{};
  std::string leave_;
  std::string enter_;
  volatile std::sig_atomic_t resumed_ = 0;
  volatile std::sig_atomic_t resized_ = 0;
  int wake_[2] = {-1, -1};
  Saved saved_[kSignalCount]{};
};

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// A real 80x25 terminal for end-to-end tests: a program started in a detached tmux session on a
// private server, driven with send-keys and read back with capture-pane.
//
//   gv::test::TmuxSession tmux(dir, {GV_BINARY_DIR "/gridvane"});
//   tmux.WaitForText("Manager's");
//   tmux.Keys({"Down", "Enter"});
//   std::string screen = tmux.Screen();
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace gv::test {

class TmuxSession {
 public:
  // Starts `command` in `directory` in a window of `columns` x `rows` (80x25 unless given)
  // with the given TERM and a UTF-8 locale. Extra environment settings ("NAME=value") go to the
  // program.
  TmuxSession(const std::filesystem::path& directory, const std::vector<std::string>& command,
              const std::string& term = "tmux-256color",
              const std::vector<std::string>& environment = {}, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends tmux key names ("Enter", "Down", "C-Left", "F1", "M-c", "Escape", ...), each as its
  // own keystroke, without waiting: before keys that a question discards as typed ahead, wait
  // for the question's screen.
  void Keys(const std::vector<std::string>& keys);
  // Sends text literally, at once.
  void Type(const std::string& text);
  // Gives the window a new size, as a commissioner dragging its corner would.
  void Resize(int columns, int rows);

  // The pane as 25 lines of UTF-8 text.
  std::vector<std::string> Lines();
  std::string Screen();
  // The pane with colour escapes (capture-pane -e).
  std::string ScreenWithColours();

  // Waits until the pane shows `text` (true) or the time is up (false). The time allowed is
  // generous: a loaded machine (a build beside the tests) can take seconds to start a program.
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Waits until the pane no longer shows `text`.
  bool WaitForTextGone(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Waits until the program has ended; true when it did.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The pane is still running its program.
  bool Running();
  // The exit status of the pane's program, waiting a little for it to end (-1 when it goes on).
  int ExitStatus();
  // The process id of the pane's program (the command replaces the pane's first process).
  int PanePid();

 private:
  // A tmux command line for a shell (the set-up); Run starts tmux with `arguments` directly.
  std::string Tmux(const std::string& arguments);
  std::string Run(const std::vector<std::string>& arguments);

  std::string socket_;
};

// `command` run with the system clock set to `dateTime` ("1991-09-01 12:00:00") by libfaketime,
// preloaded straight into the program: the faketime wrapper's shared semaphores outlive a pane
// that tmux ends and then clash with a later process of the same number.
std::vector<std::string> OnDate(const std::string& dateTime, std::vector<std::string> command);

// The process id of the program called `name` in the pane of `tmux`: the pane's own process or a
// child of it.
int ProgramPid(TmuxSession& tmux, const std::string& name);

// Runs a shell command line and returns its standard output.
std::string CommandOutput(const std::string& commandLine);
// Quotes one argument for a shell command line.
std::string ShellQuote(const std::string& argument);

}  // namespace gv::test

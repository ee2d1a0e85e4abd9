// SPDX-License-Identifier: MIT
#include "support/tmux_session.h"

#include <fcntl.h>
#include <glob.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace gv::test {
namespace {

// Runs a program inside a detached tmux server and drives it by starting one short tmux command
// per request. The constructor builds the program's command line and creates the session "e2e" on
// a socket of its own; later calls use that socket to reach the same server, and the destructor
// ends it. Set-up goes through a shell, while keys and screen captures start tmux directly. The
// waits repeat a capture or a status query until it fits or the time runs out, relying on the pane
// staying after its program ends.
std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, the counter the sessions
  // within one: process 4242 gets "gv-e2e-4242-0", then "gv-e2e-4242-1".
  return "gv-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// How often a wait looks at the pane again.
constexpr auto kPoll = std::chrono::milliseconds(10);

}  // namespace

std::string ShellQuote(const std::string& argument) {
  std::string out = "'";
  for (char c : argument) {
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
    // added and the text opened again: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string CommandOutput(const std::string& commandLine) {
  std::string output;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + commandLine);
  std::array<char, 4096> buffer{};
  std::size_t n;
  // A read may return less than a full buffer, so only the n bytes received are appended; zero
  // ends the loop. The command's exit status is not passed on, so a failed command shows only in
  // its output.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

std::vector<std::string> OnDate(const std::string& dateTime, std::vector<std::string> command) {
  // Without a match below, the bare name is left for the dynamic loader to find on its own search
  // path.
  std::string library = "libfaketime.so.1";
  glob_t found{};
  if (::glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
    library = found.gl_pathv[0];
  ::globfree(&found);
  // The "@" makes libfaketime start the clock at this time and let it run on, instead of holding
  // it still.
  command.insert(command.begin(), {"env", "LD_PRELOAD=" + library, "FAKETIME=@" + dateTime});
  return command;
}

int ProgramPid(TmuxSession& tmux, const std::string& name) {
  const int pane = tmux.PanePid();
  if (pane <= 0) return 0;
  // With no matching child the output is empty and atoi gives 0, which leads on to the check of
  // the pane's own process. With several, the first one listed is taken.
  const int child = std::atoi(
      CommandOutput("pgrep -P " + std::to_string(pane) + " -x " + ShellQuote(name)).c_str());
  if (child > 0) return child;
  const std::string own = CommandOutput("ps -o comm= -p " + std::to_string(pane));
  // ps ends its line with a newline, so the start of the output is compared, not the whole. A
  // longer program name with the same beginning matches too.
  return own.rfind(name, 0) == 0 ? pane : 0;
}

TmuxSession::TmuxSession(const std::filesystem::path& directory,
                         const std::vector<std::string>& command, const std::string& term,
                         const std::vector<std::string>& environment, int columns, int rows)
    : socket_(UniqueSocket()) {
  // Each part is quoted here, and the finished line is quoted once more below, because it passes
  // through two shells: the one popen starts and the one tmux runs the command with. The extra
  // settings follow the locale, so they can override it.
  std::string program = "env TERM=" + ShellQuote(term) + " LANG=C.UTF-8 LC_ALL=C.UTF-8";
  for (const std::string& e : environment) program += " " + ShellQuote(e);
  for (const std::string& part : command) program += " " + ShellQuote(part);
  const std::string size = " -x " + std::to_string(columns) + " -y " + std::to_string(rows);
  // The options come before the session, so the program starts in a window of its full size
  // (without the status line) and a program that ends at once still leaves its pane.
  Tmux(
      "-f /dev/null start-server \\; set-option -g status off \\; set-option -g remain-on-exit on "
      "\\; new-session -d -s e2e" +
      size + " -c " + ShellQuote(directory.string()) + " " + ShellQuote(program));
  Tmux("set-option -t e2e remain-on-exit on");
  Tmux("set-option -t e2e status off");
  // resize-window also switches the window to manual sizing, so it keeps this size.
  Resize(columns, rows);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t e2e -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

// The arguments reach the shell as they are, so callers quote them and write the tmux separator as
// "\;". Error output is dropped, and a failed command looks like one that printed nothing.
std::string TmuxSession::Tmux(const std::string& arguments) {
  return CommandOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

std::string TmuxSession::Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"tmux", "-L", socket_};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change until tmux has been started.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in order: the pipe must become its standard output before the
  // original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = -1;
  const int failed = ::posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  std::array<char, 4096> buffer{};
  // The read returns 0 once no write end is open, which is why the parent closed its own first.
  // Reading before waiting for the child keeps tmux from blocking on a full pipe.
  for (ssize_t n; (n = ::read(out[0], buffer.data(), buffer.size())) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // Checked only here, after both pipe ends are closed, so the exception leaks no descriptor.
  if (failed != 0) throw std::runtime_error("cannot start tmux");
  int status = 0;
  // Collects the ended child, which would otherwise remain as a zombie.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return output;
}

// Each key is its own send-keys, so the program gets each as its own keystroke; a test waits for
// the screen it expects before keys that a question would discard as typed ahead.
void TmuxSession::Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Run({"send-keys", "-t", "e2e", key});
}

// With -l tmux does not look for key names, so "Enter" is typed as five letters.
void TmuxSession::Type(const std::string& text) { Run({"send-keys", "-t", "e2e", "-l", text}); }

std::vector<std::string> TmuxSession::Lines() {
  std::vector<std::string> lines;
  std::istringstream in(Screen());
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string TmuxSession::Screen() { return Run({"capture-pane", "-p", "-t", "e2e"}); }

std::string TmuxSession::ScreenWithColours() {
  return Run({"capture-pane", "-p", "-e", "-t", "e2e"});
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  // The steady clock keeps the limit right when the system time is changed.
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

bool TmuxSession::WaitForTextGone(const std::string& text, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    // Text that was never shown counts as gone at once, so wait for it to appear first where that
    // matters.
    if (Screen().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

bool TmuxSession::Running() {
  // pane_dead is 0 while the program runs and 1 afterwards. No answer from the server contains no
  // 0 and so counts as not running.
  return Run({"list-panes", "-t", "e2e", "-F", "#{pane_dead}"}).find('0') != std::string::npos;
}

int TmuxSession::ExitStatus() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    const std::string dead =
        Run({"display-message", "-p", "-t", "e2e", "#{pane_dead} #{pane_dead_status}"});
    // An answer of "1 3" means ended with status 3, read from the third character on.
    if (dead.rfind("1 ", 0) == 0) return std::atoi(dead.c_str() + 2);
    std::this_thread::sleep_for(kPoll);
  }
  return -1;
}

int TmuxSession::PanePid() {
  return std::atoi(Tmux("display-message -p -t e2e '#{pane_pid}'").c_str());
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (!Running()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

}  // namespace gv::test

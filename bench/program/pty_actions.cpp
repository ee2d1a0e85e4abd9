// Drives the real program on a pseudo-terminal, as a commissioner's terminal would, and prints
// what each kind of key costs: bytes sent to the terminal per key (median) and the time from
// the key to the first byte of the answer (median and 99th percentile), and how often the
// program woke up while it waited at the menu.
//
//   build/bench/gridvane_pty_bench [--quick] [--keys N] [--bin DIR] [--no-repeat]
//
// DIR holds the gridvane and gridvane-setup to measure (the build directory by default).
//
// The terminal side answers the cursor-position query, as a terminal that can repeat a
// character does (xterm-256color); with --no-repeat it stays silent, as one that cannot.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Answer {
  std::size_t bytes = 0;
  double latencyMs = 0;
};

class Program {
 public:
  Program(const fs::path& binary, const fs::path& league, bool repeats) : repeats_(repeats) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(league.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("TMUX");
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  int pid() const { return pid_; }

  // Sends `keys` and reads the answer until the program has been quiet for `quietMs`.
  Answer Press(const std::string& keys, int quietMs = 40) {
    const auto sent = Clock::now();
    if (!keys.empty() && write(master_, keys.data(), keys.size()) < 0) std::exit(2);
    Answer answer;
    bool first = true;
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, quietMs) <= 0) break;
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      if (first) {
        answer.latencyMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        first = false;
      }
      const std::string chunk(buffer, static_cast<std::size_t>(n));
      // A terminal that repeats characters says where the probe left the cursor.
      if (repeats_ && chunk.find("\x1b[6n") != std::string::npos &&
          write(master_, "\x1b[1;6R", 6) < 0)
        std::exit(2);
      answer.bytes += static_cast<std::size_t>(n);
    }
    return answer;
  }

 private:
  bool repeats_;
  int master_ = -1;
  pid_t pid_ = -1;
};

long WakeUps(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

struct Row {
  std::string action;
  std::vector<Answer> answers;
};

void Print(const Row& row) {
  std::vector<std::size_t> bytes;
  std::vector<double> latency;
  for (const Answer& a : row.answers) {
    bytes.push_back(a.bytes);
    latency.push_back(a.latencyMs);
  }
  std::sort(bytes.begin(), bytes.end());
  std::sort(latency.begin(), latency.end());
  const auto pick = [](const auto& v, double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
  std::printf("| %-30s | %6zu B | %6.2f ms | %6.2f ms |\n", row.action.c_str(), pick(bytes, 0.5),
              pick(latency, 0.5), pick(latency, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 200;
  bool repeats = true;
  fs::path bin = fs::path(GV_BINARY_DIR);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--bin" && i + 1 < argc) bin = argv[++i];
    if (arg == "--no-repeat") repeats = false;
    if (arg == "--quick") keys = 4;
    if (arg == "--keys" && i + 1 < argc) keys = std::max(2, std::atoi(argv[++i]));
  }
  const fs::path league = fs::temp_directory_path() / ("gv-pty-bench-" + std::to_string(getpid()));
  fs::remove_all(league);
  const std::string setup = (bin / "gridvane-setup").string() + " --demo " + league.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) return 1;

  {
    Program program(bin / "gridvane", league, repeats);
    program.Press("", 1500);       // start-up, the title
    program.Press(" ", 200);       // the main menu, Manager's Options open
    std::vector<Row> rows;
    Row bar{"menu bar move (Down/Up)", {}};
    for (int k = 0; k < keys; ++k) bar.answers.push_back(program.Press(k % 2 ? "\x1bOA" : "\x1bOB"));
    rows.push_back(bar);
    Row dropDown{"next drop-down (Right/Left)", {}};
    for (int k = 0; k < keys; ++k) dropDown.answers.push_back(program.Press(k % 2 ? "\x1bOD" : "\x1bOC"));
    rows.push_back(dropDown);
    Row window{"open a window (F1 help)", {}}, close{"close it (Esc)", {}};
    for (int k = 0; k < keys; ++k) {
      window.answers.push_back(program.Press("\x1bOP"));
      close.answers.push_back(program.Press("\x1b", 60));
    }
    rows.push_back(window);
    rows.push_back(close);
    // Commissioner's Options, View League Records: a whole new screen, and back to the menu.
    program.Press("\x1bOC");
    Row full{"full screen change", {}};
    for (int k = 0; k < keys; ++k) {
      full.answers.push_back(program.Press("\x1bOB\x1bOB\x1bOB\r", 60));
      full.answers.push_back(program.Press(" ", 60));
    }
    rows.push_back(full);
    program.Press("\x1bOD");
    // Commissioner's Options, Player Search: the name field.
    program.Press("\x1bOC");
    program.Press("\x1bOB\x1bOB\r", 200);
    Row typing{"type one character in a field", {}};
    for (int k = 0; k < keys; ++k) {
      if (k % 10 == 0 && k > 0) program.Press("\x19");  // Ctrl+Y empties the field again
      typing.answers.push_back(program.Press(std::string(1, static_cast<char>('a' + k % 26))));
    }
    rows.push_back(typing);
    const long before = WakeUps(program.pid());
    sleep(keys > 4 ? 30 : 3);
    const long idle = WakeUps(program.pid()) - before;

    std::printf("| %-30s | %8s | %9s | %9s |\n", "action", "bytes", "median", "p99");
    std::printf("|%s|%s|%s|%s|\n", std::string(32, '-').c_str(), std::string(10, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str());
    for (const Row& row : rows) Print(row);
    std::printf("wake-ups while waiting for a key for %d s: %ld\n", keys > 4 ? 30 : 3, idle);
  }
  fs::remove_all(league);
  return 0;
}

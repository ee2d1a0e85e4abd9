// SPDX-License-Identifier: MIT
// Drives the real program on a pseudo-terminal, as a commissioner's terminal would, and prints
// what each kind of key costs: bytes sent to the terminal per key (median) and the time from
// the key to the first byte of the answer (median and 99th percentile), a bound computed from the
// cells that changed (see LowerBound), and how often the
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
  std::size_t lowerBound = 0;
};

// The screen as the terminal shows it, rebuilt from the program's output: glyphs and their SGR
// state, for the lower bound of what a change costs. It understands the sequences the program
// sends (cursor moves, SGR, repeat, erase, clear, cursor looks).
class ScreenModel {
 public:
  struct Cell {
    std::string glyph = " ";
    std::string sgr;  // the SGR parameters in force, e.g. "30;47"
    bool operator==(const Cell&) const = default;
  };
  static constexpr int kRows = 25, kCols = 80;

  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        col_ = 0, ++i;
      } else if (c == '\n') {
        row_ = std::min(row_ + 1, kRows - 1), ++i;
      } else if (c == '\b') {
        col_ = std::max(col_ - 1, 0), ++i;
      } else if (c < 0x20) {
        ++i;
      } else {
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        Put(bytes.substr(i, n));
        i += n;
      }
    }
  }
  const std::vector<Cell>& cells() const { return cells_; }
  int row() const { return row_; }
  int col() const { return col_; }
  const std::string& sgr() const { return sgr_; }

 private:
  void Put(const std::string& glyph) {
    if (col_ < kCols) cells_[static_cast<std::size_t>(row_ * kCols + col_)] = Cell{glyph, sgr_};
    last_ = glyph;
    col_ = std::min(col_ + 1, kCols);
  }
  std::size_t Escape(const std::string& b, std::size_t i) {
    if (i + 1 >= b.size()) return b.size();
    if (b[i + 1] != '[') return std::min(i + 3, b.size());  // ESC ( B and the like
    std::size_t j = i + 2;
    std::string params;
    while (j < b.size() && (b[j] < 0x40 || b[j] > 0x7e)) params += b[j++];
    if (j >= b.size()) return b.size();
    const char final = b[j];
    const int n = params.empty() || params[0] == '?' ? 1 : std::max(1, std::atoi(params.c_str()));
    switch (final) {
      case 'H': {
        const auto semi = params.find(';');
        row_ = std::clamp((params.empty() ? 1 : std::atoi(params.c_str())) - 1, 0, kRows - 1);
        col_ =
            std::clamp((semi == std::string::npos ? 1 : std::atoi(params.c_str() + semi + 1)) - 1,
                       0, kCols - 1);
        break;
      }
      case 'G': col_ = std::clamp(n - 1, 0, kCols - 1); break;
      case 'd': row_ = std::clamp(n - 1, 0, kRows - 1); break;
      case 'C': col_ = std::min(col_ + n, kCols - 1); break;
      case 'D': col_ = std::max(col_ - n, 0); break;
      case 'A': row_ = std::max(row_ - n, 0); break;
      case 'B': row_ = std::min(row_ + n, kRows - 1); break;
      case 'b':
        for (int k = 0; k < n; ++k) Put(last_);
        break;
      case 'X':
        for (int k = 0; k < n && col_ + k < kCols; ++k)
          cells_[static_cast<std::size_t>(row_ * kCols + col_ + k)] = Cell{" ", sgr_};
        break;
      case 'K':
        for (int k = col_; k < kCols; ++k)
          cells_[static_cast<std::size_t>(row_ * kCols + k)] = Cell{" ", sgr_};
        break;
      case 'J': std::fill(cells_.begin(), cells_.end(), Cell{" ", sgr_}); break;
      case 'm': Sgr(params); break;
      default: break;
    }
    return j + 1;
  }
  // Keeps the foreground, background and blink in force as one normalised parameter text.
  void Sgr(const std::string& params) {
    std::string p = params.empty() ? "0" : params;
    std::size_t start = 0;
    for (;;) {
      const auto end = p.find(';', start);
      const int v = std::atoi(p.substr(start, end - start).c_str());
      if (v == 0)
        fg_ = bg_ = -1, blink_ = false;
      else if (v == 5)
        blink_ = true;
      else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
        fg_ = v;
      else if (v >= 40 && v <= 47)
        bg_ = v;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    sgr_ = std::to_string(fg_) + ";" + std::to_string(bg_) + (blink_ ? ";5" : "");
  }

  std::vector<Cell> cells_ = std::vector<Cell>(kRows * kCols);
  int row_ = 0, col_ = 0, fg_ = -1, bg_ = -1;
  bool blink_ = false;
  std::string sgr_ = "-1;-1", last_ = " ";
};

std::size_t Digits(int n) { return std::to_string(n).size(); }

// The fewest bytes that turn `before` into `after` in this model: for each stretch of changed
// cells a cursor move (none when the cursor is already there, else the shorter of an absolute
// move and a move within the row), a colour change where the colours differ from the cell
// written before (only the parameters that change), and the glyphs, a run of one glyph repeated
// where the terminal repeats. Erasing is counted where shorter.
std::size_t LowerBound(const ScreenModel& start, const std::vector<ScreenModel::Cell>& after,
                       bool repeats) {
  const std::vector<ScreenModel::Cell>& before = start.cells();
  std::size_t bytes = 0;
  int curRow = start.row(), curCol = start.col();
  std::string sgr = start.sgr();
  for (int r = 0; r < ScreenModel::kRows; ++r) {
    for (int c = 0; c < ScreenModel::kCols;) {
      const auto at = static_cast<std::size_t>(r * ScreenModel::kCols + c);
      if (before[at] == after[at]) {
        ++c;
        continue;
      }
      if (!(curRow == r && curCol == c)) {
        const std::size_t absolute = 4 + Digits(r + 1) + Digits(c + 1);
        std::size_t within = absolute;
        if (curRow == r)
          within = 3 + Digits(std::abs(c - curCol)) - (std::abs(c - curCol) == 1 ? 1 : 0);
        bytes += std::min(absolute, within);
      }
      if (after[at].sgr != sgr) {
        // ESC [ ... m with the parameters that change.
        const auto split = [](const std::string& s) {
          std::vector<std::string> v;
          std::size_t start = 0;
          for (;;) {
            const auto end = s.find(';', start);
            v.push_back(s.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
          }
          return v;
        };
        const auto want = split(after[at].sgr), had = split(sgr);
        std::size_t params = 0, count = 0;
        for (std::size_t k = 0; k < 2; ++k)
          if (k >= had.size() || want[k] != had[k])
            params += 2 + (want[k].size() > 2 ? 1 : 0), ++count;
        bytes += 3 + params + (count > 1 ? count - 1 : 0);
        sgr = after[at].sgr;
      }
      int n = 1;
      while (c + n < ScreenModel::kCols) {
        const auto next = static_cast<std::size_t>(r * ScreenModel::kCols + c + n);
        if (before[next] == after[next] || !(after[next] == after[at])) break;
        ++n;
      }
      const std::size_t plain = after[at].glyph.size() * static_cast<std::size_t>(n);
      std::size_t run = plain;
      if (repeats && n > 1) run = std::min(run, after[at].glyph.size() + 3 + Digits(n - 1));
      bytes += run;
      c += n;
      curRow = r;
      curCol = c;
    }
  }
  return bytes;
}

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
    std::string output;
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
      output += chunk;
    }
    const ScreenModel before = model_;
    model_.Feed(output);
    answer.lowerBound = LowerBound(before, model_.cells(), repeats_);
    return answer;
  }

 private:
  bool repeats_;
  ScreenModel model_;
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
  std::vector<std::size_t> bytes, bound;
  std::vector<double> latency;
  for (const Answer& a : row.answers) {
    bytes.push_back(a.bytes);
    bound.push_back(a.lowerBound);
    latency.push_back(a.latencyMs);
  }
  std::sort(bytes.begin(), bytes.end());
  std::sort(bound.begin(), bound.end());
  std::sort(latency.begin(), latency.end());
  const auto pick = [](const auto& v, double q) {
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
  };
  std::printf("| %-30s | %6zu B | %6zu B | %6.2f ms | %6.2f ms |\n", row.action.c_str(),
              pick(bytes, 0.5), pick(bound, 0.5), pick(latency, 0.5), pick(latency, 0.99));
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
  // The programs get settings and a state of their own inside the league's folder, so a run
  // neither takes the settings of whoever runs it nor lists the league among his.
  const fs::path own = league / ".bench-home";
  ::setenv("XDG_CONFIG_HOME", own.c_str(), 1);
  ::setenv("XDG_STATE_HOME", own.c_str(), 1);
  ::setenv("XDG_DATA_HOME", own.c_str(), 1);
  ::setenv("GRIDVANE_SYSTEM_INI", (own / "gridvane.ini").c_str(), 1);
  const std::string setup =
      (bin / "gridvane-setup").string() + " --demo " + league.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) return 1;

  {
    Program program(bin / "gridvane", league, repeats);
    program.Press("", 1500);  // start-up, the title
    program.Press(" ", 200);  // the main menu, Manager's Options open
    std::vector<Row> rows;
    Row bar{"menu bar move (Down/Up)", {}};
    for (int k = 0; k < keys; ++k)
      bar.answers.push_back(program.Press(k % 2 ? "\x1bOA" : "\x1bOB"));
    rows.push_back(bar);
    Row dropDown{"next drop-down (Right/Left)", {}};
    for (int k = 0; k < keys; ++k)
      dropDown.answers.push_back(program.Press(k % 2 ? "\x1bOD" : "\x1bOC"));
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

    std::printf("| %-30s | %8s | %8s | %9s | %9s |\n", "action", "bytes", "bound", "median", "p99");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(32, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str());
    for (const Row& row : rows) Print(row);
    std::printf("wake-ups while waiting for a key for %d s: %ld\n", keys > 4 ? 30 : 3, idle);
  }
  fs::remove_all(league);
  return 0;
}

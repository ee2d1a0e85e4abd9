// SPDX-License-Identifier: MIT
// The real terminal layer in a real terminal: gv_keyprobe runs in an 80x25 tmux window under
// each terminal type that has a terminfo entry here; keys go in with tmux send-keys, and the
// pane shows what the terminal layer drew.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Each test runs once per terminal type against a tmux server of its own, started by the fixture
// and killed afterwards. Two channels report back: the probe's log gives the codes of the keys it
// received, and tmux gives the pane's text, colours and flags. SendKey waits for a new log line,
// but the screen may change later, so checks on the screen poll with WaitFor. Start can be called
// again within a test and moves the log, script and socket names on to a new run.
constexpr const char* kTermTypes[] = {"xterm", "xterm-256color", "screen-256color",
                                      "tmux-256color"};

std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
  // quote added and the quoting reopened: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command and returns what it printed (stdout and stderr).
std::string Shell(const std::string& command) {
  std::string output;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  // A pipe that cannot be opened looks the same as a command that printed nothing. The exit status
  // is not returned either, so callers judge by the text.
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    // The condition is tried once more at the deadline, so something that came true during the
    // last sleep still counts.
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string FindKeyProbe() {
  for (const char* sub : {"/tests/gv_keyprobe", "/tests/e2e/tools/gv_keyprobe", "/gv_keyprobe"}) {
    const std::string path = std::string(GV_BINARY_DIR) + sub;
    // The first path that can be executed wins. An empty result means none was found, which SetUp
    // turns into a failure.
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// One pane cell as capture-pane -e describes it; colours are terminal colour numbers, -1 the
// terminal's default.
struct PaneCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
};
using PaneGrid = std::vector<std::vector<PaneCell>>;

// Applies one colour sequence to the running state, parameter by parameter from left to right.
// Parameters it does not know leave the state alone.
void ApplySgr(PaneCell& state, const std::vector<int>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int p = params[i];
    if (p == 0) {
      state = PaneCell{};
    } else if (p == 1) {
      state.bold = true;
    } else if (p == 22) {
      state.bold = false;
    } else if (p == 5) {
      state.blink = true;
    } else if (p == 25) {
      state.blink = false;
    } else if (p >= 30 && p <= 37) {
      state.fg = p - 30;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight basic ones: 93 gives 93 - 90 + 8 = 11, while 33 gives
      // 3.
      state.fg = p - 90 + 8;
    } else if (p == 39) {
      state.fg = -1;
    } else if (p >= 40 && p <= 47) {
      state.bg = p - 40;
    } else if (p >= 100 && p <= 107) {
      state.bg = p - 100 + 8;
    } else if (p == 49) {
      state.bg = -1;
    } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? state.fg : state.bg) = params[i + 2];
      // The two values after 38 or 48 belong to it and must be skipped. Otherwise 38;5;1 would set
      // colour 1 and then also turn on blink for the 5 and bold for the 1.
      i += 2;
    }
  }
}

// Reads capture-pane -p -e output: the attributes carry on from cell to cell and line to line.
PaneGrid ParsePane(const std::string& text) {
  // The grid starts with one row so that back() is valid for the first character. A final newline
  // therefore leaves an empty last row.
  PaneGrid grid(1);
  PaneCell state;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      grid.emplace_back();
      ++i;
    } else if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      // A sequence runs up to its first byte from 0x40 to 0x7E. Only those ending in m change the
      // state; others are stepped over.
      std::size_t j = i + 2;
      while (j < text.size() && (text[j] < 0x40 || text[j] > 0x7E)) ++j;
      if (j < text.size() && text[j] == 'm') {
        std::vector<int> params;
        std::stringstream in(text.substr(i + 2, j - i - 2));
        std::string item;
        while (std::getline(in, item, ';')) params.push_back(item.empty() ? 0 : std::stoi(item));
        // A sequence without parameters means reset, the same as a single 0.
        if (params.empty()) params.push_back(0);
        ApplySgr(state, params);
      }
      // An unfinished sequence at the end puts i past the text, which ends the loop.
      i = j + 1;
    } else if (text[i] == '\x1b') {
      i += 2;
    } else {
      PaneCell cell = state;
      // Nothing else in this branch moves i on; NextUtf8 does so by the length of the character it
      // reads.
      cell.ch = NextUtf8(text, i);
      grid.back().push_back(cell);
    }
  }
  return grid;
}

// With literal set, tmux types the text as it stands; otherwise it looks it up as a key name, so
// "Enter" is one key and not five letters. SendKey does not compare the code itself: it is there
// for the caller.
struct KeyCase {
  const char* tmuxKey;
  bool literal;
  int code;
};

class E2eKeyProbe : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Shell gives back only text, so the exit status is printed and compared as "0" with its
    // newline.
    if (Shell("infocmp " + std::string(GetParam()) + " >/dev/null 2>&1; echo $?") != "0\n")
      GTEST_SKIP() << "no terminfo entry for " << GetParam();
    probe_ = FindKeyProbe();
    ASSERT_FALSE(probe_.empty()) << "gv_keyprobe is not built under " << GV_BINARY_DIR;
    // mkdtemp writes the final name over the X's, so the pattern must be an array that can be
    // changed.
    char pattern[] = "/tmp/gv-keyprobe-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Start();
  }

  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp; an empty name means there is nothing to
    // stop or remove. The server goes first, while its programs still have their directory.
    if (!socket_.empty()) Tmux("kill-server");
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts the probe in a fresh 80x25 window; the shell around it reports how it ended.
  void Start() {
    ++runs_;
    // Numbered names keep runs apart: an old log cannot pass for the new probe's ready line.
    log_ = dir_ + "/keys" + std::to_string(runs_) + ".log";
    const std::string script = dir_ + "/run" + std::to_string(runs_) + ".sh";
    // LC_ALL is removed because it would override LANG. The shell prints the exit status after the
    // probe, and the long sleep keeps the pane open so that its text and flags can still be read.
    std::ofstream(script) << "env -u LC_ALL TERM=" << GetParam() << " LANG=C.UTF-8 "
                          << Quote(probe_) << " " << Quote(log_) << "\n"
                          << "echo \"[exit $?]\"\n"
                          << "exec sleep 600\n";
    // A fresh server each time: a new session on a server still shutting down can be lost.
    if (!socket_.empty()) Tmux("kill-server");
    socket_ = "gvkp-" + fs::path(dir_).filename().string() + "-" + std::to_string(runs_);
    Tmux("new-session -d -x 80 -y 25 -s probe " + Quote("sh " + script));
    ASSERT_TRUE(WaitFor([&] { return PaneText().find("KEYPROBE READY") != std::string::npos; }))
        << PaneText();
    // The screen and the log are written separately, so both are awaited before the first log line
    // is read for the process number and the number of colours.
    ASSERT_TRUE(WaitFor([&] { return !LogLines().empty(); }));
    std::sscanf(LogLines()[0].c_str(), "ready pid=%d colours=%d", &pid_, &colours_);
    ASSERT_GT(pid_, 0);
  }

  std::string Tmux(const std::string& args) {
    // The socket name and the empty configuration keep the user's own tmux server and settings out
    // of it, and TMUX is unset in case the tests themselves run inside tmux.
    return Shell("env -u TMUX LANG=C.UTF-8 tmux -u -L " + socket_ + " -f /dev/null " + args);
  }
  std::string PaneText() { return Tmux("capture-pane -p -t probe"); }
  std::string PaneFormat(const std::string& format) {
    std::string out = Tmux("display-message -p -t probe " + Quote(format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  std::vector<std::string> LogLines() {
    // The log is read from the start each time; a file not yet there gives no lines.
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Sends one key and returns the code the probe logged for it (0 when none came).
  int SendKey(const KeyCase& key) {
    // The count is taken before the key is sent, so the first line beyond it is the answer.
    // Another key still on its way would be mistaken for this one, so keys go one at a time.
    const std::size_t before = LogLines().size();
    Tmux(std::string("send-keys -t probe ") + (key.literal ? "-l " : "") + Quote(key.tmuxKey));
    if (!WaitFor([&] { return LogLines().size() > before; }, 5000)) return 0;
    int code = 0;
    std::sscanf(LogLines()[before].c_str(), "key %d", &code);
    return code;
  }

  void Command(const char* letter) {
    // A backquote tells the probe that the next letter is a command. Both are logged as keys, and
    // waiting for each keeps them in order.
    SendKey({"`", true, '`'});
    SendKey({letter, true, letter[0]});
  }

  void ShowPattern() {
    Command("p");
    ASSERT_TRUE(WaitFor([&] { return PaneText().find("KEYPROBE PATTERN") != std::string::npos; }));
  }

  bool PatternShown() {
    const std::string text = PaneText();
    // The shade characters are looked for as well as the title, so a redraw that brought back only
    // the title does not count. This looks once; callers do the waiting.
    return text.find("KEYPROBE PATTERN") != std::string::npos &&
           text.find("\u2591\u2592\u2593") != std::string::npos;
  }

  std::string probe_, dir_, socket_, log_;
  int runs_ = 0;
  int pid_ = 0;
  int colours_ = 0;
};

TEST_P(E2eKeyProbe, DeliversTheSystemsKeyCodes) {
  // Ctrl-C, Ctrl-Q and Ctrl-S must arrive as keys, not act as interrupt and flow control.
  // Characters beyond ASCII arrive as their cp437 number, é as 130. Some keys share a code: Enter
  // with Ctrl-J, and Alt-C in both cases.
  const KeyCase cases[] = {
      {"BSpace", false, 8},       {"C-h", false, 8},       {"Enter", false, 13},
      {"C-j", false, 13},         {"C-q", false, 17},      {"C-s", false, 19},
      {"C-y", false, 25},         {"C-c", false, 3},       {"Escape", false, 27},
      {"Tab", false, 9},          {"Space", false, 32},    {"a", true, 'a'},
      {"Z", true, 'Z'},           {"\u00E9", true, 130},   {"\u00BD", true, 171},
      {"\u2591", true, 176},      {"M-c", false, 0x2E00},  {"M-C", false, 0x2E00},
      {"F1", false, 0x3B00},      {"Home", false, 0x4700}, {"Up", false, 0x4800},
      {"PPage", false, 0x4900},   {"Left", false, 0x4B00}, {"Right", false, 0x4D00},
      {"End", false, 0x4F00},     {"Down", false, 0x5000}, {"NPage", false, 0x5100},
      {"IC", false, 0x5200},      {"DC", false, 0x5300},   {"C-Left", false, 0x7300},
      {"C-Right", false, 0x7400},
  };
  for (const KeyCase& key : cases) EXPECT_EQ(SendKey(key), key.code) << key.tmuxKey;
}

TEST_P(E2eKeyProbe, ShowsGlyphsColoursAndCursorAsDrawn) {
  ShowPattern();
  const std::string text = PaneText();
  std::vector<std::string> rows;
  std::stringstream lines(text);
  // Back in cp437 each cell is one byte, so a column number can index the row.
  for (std::string line; std::getline(lines, line);) rows.push_back(Utf8ToCp437(line));
  ASSERT_GE(rows.size(), 21u);
  for (int b = 0; b < 256; ++b) {
    // The 256 characters stand 32 to a row from row 2 on: byte 65 is in row 2 + 65 / 32 = 4,
    // column 65 % 32 = 1. Byte 0 is expected as a blank.
    const std::string& row = rows[2 + b / 32];
    const auto col = static_cast<std::size_t>(b % 32);
    ASSERT_LT(col, row.size()) << "byte " << b;
    EXPECT_EQ(static_cast<unsigned char>(row[col]), b == 0 ? 32 : b) << "byte " << b;
  }

  // DOS colours 0-7 are blue-green-red ordered, the terminal's red-green-blue.
  const int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Here -e adds the colour sequences and -N keeps the blanks at the ends of lines.
  const PaneGrid grid = ParsePane(Tmux("capture-pane -p -e -N -t probe"));
  ASSERT_GE(grid.size(), 21u);
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      ASSERT_LT(static_cast<std::size_t>(fg), grid[11 + bg].size());
      // Backgrounds take rows 11 to 18 and foregrounds columns 0 to 15, lettered a to p.
      const PaneCell& cell = grid[11 + bg][fg];
      const std::string where = "fg " + std::to_string(fg) + " bg " + std::to_string(bg);
      EXPECT_EQ(cell.ch, static_cast<char32_t>('a' + fg)) << where;
      EXPECT_EQ(cell.bg, terminalColour[bg]) << where;
      // With 16 colours a bright foreground has a number of its own; with fewer it is the basic
      // colour in bold. Foreground 12 has 12 & 7 = 4, which maps to 1: it is expected as 9, or as
      // 1 with bold.
      if (colours_ == 16) {
        EXPECT_EQ(cell.fg, terminalColour[fg & 7] + (fg >= 8 ? 8 : 0)) << where;
        EXPECT_FALSE(cell.bold) << where;
      } else {
        EXPECT_EQ(cell.fg, terminalColour[fg & 7]) << where;
        EXPECT_EQ(cell.bold, fg >= 8) << where;
      }
      EXPECT_FALSE(cell.blink) << where;
    }
  }
  const PaneCell& blink = grid[20][0];
  EXPECT_EQ(blink.ch, U'B');
  EXPECT_TRUE(blink.blink);
  EXPECT_EQ(blink.bg, 4);
  // By the same table 11, or 3 with fewer colours, is DOS colour 14.
  EXPECT_EQ(blink.fg, colours_ == 16 ? 11 : 3);

  EXPECT_EQ(PaneFormat("#{cursor_flag}"), "0");
  Command("t");
  EXPECT_TRUE(WaitFor([&] { return PaneFormat("#{cursor_flag}") == "1"; }));
  // tmux counts from 0, so this is the 24th row and the 10th column.
  EXPECT_EQ(PaneFormat("#{cursor_y},#{cursor_x}"), "23,9");
  Command("h");
  EXPECT_TRUE(WaitFor([&] { return PaneFormat("#{cursor_flag}") == "0"; }));
}

TEST_P(E2eKeyProbe, AsksForALargerWindowAndRedrawsWhenItGrows) {
  ShowPattern();
  Tmux("resize-window -t probe -x 60 -y 20");
  ASSERT_TRUE(WaitFor([&] { return PaneText().find("Please enlarge") != std::string::npos; }))
      << PaneText();
  EXPECT_NE(PaneText().find("(It is now 60 by 20.)"), std::string::npos);
  EXPECT_EQ(PaneText().find("KEYPROBE"), std::string::npos);
  Tmux("send-keys -t probe -l z");  // typed at the notice: not for the program
  Tmux("resize-window -t probe -x 80 -y 25");
  ASSERT_TRUE(WaitFor([&] { return PatternShown(); })) << PaneText();
  EXPECT_EQ(PaneText().find("Please enlarge"), std::string::npos);
  // If the z had been kept for the program it would be logged ahead of this y, so once y is the
  // next key the search for 122 is conclusive.
  EXPECT_EQ(SendKey({"y", true, 'y'}), 'y');
  for (const std::string& line : LogLines()) EXPECT_NE(line, "key 122");
}

TEST_P(E2eKeyProbe, StopLeavesTheScreenAndContinueRedraws) {
  ShowPattern();
  // The alternate screen must be on beforehand, or finding it off after the stop would prove
  // nothing.
  ASSERT_EQ(PaneFormat("#{alternate_on}"), "1");
  ::kill(pid_, SIGTSTP);
  EXPECT_TRUE(WaitFor([&] { return PaneFormat("#{alternate_on}") == "0"; }));
  EXPECT_EQ(PaneFormat("#{cursor_flag}"), "1");
  ::kill(pid_, SIGCONT);
  EXPECT_TRUE(WaitFor([&] { return PaneFormat("#{alternate_on}") == "1" && PatternShown(); }))
      << PaneText();
  // Outside raw mode the terminal driver can take Ctrl-Q for flow control, so its arrival shows
  // that the mode is back.
  EXPECT_EQ(SendKey({"C-q", false, 17}), 17) << "raw mode again after the stop";
}

TEST_P(E2eKeyProbe, EveryEndingRestoresTheTerminal) {
  enum class How { Quit, Signal, Crash };
  struct Ending {
    const char* name;
    How how;
    // Used only for endings by signal; the others leave it 0.
    int signal;
    int exitStatus;
  };
  const Ending endings[] = {
      {"quit", How::Quit, 0, 0},
      {"SIGTERM", How::Signal, SIGTERM, 128 + SIGTERM},
      {"SIGINT", How::Signal, SIGINT, 128 + SIGINT},
      {"SIGHUP", How::Signal, SIGHUP, 128 + SIGHUP},
      {"crash (abort)", How::Crash, 0, 128 + SIGABRT},
  };
  bool fresh = true;
  for (const Ending& ending : endings) {
    // SetUp has already started the probe for the first ending; each later one needs a new one.
    if (!fresh) Start();
    fresh = false;
    // A failed ASSERT inside Start returns only from Start, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    Command("b");  // a block cursor, so its shape and visibility must be put back
    ASSERT_TRUE(WaitFor([&] { return PaneFormat("#{cursor_flag}") == "1"; }));
    switch (ending.how) {
      case How::Quit: Command("q"); break;
      case How::Signal: ::kill(pid_, ending.signal); break;
      case How::Crash: Command("x"); break;
    }
    const std::string status = "[exit " + std::to_string(ending.exitStatus) + "]";
    EXPECT_TRUE(WaitFor([&] { return PaneText().find(status) != std::string::npos; }))
        << ending.name << "\n"
        << PaneText();
    // The flags are read once the exit line is on the screen, when the probe has ended and only
    // the shell's sleep is left in the pane.
    EXPECT_EQ(PaneFormat("#{alternate_on}"), "0") << ending.name;
    EXPECT_EQ(PaneFormat("#{cursor_flag}"), "1") << ending.name;
    EXPECT_EQ(PaneFormat("#{keypad_cursor_flag}"), "0") << ending.name;
  }
}

// Four terminal types and five tests make twenty runs; a type without a terminfo entry skips its
// five.
INSTANTIATE_TEST_SUITE_P(TermTypes, E2eKeyProbe, ::testing::ValuesIn(kTermTypes));

}  // namespace
}  // namespace gv

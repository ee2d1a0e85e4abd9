// SPDX-License-Identifier: MIT
// CursesTerminal driven through a pseudo-terminal: what it sends for pages and cursors, the keys
// it reads under each terminal type, resizing, and the terminal restored when a signal ends it.
#include "platform/curses_terminal.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "support/pseudo_terminal.h"

namespace gv {
namespace {

constexpr const char* kTermTypes[] = {"xterm", "xterm-256color", "screen-256color",
                                      "tmux-256color"};

std::unique_ptr<CursesTerminal> Open(PseudoTerminal& pty, const std::string& type) {
  try {
    return std::make_unique<CursesTerminal>(pty.Out(), pty.In(), type);
  } catch (const std::runtime_error&) {
    return nullptr;  // no terminal description of this type here
  }
}

PageCells Frame() {
  PageCells page;
  page.fill(Cell{176, MakeAttr(0, 7, false)});
  const std::string title = "   GRIDVANE TEST LEAGUE   ";
  for (int row = 0; row < 2; ++row)
    for (int c = 0; c < kScreenCols; ++c) {
      const int t = c - (kScreenCols - static_cast<int>(title.size())) / 2;
      const char ch = t >= 0 && t < static_cast<int>(title.size()) ? title[t] : ' ';
      page[row * kScreenCols + c] = Cell{static_cast<std::uint8_t>(ch), MakeAttr(15, 1, false)};
    }
  return page;
}

// The frame with a seven-entry menu at row 6, column 30, the bar on one entry.
PageCells Menu(int barEntry) {
  PageCells page = Frame();
  for (int e = 1; e <= 7; ++e) {
    const bool bar = e == barEntry;
    const std::string text = (bar ? "\xAF Entry " : "  Entry ") + std::to_string(e) +
                             (bar ? " \xAE" : "  ") + std::string(8, ' ');
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
      page[(5 + e) * kScreenCols + 30 + i] = Cell{
          static_cast<std::uint8_t>(text[i]), bar ? MakeAttr(15, 0, false) : MakeAttr(7, 1, false)};
  }
  return page;
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class CursesTerminalTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    term_ = Open(pty_, GetParam());
    if (!term_) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    pty_.TakeOutput();
  }

  PseudoTerminal pty_{kScreenRows, kScreenCols};
  std::unique_ptr<CursesTerminal> term_;
};

TEST_P(CursesTerminalTest, SendsTheFrameOnceAndThenOnlyChangedCells) {
  term_->Present(Menu(1), CursorState{});
  const std::string first = pty_.TakeOutput();
  EXPECT_GE(CountOf(first, "\u2591"), 1) << "light shade glyph";
  EXPECT_NE(first.find("GRIDVANE TEST LEAGUE"), std::string::npos);
  EXPECT_NE(first.find("\u00BB Entry 1 \u00AB"), std::string::npos);

  term_->Present(Menu(1), CursorState{});
  EXPECT_EQ(pty_.TakeOutput(), "") << "an unchanged page sends nothing";

  term_->Present(Menu(2), CursorState{});
  const std::string move = pty_.TakeOutput();
  EXPECT_LT(move.size(), 300u) << "a bar move sends two menu lines";
  EXPECT_NE(move.find("\u00BB"), std::string::npos);
  EXPECT_EQ(move.find("\u2591"), std::string::npos) << "background cells are not sent again";
  EXPECT_EQ(move.find("GRIDVANE"), std::string::npos);
}

TEST_P(CursesTerminalTest, ControlBytesInCellsArriveAsGlyphs) {
  PageCells page = Frame();
  const std::uint8_t bytes[] = {0, 1, 7, 8, 10, 13, 27, 127, 155, 255};
  for (int i = 0; i < 10; ++i) page[10 * kScreenCols + 5 + i] = Cell{bytes[i], 0x07};
  term_->Present(page, CursorState{});
  const std::string out = pty_.TakeOutput();
  EXPECT_NE(out.find("\u263A\u2022\u25D8\u25D9\u266A\u2190\u2302\u00A2\u00A0"), std::string::npos);
  EXPECT_EQ(out.find('\a'), std::string::npos);
}

TEST_P(CursesTerminalTest, CursorLooksDiffer) {
  term_->Present(Frame(), CursorState{3, 10, CursorLook::Thin});
  EXPECT_NE(pty_.TakeOutput().find("\x1b[3 q"), std::string::npos);
  term_->Present(Frame(), CursorState{3, 11, CursorLook::Block});
  EXPECT_NE(pty_.TakeOutput().find("\x1b[1 q"), std::string::npos);
  term_->Present(Frame(), CursorState{3, 11, CursorLook::Hidden});
  EXPECT_EQ(pty_.TakeOutput().find(" q"), std::string::npos);
  term_.reset();
  EXPECT_NE(pty_.TakeOutput().find("\x1b[0 q"), std::string::npos) << "shape reset at the end";
}

TEST_P(CursesTerminalTest, BeepRingsTheBell) {
  term_->Beep();
  EXPECT_NE(pty_.TakeOutput().find('\a'), std::string::npos);
}

struct KeyCase {
  const char* name;
  std::string bytes;
  int code;
};

// The bytes that the terminal types itself send and that tmux sends into a pane, read through
// the curses library with keypad on: some it decodes itself, the rest arrive as bytes.
TEST_P(CursesTerminalTest, ReadsTheSystemsKeyCodes) {
  // clang-format off
  const KeyCase cases[] = {
      {"Backspace DEL", "\x7f", 8},     {"Backspace ^H", "\x08", 8},
      {"Enter", "\r", 13},              {"Enter LF", "\n", 13},
      {"Ctrl+Q", "\x11", 17},           {"Ctrl+S", "\x13", 19},
      {"Ctrl+Y", "\x19", 25},           {"Ctrl+C", "\x03", 3},
      {"Tab", "\t", 9},                 {"Esc", "\x1b", 27},
      {"a", "a", 'a'},                  {"e acute", "\u00E9", 130},
      {"Alt+c", "\x1b" "c", 0x2E00},    {"Alt+C", "\x1b" "C", 0x2E00},
      {"F1 SS3", "\x1bOP", 0x3B00},     {"F1 vt220", "\x1b[11~", 0x3B00},
      {"Home 1~", "\x1b[1~", 0x4700},   {"Home H", "\x1b[H", 0x4700},
      {"Home OH", "\x1bOH", 0x4700},    {"End 4~", "\x1b[4~", 0x4F00},
      {"End F", "\x1b[F", 0x4F00},      {"End OF", "\x1bOF", 0x4F00},
      {"Up", "\x1bOA", 0x4800},         {"Up normal", "\x1b[A", 0x4800},
      {"Down", "\x1bOB", 0x5000},       {"Left", "\x1bOD", 0x4B00},
      {"Right", "\x1bOC", 0x4D00},      {"PgUp", "\x1b[5~", 0x4900},
      {"PgDn", "\x1b[6~", 0x5100},      {"Insert", "\x1b[2~", 0x5200},
      {"Delete", "\x1b[3~", 0x5300},    {"Ctrl+Left", "\x1b[1;5D", 0x7300},
      {"Ctrl+Right", "\x1b[1;5C", 0x7400}, {"Ctrl+Left rxvt", "\x1bOd", 0x7300},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    pty_.Type(c.bytes);
    EXPECT_EQ(term_->ReadKey(2000), c.code) << c.name;
    EXPECT_EQ(term_->ReadKey(0), 0) << c.name << ": nothing left over";
  }
}

TEST_P(CursesTerminalTest, ReadKeyHonoursItsTimeOut) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  EXPECT_EQ(term_->ReadKey(0), 0);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  start = Clock::now();
  EXPECT_EQ(term_->ReadKey(80), 0);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(75));
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty_.Type("x");
  });
  EXPECT_EQ(term_->ReadKey(-1), 'x');
  typist.join();
}

// The terminal shrinks below 80x25: a request to enlarge it, no keys taken; it grows again:
// the whole page is drawn anew.
TEST_P(CursesTerminalTest, AsksForALargerWindowAndRedrawsAfterResize) {
  term_->Present(Frame(), CursorState{});
  pty_.TakeOutput();
  const pthread_t reader = pthread_self();
  // The first signal comes before the read waits, the second while it waits.
  pty_.Resize(20, 60);
  pthread_kill(reader, SIGWINCH);
  std::thread resizer([&] {
    if (!pty_.WaitForOutput("Please enlarge", 3000)) {
      pty_.Type("!");
      return;
    }
    pty_.Type("x");  // dropped: the program cannot be seen
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty_.Resize(25, 80);
    pthread_kill(reader, SIGWINCH);
    pty_.WaitForOutput("GRIDVANE", 3000);
    pty_.Type("k");
  });
  EXPECT_EQ(term_->ReadKey(-1), 'k');
  resizer.join();
  const std::string out = pty_.TakeOutput();
  const auto notice = out.find("Please enlarge");
  ASSERT_NE(notice, std::string::npos);
  EXPECT_NE(out.find("(It is now 60 by 20.)"), std::string::npos);
  EXPECT_GE(CountOf(out.substr(notice), "\u2591"), 1);
  EXPECT_NE(out.find("GRIDVANE", notice), std::string::npos) << "full redraw after growing";
  EXPECT_FALSE(term_->TooSmall());
}

TEST_P(CursesTerminalTest, RedrawsAfterContinue) {
  term_->Present(Frame(), CursorState{});
  pty_.TakeOutput();
  pthread_kill(pthread_self(), SIGCONT);
  EXPECT_EQ(term_->ReadKey(0), 0);
  const std::string out = pty_.TakeOutput();
  EXPECT_NE(out.find("GRIDVANE"), std::string::npos);
  EXPECT_GE(CountOf(out, "\u2591"), 1);
}

// The voluntary context switches of thread `tid` so far: each is a wake-up from a wait.
long WakeUps(pid_t tid) {
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// Waiting for a key, the program sleeps until the key comes: no time-outs, no size polling.
TEST_P(CursesTerminalTest, AWaitForAKeyDoesNotWakeUntilTheKey) {
  term_->Present(Frame(), CursorState{});
  std::atomic<pid_t> readerTid{0};
  std::atomic<int> key{0};
  std::thread reader([&] {
    readerTid = static_cast<pid_t>(::syscall(SYS_gettid));
    key = term_->ReadKey(-1);
  });
  while (readerTid == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the reader is in its wait
  const long before = WakeUps(readerTid);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const long after = WakeUps(readerTid);
  pty_.Type("z");
  reader.join();
  EXPECT_EQ(key, 'z');
  ASSERT_GE(before, 0);
  EXPECT_EQ(after - before, 0) << "wake-ups while waiting";
}

INSTANTIATE_TEST_SUITE_P(TermTypes, CursesTerminalTest, ::testing::ValuesIn(kTermTypes));

// The colour parameters (30-37, 38, 40-47, 48, 90-97, 100-107) of the SGR sequences in `bytes`.
std::vector<int> ColourParameters(const std::string& bytes) {
  std::vector<int> found;
  for (auto at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 2)) {
    const auto end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::istringstream params(bytes.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p);
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
          (n >= 100 && n <= 107))
        found.push_back(n);
    }
  }
  return found;
}

// NO_COLOR (any value but the empty one): no colour at all, the highlights kept by bold and
// reverse video as on a monochrome terminal.
TEST(CursesTerminalNoColor, NoColorDrawsWithoutColourButWithBoldAndReverse) {
  for (const char* value : {"", "1"}) {
    SCOPED_TRACE(std::string("NO_COLOR=") + value);
    PseudoTerminal pty(kScreenRows, kScreenCols);
    ::setenv("NO_COLOR", value, 1);
    std::unique_ptr<CursesTerminal> term;
    try {
      term = std::make_unique<CursesTerminal>(pty.Out(), pty.In(), "xterm-256color");
    } catch (const std::runtime_error&) {
      ::unsetenv("NO_COLOR");
      GTEST_SKIP() << "no terminfo entry for xterm-256color";
    }
    ::unsetenv("NO_COLOR");
    term->Present(Menu(3), CursorState{});
    const std::string out = pty.TakeOutput();
    EXPECT_NE(out.find("Entry 3"), std::string::npos);
    if (*value == '\0') {
      EXPECT_EQ(term->ColourCount(), 16);
      EXPECT_FALSE(ColourParameters(out).empty());
      continue;
    }
    EXPECT_EQ(term->ColourCount(), 0);
    EXPECT_TRUE(ColourParameters(out).empty()) << ColourParameters(out).front();
    // White on blue (the frame's title rows): bold and reverse; grey on blue: reverse alone.
    EXPECT_NE(out.find("\x1b[1;7m"), std::string::npos);
    EXPECT_NE(out.find("\x1b[0;7m"), std::string::npos);
  }
}

// A terminal one row short at the start shows at once how to enlarge it, and is asked to grow (the
// xterm window-size request). One that grows gets the page as soon as it has room; on one that
// does not, Esc, q or Ctrl+C leave with status 2 and a line for the console.
TEST(CursesTerminalRoom, ShowsTheNoticeAtOnceAndLeavesItByKeyOrByGrowing) {
  struct Case {
    const char* name;
    const char* keys;  // typed on the notice; none: the terminal grows
  };
  const Case cases[] = {{"grows", ""}, {"Esc", "\x1b"}, {"q", "xq"}, {"Ctrl+C", "\x03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty(24, 80);
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<CursesTerminal> term;
    try {
      term = std::make_unique<CursesTerminal>(pty.Out(), pty.In(), "xterm");
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "no terminfo entry for xterm";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_TRUE(term->TooSmall());
    const std::string out = pty.TakeOutput();
    EXPECT_NE(out.find("\x1b[8;25;80t"), std::string::npos);
    EXPECT_NE(out.find("Please enlarge"), std::string::npos);
    EXPECT_NE(out.find("(It is now 80 by 24.)"), std::string::npos);
    EXPECT_NE(out.find("tmux set status off"), std::string::npos);
    EXPECT_EQ(out.find("resize -s"), std::string::npos);
    term->Present(Frame(), CursorState{});
    EXPECT_EQ(pty.TakeOutput().find("GRIDVANE"), std::string::npos) << "drawn over the notice";
    if (*c.keys == '\0') {
      pty.Resize(25, 80);
      pthread_kill(pthread_self(), SIGWINCH);
      EXPECT_EQ(term->ReadKey(0), 0);
      EXPECT_FALSE(term->TooSmall());
      EXPECT_NE(pty.TakeOutput().find("GRIDVANE"), std::string::npos);
      continue;
    }
    pty.Type(c.keys);
    try {
      term->ReadKey(-1);
      ADD_FAILURE() << "the notice was not left";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 2);
      EXPECT_EQ(e.consoleMessage.find('\n'), std::string::npos);
      EXPECT_NE(e.consoleMessage.find("the window is 80x24, it needs 80x25; "), std::string::npos)
          << e.consoleMessage;
      EXPECT_LE(e.consoleMessage.size(), 80u - 10u) << "with \"gridvane: \", one console line";
    }
  }
}

// Waits up to `seconds` for the child to end; false (and the child killed) when it did not.
bool WaitForChild(pid_t child, int& status, int seconds) {
  for (int waited = 0; waited < seconds * 100; ++waited) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

// A signal that ends the program leaves the terminal as the shell had it: the saved settings
// (line editing and echo back on) and the full-screen mode left.
TEST(CursesTerminalSignals, EndingSignalsRestoreTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    // The child is forked while the pty's reader thread runs; a lock that thread held at the
    // fork (in the allocator of a sanitizer build, say) can leave the child stuck before it
    // starts. That is the test's own doing, so such a child is killed and the case tried again.
    for (int attempt = 1;; ++attempt) {
      PseudoTerminal pty(kScreenRows, kScreenCols);
      const int slave = fileno(pty.Out());
      termios before{};
      ASSERT_EQ(tcgetattr(slave, &before), 0);
      ASSERT_TRUE(before.c_lflag & ICANON);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        CursesTerminal term(pty.Out(), pty.In(), "xterm-256color");
        term.Present(Frame(), CursorState{2, 2, CursorLook::Block});
        raise(sig);
        _exit(99);
      }
      int status = 0;
      if (!WaitForChild(child, status, 20)) {
        ASSERT_LT(attempt, 3) << "signal " << sig << ": the child never ended";
        continue;
      }
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
      termios after{};
      ASSERT_EQ(tcgetattr(slave, &after), 0);
      EXPECT_TRUE(after.c_lflag & ICANON) << "signal " << sig;
      EXPECT_TRUE(after.c_lflag & ECHO) << "signal " << sig;
      const std::string out = pty.TakeOutput();
      const auto entered = out.rfind("\x1b[?1049h");
      const auto left = out.rfind("\x1b[?1049l");
      ASSERT_NE(entered, std::string::npos) << "signal " << sig;
      EXPECT_TRUE(left != std::string::npos && left > entered) << "signal " << sig;
      EXPECT_NE(out.find("\x1b[0 q", entered), std::string::npos) << "signal " << sig;
      break;
    }
  }
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

std::unique_ptr<CursesTerminal> OpenXterm(PseudoTerminal& pty) {
  return Open(pty, "xterm-256color");
}

// A page whose rows 10 to 14 are one glyph end to end: a terminal that repeats gets each row as
// the glyph and a repeat.
PageCells Band() {
  PageCells page = Frame();
  for (int row = 9; row < 14; ++row)
    for (int c = 0; c < kScreenCols; ++c)
      page[row * kScreenCols + c] = Cell{'=', MakeAttr(14, 4, false)};
  return page;
}

bool Repeats(const std::string& out) {
  for (std::size_t at = out.find("\x1b["); at != std::string::npos;
       at = out.find("\x1b[", at + 2)) {
    std::size_t i = at + 2;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i;
    if (i > at + 2 && i < out.size() && out[i] == 'b') return true;
  }
  return false;
}

// Keys typed before the terminal is set up, and around the repeat probe's answer, all arrive in
// their order and nothing else does; the answer (the cursor in the sixth column) switches the
// repeats on. A terminal that never answers gets every key too, and no repeats.
TEST(CursesTerminalProbe, KeysTypedAtTheStartAreKeptAndTheAnswerSwitchesRepeatsOn) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "a terminal that answers" : "one that never answers");
    PseudoTerminal pty(kScreenRows, kScreenCols);
    pty.Type("a\r");  // typed before the program has set the terminal up
    std::unique_ptr<CursesTerminal> term = OpenXterm(pty);
    if (!term) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    const std::string probe = pty.TakeOutput();
    ASSERT_NE(probe.find("\x1b[6n"), std::string::npos) << "the probe";
    term->Present(Frame(), CursorState{});  // drawn once the keys typed ahead are taken
    pty.Type(answers ? "\x1b[1;6Rb\x1b[A" : "b\x1b[A");
    std::vector<int> keys;
    for (int k = term->ReadKey(500); k != 0; k = term->ReadKey(100)) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{'a', 13, 'b', 18432}));
    EXPECT_NE(pty.TakeOutput().find("GRIDVANE TEST LEAGUE"), std::string::npos);
    term->Present(Band(), CursorState{});
    EXPECT_EQ(Repeats(pty.TakeOutput()), answers);
  }
}

// A probe answered in pieces, the answer between the bytes of a key's sequence: the key still
// arrives whole, and an answer that says the terminal does not repeat leaves the repeats off.
TEST(CursesTerminalProbe, AnAnswerInPiecesAmongKeys) {
  PseudoTerminal pty(kScreenRows, kScreenCols);
  std::unique_ptr<CursesTerminal> term = OpenXterm(pty);
  if (!term) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  pty.TakeOutput();
  pty.Type("x\x1b[1;");
  EXPECT_EQ(term->ReadKey(500), 'x');
  pty.Type("2R\x1b");  // the cursor in the second column: no repeats; then an Esc
  EXPECT_EQ(term->ReadKey(500), 27);
  EXPECT_EQ(term->ReadKey(100), 0);
  term->Present(Band(), CursorState{});
  EXPECT_FALSE(Repeats(pty.TakeOutput()));
}

// The write calls this process makes (as /proc/self/io counts them) while `work` runs; -1 when
// the kernel does not count them.
long long WriteCalls(const std::function<void()>& work) {
  const auto now = [] {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
      if (key == "syscw:") return value;
    return -1LL;
  };
  const long long before = now();
  work();
  const long long after = now();
  return before < 0 || after < 0 ? -1 : after - before;
}

// A refresh is one write, line feeds and all (stdio buffers a terminal's output by lines).
TEST(CursesTerminalOutput, ARefreshIsOneWrite) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime makes write calls of its own, which the count takes in";
#endif
  PseudoTerminal pty(kScreenRows, kScreenCols);
  std::unique_ptr<CursesTerminal> term = OpenXterm(pty);
  if (!term) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  // The first page, the whole screen, may be more than the terminal takes in one write.
  term->Present(Frame(), CursorState{});
  pty.TakeOutput();
  for (const PageCells& page : {Menu(1), Band(), Menu(2)}) {
    const long long writes = WriteCalls([&] { term->Present(page, CursorState{}); });
    if (writes < 0) GTEST_SKIP() << "the kernel counts no write calls in /proc/self/io";
    const std::string out = pty.TakeOutput();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(writes, 1) << ::testing::PrintToString(out);
  }
}

// Four keys that arrive together, each answered with a page: only the last page is drawn, in no
// more bytes than going from the first page straight to it.
TEST(CursesTerminalOutput, KeysThatArriveTogetherArePaintedOnce) {
  std::string once;
  {
    PseudoTerminal direct(kScreenRows, kScreenCols);
    std::unique_ptr<CursesTerminal> straight = OpenXterm(direct);
    if (!straight) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    straight->Present(Menu(1), CursorState{});
    direct.TakeOutput();
    straight->Present(Band(), CursorState{});
    once = direct.TakeOutput();
  }
  PseudoTerminal pty(kScreenRows, kScreenCols);
  std::unique_ptr<CursesTerminal> term = OpenXterm(pty);
  term->Present(Menu(1), CursorState{});
  pty.TakeOutput();

  pty.Type("\x1b[B\x1b[B\x1b[B\r");
  int bar = 1;
  for (int k = 0; k < 4; ++k) {
    const int key = term->ReadKey(500);
    if (key == 20480) ++bar;
    term->Present(key == 13 ? Band() : Menu(bar), CursorState{});
  }
  EXPECT_EQ(term->ReadKey(50), 0);
  const std::string burst = pty.TakeOutput();
  EXPECT_LE(burst.size(), once.size());
  EXPECT_EQ(burst.find("Entry 2"), std::string::npos) << "a page drawn over at once was sent";
}

}  // namespace
}  // namespace gv

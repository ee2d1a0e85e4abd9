#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/cell_diff.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/key_decoder.h"
#include "platform/terminal_guard.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace gv {
namespace {

// How long an ESC waits for the rest of its sequence. Keys that send sequences deliver them at
// once; a person cannot type ESC and another key this fast.
constexpr int kEscapeDelayMs = 20;

// A wait for a key wakes this often to catch a resize whose signal came just before the wait.
constexpr int kIdleCheckMs = 500;

// How long a terminal that is too small at the start is given to grow after the program asks
// it to (a terminal on the far side of a slow link answers late); polled this often.
constexpr int kResizeAnswerMs = 1500;
constexpr int kResizePollMs = 20;

// A wait that keeps ending at once with nothing read means the input is gone (end of file); a
// signal ends one wait early, not fifty in a row.
constexpr int kMaxInstantWaits = 50;

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// DOS colour numbers 0-7 are blue-green-red ordered; curses' are red-green-blue.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,
                                                COLOR_CYAN,  COLOR_RED,     COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// DECSCUSR cursor shapes: blinking underline for the thin cursor, blinking block, and the
// terminal's own default at the end.
constexpr int kThinShape = 3, kBlockShape = 1;
constexpr std::string_view kDefaultShape = "\x1b[0 q";

// Wide characters need a UTF-8 character type. Only LC_CTYPE is touched: the numeric locale
// must stay "C" for the program's number texts.
void UseUtf8Ctype() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

struct CellLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

}  // namespace

struct CursesTerminal::Impl {
  Impl(std::FILE* outStream, std::FILE* inStream, const std::string& termType);
  ~Impl();

  void InitColours();
  void InitGlyphs();
  void Draw();
  void PutRun(const CellRun& run);
  void ApplyCursor();
  void SendShape();
  void OnResize();
  void CheckSize();
  void Place(int rows, int cols);
  void AskForRoom(int rows, int cols);
  void NoteEmptyWait(bool instant);
  void DrawNotice(int rows, int cols);
  void RedrawEverything();

  std::FILE* out;
  std::optional<TerminalGuard> guard;
  SCREEN* screen = nullptr;
  KeyDecoder decoder;
  std::array<wchar_t, 256> glyphs{};
  std::array<CellLook, 256> looks{};
  int colourCount = 0;

  PageCells wanted{};
  CursorState wantedCursor{};
  PageCells shown{};
  bool repaintAll = true;  // what the terminal shows is unknown
  bool tooSmall = false;
  int rowOffset = 0;  // where the 80x25 page starts on a larger terminal: centred
  int colOffset = 0;
  std::optional<CursorLook> sentLook;  // empty: unknown, send it again
  int sentShape = 0;                   // last DECSCUSR shape sent, 0 none
  int pendingShape = 0;
  int instantWaits = 0;
};

CursesTerminal::Impl::Impl(std::FILE* outStream, std::FILE* inStream, const std::string& termType)
    : out(outStream) {
  UseUtf8Ctype();
  guard.emplace(fileno(out));  // before the curses library, so it leaves the signals to us
  screen = newterm(termType.empty() ? nullptr : termType.c_str(), out, inStream);
  if (screen == nullptr)
    throw std::runtime_error("cannot drive a terminal of type '" +
                             (termType.empty() ? std::string("$TERM") : termType) + "'");
  set_term(screen);
  raw();  // Ctrl+Q, Ctrl+S, Ctrl+Y and Ctrl+C reach the program as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  InitColours();
  InitGlyphs();
  guard->Arm(Capability("sgr0") + Capability("cnorm") + std::string(kDefaultShape) +
                 Capability("rmkx") + Capability("rmcup"),
             Capability("smcup") + Capability("smkx") + Capability("civis"));
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < kScreenRows || cols < kScreenCols) {
    AskForRoom(rows, cols);
    getmaxyx(stdscr, rows, cols);
  }
  Place(rows, cols);
  if (tooSmall) DrawNotice(rows, cols);
}

CursesTerminal::Impl::~Impl() {
  curs_set(1);
  endwin();
  if (sentShape != 0) std::fwrite(kDefaultShape.data(), 1, kDefaultShape.size(), out);
  std::fflush(out);
  delscreen(screen);
  guard.reset();
}

void CursesTerminal::Impl::InitColours() {
  const bool colour = has_colors() && start_color() == OK;
  if (colour) assume_default_colors(COLOR_BLACK, COLOR_BLACK);  // pair 0 is black on black
  colourCount = !colour ? 0 : (COLORS >= 16 && COLOR_PAIRS >= 128) ? 16
                            : (COLOR_PAIRS >= 64)                  ? 8
                                                                   : 0;
  for (int a = 0; a < 256; ++a) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    const bool bright = fg >= 8;
    CellLook& look = looks[a];
    look.attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
    if (colourCount == 16) {
      look.pair = static_cast<short>(fg + 16 * bg);
      const short fgColour = static_cast<short>(kCursesColour[fg & 7] + (bright ? 8 : 0));
      if (look.pair != 0) init_pair(look.pair, fgColour, kCursesColour[bg]);
    } else if (colourCount == 8) {
      look.pair = static_cast<short>((fg & 7) + 8 * bg);
      if (look.pair != 0) init_pair(look.pair, kCursesColour[fg & 7], kCursesColour[bg]);
      if (bright) look.attrs |= A_BOLD;
    } else {
      if (bright) look.attrs |= A_BOLD;
      if (bg != 0) look.attrs |= A_REVERSE;
    }
  }
}

// A glyph the terminal would not show one column wide is shown as '?', so a row never shifts.
void CursesTerminal::Impl::InitGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const auto wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    glyphs[b] = wcwidth(wc) == 1 ? wc : L'?';
  }
}

void CursesTerminal::Impl::Draw() {
  if (tooSmall) return;
  for (const CellRun& run : repaintAll ? AllRuns() : ChangedRuns(shown, wanted)) PutRun(run);
  shown = wanted;
  repaintAll = false;
  ApplyCursor();
  wrefresh(stdscr);
  SendShape();
}

void CursesTerminal::Impl::PutRun(const CellRun& run) {
  std::array<cchar_t, kScreenCols> line{};
  for (int i = 0; i < run.length; ++i) {
    const Cell& cell = wanted[run.row * kScreenCols + run.col + i];
    const wchar_t text[2] = {glyphs[cell.ch], L'\0'};
    const CellLook& look = looks[cell.attr];
    setcchar(&line[i], text, look.attrs, look.pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, rowOffset + run.row, colOffset + run.col, line.data(), run.length);
}

void CursesTerminal::Impl::ApplyCursor() {
  const CursorLook look = wantedCursor.look;
  if (sentLook != look) {
    // "Very visible" alone does not show a hidden cursor on every terminal (screen's cvvis),
    // so the block cursor is first made normally visible.
    curs_set(look == CursorLook::Hidden ? 0 : 1);
    if (look == CursorLook::Block) curs_set(2);
    leaveok(stdscr, look == CursorLook::Hidden ? TRUE : FALSE);
    sentLook = look;
  }
  if (look != CursorLook::Hidden) {
    const int shape = look == CursorLook::Thin ? kThinShape : kBlockShape;
    if (shape != sentShape) pendingShape = shape;
  }
  wmove(stdscr, rowOffset + std::clamp(wantedCursor.row, 1, kScreenRows) - 1,
        colOffset + std::clamp(wantedCursor.col, 1, kScreenCols) - 1);
}

// The shape goes out after the refresh has flushed the curses library's output.
void CursesTerminal::Impl::SendShape() {
  if (pendingShape == 0) return;
  std::fflush(out);
  std::fprintf(out, "\x1b[%d q", pendingShape);
  std::fflush(out);
  sentShape = pendingShape;
  pendingShape = 0;
}

void CursesTerminal::Impl::RedrawEverything() {
  werase(stdscr);
  clearok(curscr, TRUE);
  repaintAll = true;
  sentLook.reset();
  sentShape = 0;
}

void CursesTerminal::Impl::Place(int rows, int cols) {
  tooSmall = rows < kScreenRows || cols < kScreenCols;
  rowOffset = tooSmall ? 0 : (rows - kScreenRows) / 2;
  colOffset = tooSmall ? 0 : (cols - kScreenCols) / 2;
}

// Most terminals open at 80x24, one row short. Before the commissioner is asked to enlarge the
// window, the terminal itself is asked (the xterm window-size request, which xterm, VTE-based
// terminals and many others honour; the rest ignore it) and given a moment to answer.
void CursesTerminal::Impl::AskForRoom(int rows, int cols) {
  std::fflush(out);
  std::fprintf(out, "\x1b[8;%d;%dt", std::max(rows, kScreenRows), std::max(cols, kScreenCols));
  std::fflush(out);
  const auto deadline = Clock::now() + std::chrono::milliseconds(kResizeAnswerMs);
  while (Clock::now() < deadline) {
    napms(kResizePollMs);
    winsize ws{};
    if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row >= kScreenRows &&
        ws.ws_col >= kScreenCols) {
      resize_term(ws.ws_row, ws.ws_col);
      return;
    }
  }
}

void CursesTerminal::Impl::OnResize() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  Place(rows, cols);
  RedrawEverything();
  if (tooSmall)
    DrawNotice(rows, cols);
  else
    Draw();
}

void CursesTerminal::Impl::CheckSize() {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (ws.ws_row == rows && ws.ws_col == cols) return;
  resize_term(ws.ws_row, ws.ws_col);
  OnResize();
}

void CursesTerminal::Impl::NoteEmptyWait(bool instant) {
  instantWaits = instant ? instantWaits + 1 : 0;
  if (instantWaits > kMaxInstantWaits)
    throw FatalError(err::kDeviceIo, "the terminal's input has ended");
}

void CursesTerminal::Impl::DrawNotice(int rows, int cols) {
  werase(stdscr);
  const std::string lines[] = {
      "Please enlarge this window",
      "to at least 80 columns by 25 rows.",
      "(It is now " + std::to_string(cols) + " by " + std::to_string(rows) + ".)",
      "",
      "Drag its corner, or set the size in the",
      "terminal's own settings, or type",
      "resize -s 25 80",
      "in its shell before starting the program.",
  };
  constexpr int kLines = static_cast<int>(std::size(lines));
  const CellLook& grey = looks[MakeAttr(7, 0, false)];
  wattr_set(stdscr, grey.attrs, grey.pair, nullptr);
  const int top = std::max(0, (rows - kLines) / 2);
  for (int i = 0; i < kLines && top + i < rows; ++i) {
    const int width = std::min(static_cast<int>(lines[i].size()), cols);
    mvwaddnstr(stdscr, top + i, std::max(0, (cols - width) / 2), lines[i].c_str(), width);
  }
  curs_set(0);
  sentLook = CursorLook::Hidden;
  leaveok(stdscr, TRUE);
  wrefresh(stdscr);
}

CursesTerminal::CursesTerminal() : CursesTerminal(stdout, stdin, "") {}

CursesTerminal::CursesTerminal(std::FILE* out, std::FILE* in, const std::string& termType)
    : impl_(std::make_unique<Impl>(out, in, termType)) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::Present(const PageCells& cells, const CursorState& cursor) {
  impl_->wanted = cells;
  impl_->wantedCursor = cursor;
  impl_->Draw();
}

int CursesTerminal::ReadKey(int timeoutMs) {
  Impl& t = *impl_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    if (const int key = t.decoder.TakeKey()) return key;
    if (t.guard->TakeResumed()) t.OnResize();  // the screen may have changed meanwhile
    const bool escape = t.decoder.Waiting();
    const bool blocking = !escape && (t.tooSmall || timeoutMs < 0);
    const int waitMs = escape ? kEscapeDelayMs : blocking ? kIdleCheckMs : MsUntil(deadline);
    const auto asked = Clock::now();
    wtimeout(stdscr, waitMs);
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
      if (escape) {
        t.decoder.FeedPause();
        continue;
      }
      t.CheckSize();
      if (!blocking && Clock::now() >= deadline) return 0;
      if (blocking) t.NoteEmptyWait(Clock::now() - asked < std::chrono::milliseconds(1));
      continue;
    }
    t.NoteEmptyWait(false);
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      t.OnResize();
    } else if (t.tooSmall) {
      // Keys typed while the request to enlarge is shown are not meant for the program.
    } else if (rc == KEY_CODE_YES) {
      const char* name = keyname(static_cast<int>(ch));
      t.decoder.FeedKeyName(name != nullptr ? name : "");
    } else {
      t.decoder.FeedChar(static_cast<char32_t>(ch));
    }
  }
}

void CursesTerminal::Beep() { beep(); }

int CursesTerminal::ColourCount() const { return impl_->colourCount; }

bool CursesTerminal::TooSmall() const { return impl_->tooSmall; }

}  // namespace gv

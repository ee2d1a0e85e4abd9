// SPDX-License-Identifier: MIT
#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/cell_diff.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/key_decoder.h"
#include "platform/screen_writer.h"
#include "platform/term_codes.h"
#include "platform/terminal_guard.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace gv {
namespace {

// How long an ESC waits for the rest of its sequence. Keys that send sequences deliver them at
// once; a person cannot type ESC and another key this fast.
constexpr int kEscapeDelayMs = 20;

// Keys the terminal itself answers to: Ctrl+Z suspends; Esc and Ctrl+C leave the notice that asks
// for a larger window (the terminal runs without signals, so Ctrl+C is a key like any other).
constexpr int kEscKey = 27, kCtrlC = 3, kCtrlZ = 26;

// How long the answer to the repeat probe is looked for in the input. Nothing waits for it: the
// first page is drawn without repeats, and they are switched on when the answer comes.
constexpr int kProbeAnswerMs = 2000;

// A wait that keeps ending at once with nothing read means the input is gone (end of file); a
// signal ends one wait early, not fifty in a row.
constexpr int kMaxInstantWaits = 50;

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A cursor position report "ESC [ row ; col R" at `at` of `text`: its length and column; a
// length of 0 when the text there is no report, -1 when it may still become one.
struct Report {
  int length = 0;
  int col = 0;
};
Report PositionReportAt(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i == text.size()) return {-1, 0};
  if (text[i++] != '[') return {};
  int fields = 0, value = 0;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 9999);
      digits = true;
    } else if (c == ';' && fields == 0 && digits) {
      fields = 1;
      value = 0;
      digits = false;
    } else if (c == 'R' && fields == 1 && digits) {
      return {static_cast<int>(i + 1 - at), value};
    } else {
      return {};
    }
  }
  return {-1, 0};
}

// The bytes a UTF-8 character that starts with `lead` takes.
std::size_t Utf8Length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// DOS colour numbers 0-7 are blue-green-red ordered; curses' are red-green-blue.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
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

// NO_COLOR (https://no-color.org: set to anything but the empty text) asks for no colours: the
// screen is drawn as on a monochrome terminal.
bool NoColourWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// True when the tty passes a line feed on as it is (no return added).
bool PlainLineFeed(int fd) {
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return false;
  return (mode.c_oflag & OPOST) == 0 || (mode.c_oflag & ONLCR) == 0;
}

}  // namespace

struct CursesTerminal::Impl {
  Impl(std::FILE* outStream, std::FILE* inStream, const std::string& termType);
  ~Impl();

  void InitColours();
  void InitGlyphs();
  void StartProbe();
  bool ReadRaw();
  void DecodeRaw(bool pause);
  bool InputPending();
  void Draw();
  void ApplyCursor(std::string& out);
  void Send(const std::string& bytes);
  void OnResize();
  void CheckSize();
  void Place(int rows, int cols);
  void AskForRoom(int rows, int cols);
  void LeaveIfAsked(int key) const;
  void Suspend();
  void NoteEmptyWait(bool instant);
  void DrawNotice(int rows, int cols);
  void RedrawEverything();

  std::FILE* out;
  std::FILE* in;
  std::optional<TerminalGuard> guard;
  SCREEN* screen = nullptr;
  WINDOW* input = nullptr;  // keys are read through a pad, which the library never repaints
  KeyDecoder decoder;
  TermCodes codes;
  std::array<std::string, 256> glyphs{};
  std::array<Look, 256> looks{};
  std::optional<ScreenWriter> writer;
  int colourCount = 0;
  int termRows = 0;
  int termCols = 0;

  PageCells wanted{};
  CursorState wantedCursor{};
  PageCells shown{};
  bool repaintAll = true;  // what the terminal shows is unknown
  bool tooSmall = false;
  int rowOffset = 0;  // where the 80x25 page starts on a larger terminal: centred
  int colOffset = 0;
  std::optional<CursorLook> sentLook;  // empty: unknown, send it again
  int sentShape = 0;                   // last DECSCUSR shape sent, 0 none
  int instantWaits = 0;
  bool inputReady = false;   // the last wait ended because input was there
  bool drawPending = false;  // a page presented while keys were waiting, drawn before the next wait

  // The repeat probe: until its answer comes (or the time for it is up), the input is read
  // here rather than by the library, the answer taken out and the rest decoded as keys in
  // their order.
  std::string repeatCode;  // the terminal's repeat sequence, used once the answer says it works
  bool probing = false;
  Clock::time_point probeEnd;
  std::string probeInput;  // input read while probing, not yet decoded
};

CursesTerminal::Impl::Impl(std::FILE* outStream, std::FILE* inStream, const std::string& termType)
    : out(outStream), in(inStream) {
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
  // The library only reads keys: the screen is written by this terminal's own writer, which
  // keeps the colours from one refresh to the next instead of resetting them after each.
  input = newpad(1, 1);
  keypad(input, TRUE);
  meta(input, TRUE);
  intrflush(input, FALSE);
  set_escdelay(kEscapeDelayMs);
  codes = TermCodes::FromTerminfo(PlainLineFeed(fileno(out)));
  InitColours();
  InitGlyphs();
  const std::string enter = Capability("smcup") + Capability("smkx") + codes.civis;
  guard->Arm(Capability("sgr0") + codes.cnorm + std::string(kDefaultShape) + Capability("rmkx") +
                 Capability("rmcup"),
             enter);
  Send(enter);
  sentLook = CursorLook::Hidden;
  StartProbe();
  writer.emplace(codes, glyphs, looks);
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  Place(rows, cols);
  if (tooSmall) {
    DrawNotice(rows, cols);
    AskForRoom(rows, cols);
  }
}

CursesTerminal::Impl::~Impl() {
  std::string leave = Capability("sgr0") + codes.cnorm;
  if (sentShape != 0) leave += kDefaultShape;
  Send(leave);
  endwin();
  std::fflush(out);
  delwin(input);
  delscreen(screen);
  guard.reset();
}

// Many terminals call themselves xterm-256color without carrying out its repeat sequence, and a
// multiplexer may not pass it on: a repeat that does nothing would leave cells unpainted. So the
// terminal is asked: a glyph beyond ASCII (some repeat only ASCII) repeated four times, then
// where the cursor is. Only a terminal that answers with the sixth column repeats. Nothing waits
// for the answer: the page is drawn at once without repeats (over the probe), and the answer is
// taken out of the input when it comes (DecodeRaw), keys typed meanwhile kept in their order.
void CursesTerminal::Impl::StartProbe() {
  repeatCode = codes.rep;
  codes.rep.clear();
  if (repeatCode.empty()) return;
  const std::string tail = TermCodes::Param(repeatCode, 'x', 5);  // the glyph and 4 more
  if (tail.empty() || tail[0] != 'x') return;
  Send(TermCodes::Param(codes.cup, 0, 0) + glyphs[176] /* light shade */ + tail.substr(1) +
       "\x1b[6n");
  probing = true;
  probeEnd = Clock::now() + std::chrono::milliseconds(kProbeAnswerMs);
}

// Reads what the terminal has sent, without waiting; true when anything came.
bool CursesTerminal::Impl::ReadRaw() {
  bool got = false;
  for (;;) {
    pollfd fd{fileno(in), POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
    std::array<char, 256> bytes{};
    const ssize_t n = ::read(fileno(in), bytes.data(), bytes.size());
    if (n <= 0) break;
    probeInput.append(bytes.data(), static_cast<std::size_t>(n));
    got = true;
  }
  return got;
}

// Decodes the input read while probing: the probe's answer switches repeats on (or leaves them
// off) and goes; every other byte is a key's. A part that may still become an answer or a
// character waits for more, unless nothing more came within the escape delay (`pause`).
void CursesTerminal::Impl::DecodeRaw(bool pause) {
  std::size_t i = 0;
  while (i < probeInput.size()) {
    if (probeInput[i] == '\x1b' && probing) {
      const Report report = PositionReportAt(probeInput, i);
      if (report.length < 0 && !pause) break;
      if (report.length > 0) {
        probing = false;
        if (report.col == 6) {
          codes.rep = repeatCode;
          writer.emplace(codes, glyphs, looks);
          writer->Place(rowOffset, colOffset, termCols);
        }
        i += static_cast<std::size_t>(report.length);
        continue;
      }
    }
    if (i + Utf8Length(probeInput[i]) > probeInput.size() && !pause) break;
    decoder.FeedChar(NextUtf8(probeInput, i));
  }
  probeInput.erase(0, i);
  if (pause && decoder.Waiting()) decoder.FeedPause();
}

// Keys typed ahead: a page presented now would be drawn over at once.
bool CursesTerminal::Impl::InputPending() {
  if (!probeInput.empty() || decoder.HasKey()) return true;
  pollfd fd{fileno(in), POLLIN, 0};
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void CursesTerminal::Impl::InitColours() {
  const int colours = tigetnum("colors");
  const bool setColours = !codes.setaf.empty() && !codes.setab.empty() && !NoColourWanted();
  colourCount = !setColours ? 0 : colours >= 16 ? 16 : colours >= 8 ? 8 : 0;
  for (int a = 0; a < 256; ++a) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    const bool bright = fg >= 8;
    Look& look = looks[a];
    look.blink = (a & 0x80) != 0;
    if (colourCount == 16) {
      look.fg = kCursesColour[fg & 7] + (bright ? 8 : 0);
      look.bg = kCursesColour[bg];
    } else if (colourCount == 8) {
      look.fg = kCursesColour[fg & 7];
      look.bg = kCursesColour[bg];
      look.bold = bright;
    } else {
      look.bold = bright;
      look.reverse = bg != 0;
    }
  }
}

// A glyph the terminal would not show one column wide is shown as '?', so a row never shifts.
void CursesTerminal::Impl::InitGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const auto wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    glyphs[b].clear();
    AppendUtf8(glyphs[b], wcwidth(wc) == 1 ? static_cast<char32_t>(wc) : U'?');
  }
}

void CursesTerminal::Impl::Draw() {
  if (tooSmall) return;
  drawPending = false;
  std::string bytes;
  if (repaintAll) writer->Clear(bytes);
  writer->Cells(bytes, shown, wanted, repaintAll);
  shown = wanted;
  repaintAll = false;
  ApplyCursor(bytes);
  Send(bytes);
}

void CursesTerminal::Impl::ApplyCursor(std::string& bytes) {
  const CursorLook look = wantedCursor.look;
  if (sentLook != look) {
    // "Very visible" alone does not show a hidden cursor on every terminal (screen's cvvis),
    // so the block cursor is first made normally visible.
    if (look == CursorLook::Hidden) bytes += codes.civis;
    if (look != CursorLook::Hidden) bytes += codes.cnorm;
    if (look == CursorLook::Block) bytes += codes.cvvis;
    sentLook = look;
  }
  if (look == CursorLook::Hidden) return;
  writer->MoveTo(bytes, std::clamp(wantedCursor.row, 1, kScreenRows) - 1,
                 std::clamp(wantedCursor.col, 1, kScreenCols) - 1);
  const int shape = look == CursorLook::Thin ? kThinShape : kBlockShape;
  if (shape != sentShape) {
    bytes += "\x1b[" + std::to_string(shape) + " q";
    sentShape = shape;
  }
}

// One write for all a refresh sends: stdio would split it at its last line feed on a terminal
// (line buffering). What the library wrote through the stream (a beep) goes first.
void CursesTerminal::Impl::Send(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fflush(out);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fileno(out), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: its input ends the program
    done += static_cast<std::size_t>(n);
  }
}

void CursesTerminal::Impl::RedrawEverything() {
  repaintAll = true;
  sentLook.reset();
  sentShape = 0;
  writer->Forget();
}

void CursesTerminal::Impl::Place(int rows, int cols) {
  termRows = rows;
  termCols = cols;
  tooSmall = rows < kScreenRows || cols < kScreenCols;
  rowOffset = tooSmall ? 0 : (rows - kScreenRows) / 2;
  colOffset = tooSmall ? 0 : (cols - kScreenCols) / 2;
  writer->Place(rowOffset, colOffset, cols);
}

// Most terminals open at 80x24, one row short. Besides the notice, the terminal itself is asked
// to grow (the xterm window-size request, which xterm, VTE-based terminals and many others honour;
// the rest ignore it). Nothing waits for the answer: a terminal that grows sends SIGWINCH, and the
// page is drawn then.
void CursesTerminal::Impl::AskForRoom(int rows, int cols) {
  Send("\x1b[8;" + std::to_string(std::max(rows, kScreenRows)) + ";" +
       std::to_string(std::max(cols, kScreenCols)) + "t");
}

// While the notice is shown the program cannot be seen, and keys are not meant for it; Esc, q and
// Ctrl+C leave. Leaving is the ordinary end of the program, with the terminal given back, a
// console line and status 2 (the program could not be used as started).
void CursesTerminal::Impl::LeaveIfAsked(int key) const {
  if (key != kEscKey && key != 'q' && key != 'Q' && key != kCtrlC) return;
  // One line that fits the console: in tmux the status line is the usual missing row.
  const char* tmux = std::getenv("TMUX");
  throw ProgramExit(2, "the window is " + std::to_string(termCols) + "x" +
                           std::to_string(termRows) + ", it needs 80x25; " +
                           (tmux != nullptr && *tmux != '\0' ? "in tmux: tmux set status off"
                                                             : "enlarge it and start again"));
}

// Ctrl+Z: the terminal is given back and the program stops, as in any program of a shell with
// job control; `fg` sets the terminal up again and the page is drawn whole. A program started
// without job control (SIGTSTP ignored) could never be continued: the key only beeps there.
void CursesTerminal::Impl::Suspend() {
  std::fflush(out);
  if (!guard->Suspend()) beep();
}

void CursesTerminal::Impl::OnResize() {
  const int rows = termRows, cols = termCols;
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
  if (ws.ws_row == termRows && ws.ws_col == termCols) return;
  resize_term(ws.ws_row, ws.ws_col);
  termRows = ws.ws_row;
  termCols = ws.ws_col;
  OnResize();
}

void CursesTerminal::Impl::NoteEmptyWait(bool instant) {
  instantWaits = instant ? instantWaits + 1 : 0;
  if (instantWaits > kMaxInstantWaits)
    throw FatalError(err::kDeviceIo, "the terminal's input has ended");
}

void CursesTerminal::Impl::DrawNotice(int rows, int cols) {
  std::string bytes;
  writer->Forget();
  writer->Clear(bytes);
  const std::string lines[] = {
      "Please enlarge this window",
      "to at least 80 columns by 25 rows.",
      "(It is now " + std::to_string(cols) + " by " + std::to_string(rows) + ".)",
      "",
      "Drag the window's corner, or set 25 rows",
      "in the terminal's own settings (profile).",
      "In tmux the status line takes a row:",
      "tmux set status off",
      "",
      "The program appears as soon as there is room.",
      "Esc, q or Ctrl+C: leave the program",
  };
  constexpr int kLines = static_cast<int>(std::size(lines));
  const Look& grey = looks[MakeAttr(7, 0, false)];
  const int top = std::max(0, (rows - kLines) / 2);
  for (int i = 0; i < kLines && top + i < rows; ++i) {
    const int width = std::min(static_cast<int>(lines[i].size()), cols);
    if (width == 0) continue;
    writer->Text(bytes, top + i, std::max(0, (cols - width) / 2),
                 std::string_view(lines[i]).substr(0, static_cast<std::size_t>(width)), grey);
  }
  bytes += codes.civis;
  sentLook = CursorLook::Hidden;
  Send(bytes);
  // What the notice wrote is not the page: the page is drawn whole once there is room.
  writer->Forget();
}

CursesTerminal::CursesTerminal() : CursesTerminal(stdout, stdin, "") {}

CursesTerminal::CursesTerminal(std::FILE* out, std::FILE* in, const std::string& termType)
    : impl_(std::make_unique<Impl>(out, in, termType)) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::Present(const PageCells& cells, const CursorState& cursor) {
  impl_->wanted = cells;
  impl_->wantedCursor = cursor;
  // Keys that arrived together are painted once, as curses' typeahead check does: the page is
  // drawn when no key is left to take.
  if (impl_->InputPending()) {
    impl_->drawPending = true;
    return;
  }
  impl_->Draw();
}

int CursesTerminal::ReadKey(int timeoutMs) {
  Impl& t = *impl_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    if (const int key = t.decoder.TakeKey()) {
      if (key == kCtrlZ) {
        t.Suspend();
      } else if (t.tooSmall) {
        t.LeaveIfAsked(key);
      } else {
        return key;
      }
      continue;
    }
    if (t.guard->TakeResumed()) t.OnResize();  // the screen may have changed meanwhile
    if (t.guard->TakeResized()) t.CheckSize();
    if (t.probing && Clock::now() >= t.probeEnd) t.probing = false;
    if (t.probing || !t.probeInput.empty()) {
      const bool got = t.ReadRaw();
      t.DecodeRaw(false);
      if (t.inputReady) t.NoteEmptyWait(!got);
      t.inputReady = false;
      if (got) continue;
      // A part of a sequence, or of a character, is complete once nothing follows it within
      // the escape delay, as the library's own reading has it.
      if (!t.probeInput.empty() || t.decoder.Waiting()) {
        pollfd fd{fileno(t.in), POLLIN, 0};
        if (::poll(&fd, 1, kEscapeDelayMs) <= 0) t.DecodeRaw(true);
        continue;
      }
    } else {
      // Whatever the library has read or can read now, without waiting. After an ESC it has
      // already waited the escape delay for the rest of a sequence, so what belongs to the ESC
      // (an Alt+key's character) is here by now: the Esc key costs one delay, not two.
      bool gotInput = false;
      for (;;) {
        wtimeout(t.input, 0);
        wint_t ch = 0;
        const int rc = wget_wch(t.input, &ch);
        if (rc == ERR) break;
        gotInput = true;
        if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
          t.CheckSize();
        } else if (rc == KEY_CODE_YES) {
          const char* name = keyname(static_cast<int>(ch));
          t.decoder.FeedKeyName(name != nullptr ? name : "");
        } else {
          t.decoder.FeedChar(static_cast<char32_t>(ch));
        }
      }
      if (t.decoder.Waiting()) t.decoder.FeedPause();
      // Input that was said to be there and gave nothing, time after time, has ended.
      if (t.inputReady) t.NoteEmptyWait(!gotInput);
      t.inputReady = false;
      if (gotInput) continue;
    }
    if (t.decoder.HasKey()) continue;
    if (t.drawPending) t.Draw();
    const bool blocking = t.tooSmall || timeoutMs < 0;
    if (!blocking && Clock::now() >= deadline) return 0;
    // Wait for input, a resize or a continue; nothing else wakes the program.
    t.guard->DrainWake();
    pollfd fds[2] = {{fileno(t.in), POLLIN, 0}, {t.guard->WakeFd(), POLLIN, 0}};
    const int ready =
        ::poll(fds, t.guard->WakeFd() >= 0 ? 2 : 1, blocking ? -1 : MsUntil(deadline));
    t.inputReady = ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
}

void CursesTerminal::Beep() { beep(); }

int CursesTerminal::ColourCount() const { return impl_->colourCount; }

bool CursesTerminal::TooSmall() const { return impl_->tooSmall; }

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "platform/terminal_check.h"

#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace gv {
namespace {

// Checks in turn that both descriptors are terminals, that TERM is set, that its terminfo entry
// loads and that the entry allows cursor addressing. The first check that fails supplies the
// message, and each later one relies on those before it.
constexpr const char* kHowToSet =
    "set TERM to your terminal's type, for example TERM=xterm-256color";

// tigetstr has two failure values: null for an absent capability and -1 for a name that is no
// string capability.
bool HasString(const char* capability) {
  const char* s = tigetstr(capability);
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::string TerminalProblem(int inFd, int outFd, const char* term) {
  const bool inTty = isatty(inFd) == 1, outTty = isatty(outFd) == 1;
  if (!inTty || !outTty) {
    const char* which = !inTty && !outTty ? "standard input and output are"
                        : !inTty          ? "standard input is"
                                          : "standard output is";
    return std::string(which) +
           " not a terminal: this is a full-screen program; start it in a terminal window (over "
           "ssh, with ssh -t)";
  }
  if (term == nullptr || *term == '\0')
    return std::string("TERM is not set, so the terminal's type is unknown; ") + kHowToSet;
  const std::string value = term;
  int status = 0;
  // Passing `status` makes setupterm return its error; with a null pointer it would print a
  // message and exit.
  if (setupterm(term, outFd, &status) != OK) {
    if (status == -1)
      return "TERM=" + value + ": no terminal descriptions (terminfo) are installed here";
    return "TERM=" + value + " is a terminal type this system does not know (no terminfo entry); " +
           kHowToSet;
  }
  // A dumb or hard-copy terminal cannot put a character at a row and column.
  const bool canDraw = HasString("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
  // Frees the entry loaded for this check, so the capabilities have to be read before this.
  del_curterm(cur_term);
  if (!canDraw)
    return "TERM=" + value + " cannot draw a full screen (no cursor addressing); " + kHowToSet;
  return {};
}

}  // namespace gv

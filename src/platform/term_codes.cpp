// SPDX-License-Identifier: MIT
#include "platform/term_codes.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace gv {
namespace {

// Copies capabilities from the loaded terminfo entry into strings and flags, so that a missing one
// is simply empty or false. The curses library must have loaded an entry before FromTerminfo runs;
// Param then expands the copied strings on demand.
std::string Str(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// tigetflag gives -1 for a name that is no boolean capability, hence the test for above zero.
bool Flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

TermCodes TermCodes::FromTerminfo(bool plainLineFeed) {
  TermCodes t;
  t.cup = Str("cup");
  t.hpa = Str("hpa");
  t.vpa = Str("vpa");
  t.cuf = Str("cuf");
  t.cub = Str("cub");
  t.cud = Str("cud");
  t.cuu = Str("cuu");
  t.cuf1 = Str("cuf1");
  t.cub1 = Str("cub1");
  t.cud1 = Str("cud1");
  t.cuu1 = Str("cuu1");
  t.cr = Str("cr");
  // A line feed that the tty turns into return and line feed does not keep the column.
  if (t.cud1 == "\n" && !plainLineFeed) t.cud1.clear();
  t.sgr0 = Str("sgr0");
  t.setaf = Str("setaf");
  t.setab = Str("setab");
  t.blink = Str("blink");
  t.bold = Str("bold");
  t.rev = Str("rev");
  t.rep = Str("rep");
  t.ech = Str("ech");
  t.el = Str("el");
  t.civis = Str("civis");
  t.cnorm = Str("cnorm");
  t.cvvis = Str("cvvis");
  t.clear = Str("clear");
  t.backColourErase = Flag("bce");
  t.newlineGlitch = Flag("xenl");
  return t;
}

std::string TermCodes::Param(const std::string& capability, int a, int b) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), a, b);
  // The library reuses its result buffer, so the text is copied before another call can overwrite
  // it.
  return s == nullptr ? std::string() : std::string(s);
}

}  // namespace gv

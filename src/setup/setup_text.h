#pragma once
// Texts that the commissioner gives on the command line or in a list file, made into the
// league's stored text.
#include <stdexcept>
#include <string>
#include <string_view>

namespace gv {

// A mistake in what the commissioner asked for; its message says what and where.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `utf8` with blanks removed on both sides, at most `width` characters of printable ASCII (the
// part of the PC character set that every terminal shows alike). Throws SetupError naming `what`
// for any other character or a text that is too long: a name is refused rather than cut or
// changed behind the commissioner's back.
std::string LeagueText(std::string_view utf8, int width, std::string_view what);

}  // namespace gv

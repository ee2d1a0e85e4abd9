#include "setup/setup_text.h"

namespace gv {

std::string LeagueText(std::string_view utf8, int width, std::string_view what) {
  const auto first = utf8.find_first_not_of(' ');
  const auto last = utf8.find_last_not_of(' ');
  utf8 = first == std::string_view::npos ? std::string_view{} : utf8.substr(first, last - first + 1);
  for (unsigned char c : utf8)
    if (c < 32 || c > 126)
      throw SetupError(std::string(what) + " \"" + std::string(utf8) +
                       "\" holds a character that the league files cannot store");
  if (static_cast<int>(utf8.size()) > width)
    throw SetupError(std::string(what) + " \"" + std::string(utf8) + "\" is longer than " +
                     std::to_string(width) + " characters");
  return std::string(utf8);
}

}  // namespace gv

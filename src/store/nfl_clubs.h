// SPDX-License-Identifier: MIT
#pragma once
// The 32 clubs of the National Football League as they play today: city and nickname as the
// clubs use them, and the abbreviation the open nflverse statistics files give each club.
#include <span>
#include <string_view>

namespace gv {

struct NflClub {
  std::string_view city;
  std::string_view nickname;
  std::string_view abbreviation;  // as the nflverse files write it today
};

// The clubs in the order of their cities, ARI to WAS.
std::span<const NflClub> NflClubs();

// The club (by its nickname) that an abbreviation of the statistics files names, today's or an
// older one (OAK, SD, STL, LAR, WSH); empty for none. Matched without regard to case.
std::string_view NflNicknameOf(std::string_view abbreviation);

}  // namespace gv

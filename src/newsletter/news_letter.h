// SPDX-License-Identifier: MIT
#pragma once
// "Print NewsLetter": the week's newsletter for the owners, to the printer in as many copies as
// wanted or to news.prn in the data directory. Producing it closes the week's transaction log:
// transact.dat is deleted once the newsletter is completely out, and only then, so a printout
// that fails part-way loses no transaction.
#include "session/session.h"

namespace gv {

inline constexpr const char* kNewsLetterFileName = "news.prn";

void NewsLetter(Session& s);

}  // namespace gv

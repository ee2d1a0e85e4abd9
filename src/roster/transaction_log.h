// SPDX-License-Identifier: MIT
#pragma once
// transact.dat: the league's transactions since the last newsletter, one text line each (CR LF,
// cp437), after the heading line. Lines are only ever appended, as each transaction completes;
// the newsletter prints the file and deletes it.
//
// Every append opens the file, writes its one line and closes it again, so a transaction is on
// disk the moment it is complete. A command that keeps the log open while it runs needs nothing
// more than CreateTransactionLog when it starts.
#include <string>
#include <string_view>

#include "platform/files.h"

namespace gv {

inline constexpr const char* kTransactionLogName = "transact.dat";

// "*** TRANSACTIONS ***" centred in 80 columns: 30 blanks, the heading, 30 blanks.
std::string TransactionLogHeading();

// Creates transact.dat holding the heading alone when there is no such file.
void CreateTransactionLog(FileSystem& files);

// Appends one line, creating the file with its heading first when it is missing (after a
// newsletter earlier in the run). A failed write ends in the fatal-error window and leaves no
// part of the line behind.
void AppendTransaction(FileSystem& files, std::string_view line);

// The lines of each kind of transaction. `player` is the record's name: trailing blanks are
// removed here, leading ones stay. `team` is a team's name as the Session holds it, `date` the
// league date "MM-DD-YYYY"; the lines that carry a short date take its month and day.
std::string PositionChangeLine(std::string_view player, std::string_view oldLabel,
                               std::string_view newLabel, std::string_view team,
                               std::string_view date);
std::string ExtensionLine(std::string_view player, int years, std::string_view team,
                          std::string_view date);
std::string ReleaseLine(std::string_view player, std::string_view team, std::string_view date);
std::string FreeAgentLine(std::string_view player, std::string_view team, std::string_view date);
std::string TradeLine(std::string_view player, std::string_view givingTeam,
                      std::string_view receivingTeam);
// A team's amount due set to zero by the season close-out: what it owed (below zero, what it
// was owed) as money, "Harbor Hawks balance of $21.50 cleared at close-out 12-31".
std::string BalanceClearedLine(std::string_view team, double amountDue, std::string_view date);

}  // namespace gv

// SPDX-License-Identifier: MIT
#include "roster/transaction_log.h"

#include <vector>

#include "platform/files.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {
namespace {

// Month and day of the league date.
std::string ShortDate(std::string_view date) { return std::string(date.substr(0, 5)); }

}  // namespace

std::string TransactionLogHeading() {
  std::string heading = "*** TRANSACTIONS ***";
  return CenterText(heading, 80);
}

void CreateTransactionLog(FileSystem& files) {
  // An existing log is left alone, as rewriting it would lose the transactions already listed.
  if (files.FileExists(kTransactionLogName)) return;
  const std::vector<std::string> lines{TransactionLogHeading()};
  files.WriteTextFileAtomic(kTransactionLogName, lines);
}

void AppendTransaction(FileSystem& files, std::string_view line) {
  // Runs before every append, so the heading stands above the first transaction even when the file
  // was deleted since the last one.
  CreateTransactionLog(files);
  files.AppendTextLine(kTransactionLogName, line);
}

std::string PositionChangeLine(std::string_view player, std::string_view oldLabel,
                               std::string_view newLabel, std::string_view team,
                               std::string_view date) {
  // Only the player's name is trimmed; the labels and the team go in as given. With the date
  // "10-04-1993" the line ends in "10-04".
  return RTrim(player) + " moved from " + std::string(oldLabel) + " to " + std::string(newLabel) +
         " by " + std::string(team) + " " + ShortDate(date);
}

std::string ExtensionLine(std::string_view player, int years, std::string_view team,
                          std::string_view date) {
  // There is no blank after "guaranteed" because the number text brings its own: 3 becomes " 3",
  // giving "guaranteed 3 year contract".
  return RTrim(player) + " signed to guaranteed" + NumberText(years) + " year contract by " +
         std::string(team) + " " + ShortDate(date);
}

std::string ReleaseLine(std::string_view player, std::string_view team, std::string_view date) {
  // Trailing blanks in the team's name would stay in front of the date.
  return RTrim(player) + " released by " + std::string(team) + " " + ShortDate(date);
}

std::string FreeAgentLine(std::string_view player, std::string_view team, std::string_view date) {
  // Carries the whole date, year included, where the other dated lines are cut to month and day.
  return RTrim(player) + " signed as free agent by " + std::string(team) + " " + std::string(date);
}

std::string TradeLine(std::string_view player, std::string_view givingTeam,
                      std::string_view receivingTeam) {
  // The one kind of line without a date.
  return RTrim(player) + " traded by " + std::string(givingTeam) + " to " +
         std::string(receivingTeam);
}

std::string BalanceClearedLine(std::string_view team, double amountDue, std::string_view date) {
  // The money text supplies the blank after "of", so adding one here would double it.
  return std::string(team) + " balance of" + FormatMoney(amountDue) + " cleared at close-out " +
         ShortDate(date);
}

}  // namespace gv

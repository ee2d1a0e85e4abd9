// SPDX-License-Identifier: MIT
#include "roster/charge_fee.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/errors.h"
#include "session/session.h"
#include "store/record_file.h"
#include "store/rollback_journal.h"
#include "store/team_record.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// Beyond this no value to cents is written in 8 characters, and the number text of a double
// stays in fixed form below it.
constexpr double kNoAmountFits = 1e8;

// The number text completed to two decimals: " 15" -> " 15.00", " 12.5" -> " 12.50"; a minus sign
// follows the blank of the money text (" -3.00").
std::string MoneyStyle(const std::string& number) {
  std::string text = number;
  const auto point = text.find('.');
  if (point == std::string::npos)
    text += ".00";
  else
    text.resize(std::max(text.size(), point + 3), '0');
  return text.front() == '-' ? " " + text : text;
}

}  // namespace

std::optional<std::string> AmountDueText(double value, DueStyle style) {
  if (!(std::fabs(value) < kNoAmountFits)) return std::nullopt;
  const std::string number = NumberText(RoundTo(value, -2) + 0.0);
  const std::string preferred = style == DueStyle::kMoney ? MoneyStyle(number) : number;
  for (const std::string& text : {preferred, number}) {
    if (text.size() <= static_cast<std::size_t>(kAmountDueWidth)) return text;
    if (text.front() == ' ' && text.size() == static_cast<std::size_t>(kAmountDueWidth) + 1)
      return text.substr(1);
  }
  return std::nullopt;
}

std::optional<std::string> AmountDueAfterCharge(Session& s, int team, double amount) {
  const TeamRecord charged = ReadRecord<TeamRecord>(s.Mgmt(), team);
  return AmountDueText(ParseNumber(charged.amountDue) + amount);
}

bool FeeFits(Session& s, int team, double amount) {
  if (AmountDueAfterCharge(s, team, amount)) return true;
  RefusalAlert(
      s.ui,
      {RTrim(s.teamNames[static_cast<std::size_t>(team)]),
       "Its Amount Due Would Not Fit Its 8 Places", "Nothing Was Recorded", "Press Any Key"},
      16, 16);
  return false;
}

void ChargeTeamFee(Session& s, int team, double amount) {
  // The team's record and the prize fund change together or not at all.
  RollbackJournal unit(
      s.files, "fee",
      "Team Fee: " + RTrim(s.teamNames[static_cast<std::size_t>(team)]) + FormatMoney(amount));
  RecordFile& mgmt = s.Mgmt();
  TeamRecord charged = ReadRecord<TeamRecord>(mgmt, team);
  const std::optional<std::string> due = AmountDueText(ParseNumber(charged.amountDue) + amount);
  if (!due) throw FatalError(err::kOverflow, "amount due of team " + std::to_string(team));
  charged.amountDue = *due;
  charged.expenditures += amount;
  WriteRecord(mgmt, team, charged);

  TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  league.expenditures += amount;
  WriteRecord(mgmt, kLeagueInfoRecord, league);
  unit.Commit();
}

}  // namespace gv

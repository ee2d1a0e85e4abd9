#include "roster/charge_fee.h"

#include "session/session.h"
#include "store/record_file.h"
#include "store/team_record.h"
#include "ui/numtext.h"

namespace gv {

std::string AmountDueText(double value) {
  return NumberText(static_cast<float>(value)).substr(0, kAmountDueWidth);
}

void ChargeTeamFee(Session& s, int team, double amount) {
  RecordFile& mgmt = s.Mgmt();
  TeamRecord charged = ReadRecord<TeamRecord>(mgmt, team);
  charged.amountDue = AmountDueText(ParseNumber(charged.amountDue) + amount);
  charged.expenditures += amount;
  WriteRecord(mgmt, team, charged);

  TeamRecord league = ReadRecord<TeamRecord>(mgmt, kLeagueInfoRecord);
  league.expenditures += amount;
  WriteRecord(mgmt, kLeagueInfoRecord, league);
}

}  // namespace gv

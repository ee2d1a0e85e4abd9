// SPDX-License-Identifier: MIT
#pragma once
// Asking the commissioner for a league date.
#include <string>

#include "ui/ui.h"

namespace gv {

// The date-entry box: six digit places MM/DD/YY typed from the keyboard. Returns
// "MM-DD-YYYY" built from the digits typed, the year read by WindowedYear (shorter when places
// were left empty, a short year after "19"), or an empty text after Esc. `currentDate` is shown as
// the date in force.
std::string DateEntry(Ui& ui, const std::string& currentDate);

// Makes `date` a date the league may run on, showing it as not valid and asking for another
// (DateEntry) as long as it is not; Esc keeps the text and asks again. Then stores it in
// `currentDate` and returns its long form (LongDateOf).
std::string CheckDate(Ui& ui, std::string& date, std::string& currentDate);

// The Reset Date command on a cleared screen: asks for a date and, unless the commissioner
// pressed Esc, makes it the league date: `currentDate`, `longDate` and `currentYear` change
// together. Returns false (nothing changed) after Esc, also Esc after a refused date.
bool ResetLeagueDate(Ui& ui, std::string& currentDate, std::string& longDate, int& currentYear);

}  // namespace gv

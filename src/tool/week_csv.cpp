// SPDX-License-Identifier: MIT
#include "tool/week_csv.h"

#include <map>

#include "tool/league_check.h"
#include "tool/league_report.h"
#include "ui/numtext.h"
#include "ui/text.h"

namespace gv {

// Turns the text of a week file into WeekLine records in one pass. ReadCsvRecord cuts off one
// record and advances the caller's offset and line counter, so repeated calls walk through the
// text. ParseWeekCsv takes the first record that is not blank as the header, maps its columns to
// entry numbers and reads the later records through that map. A fault in the file's shape throws,
// while a field that is no number is only noted in its line, so parsing goes on.
std::vector<std::string> ReadCsvRecord(std::string_view text, std::size_t& i, int& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Tested before the closing quote, or "a""b" would end at its second quote instead of giving
      // a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n' || c == '\r') {
      // Steps over the CR of a CR LF, so that the pair counts as one line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      ++line;
      return fields;
    } else {
      fields.back() += c;
    }
  }
  // The text ended without a line end; its last line still counts.
  ++line;
  return fields;
}

namespace {

// A record of nothing but commas, such as ",,", is blank too.
bool Blank(const std::vector<std::string>& fields) {
  for (const auto& f : fields)
    if (!Trim(f).empty()) return false;
  return true;
}

}  // namespace

const std::array<std::string, kWeekColumns + 1>& WeekColumnNames() {
  static const std::array<std::string, kWeekColumns + 1> kNames = [] {
    std::array<std::string, kWeekColumns + 1> names{};
    for (int s = 1; s <= kStatCount; ++s)
      names[static_cast<std::size_t>(s)] = StatShortNames()[static_cast<std::size_t>(s)];
    names[kWeekColumns] = "def_td";
    return names;
  }();
  return kNames;
}

std::vector<WeekLine> ParseWeekCsv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  std::size_t i = 0;
  int line = 0;
  std::vector<std::string> header;
  while (i < text.size() && header.empty()) {
    auto fields = ReadCsvRecord(text, i, line);
    if (!Blank(fields)) header = std::move(fields);
  }
  if (header.empty()) throw WeekCsvError("the file has no header row");
  const int headerLine = line;

  // Where each entry's column is: -1 for none; player and team as entries 0 and 16.
  std::array<int, kWeekColumns + 2> column;
  column.fill(-1);
  std::map<std::string, int> entryOf{{"player", 0}, {"team", kWeekColumns + 1}};
  for (int e = 1; e <= kWeekColumns; ++e)
    entryOf[WeekColumnNames()[static_cast<std::size_t>(e)]] = e;
  for (std::size_t c = 0; c < header.size(); ++c) {
    const std::string name = LowerCase(Trim(header[c]));
    const auto found = entryOf.find(name);
    const std::string where = "line " + std::to_string(headerLine) + ": ";
    if (found == entryOf.end())
      throw WeekCsvError(
          where + "unknown column \"" + Trim(header[c]) +
          "\" (the columns are player, team and the statistics of gridvane-tool(1))");
    // A reference to the entry's slot: -1 until a header field claims it, so a second claim is
    // seen even when the first was column 0.
    int& at = column[static_cast<std::size_t>(found->second)];
    if (at >= 0) throw WeekCsvError(where + "the column " + name + " is named twice");
    at = static_cast<int>(c);
  }
  if (column[0] < 0 || column[kWeekColumns + 1] < 0)
    throw WeekCsvError("line " + std::to_string(headerLine) +
                       ": the header must name the columns player and team");

  std::vector<WeekLine> lines;
  while (i < text.size()) {
    // `line` counts the lines already read, so this is the record's first line even when a quoted
    // field spreads it over several.
    const int number = line + 1;
    const auto fields = ReadCsvRecord(text, i, line);
    if (Blank(fields)) continue;
    // Fewer fields are allowed: `field` gives an empty text for the missing ones, which leaves
    // their values unset.
    if (fields.size() > header.size())
      throw WeekCsvError("line " + std::to_string(number) + ": " + std::to_string(fields.size()) +
                         " fields, more than the " + std::to_string(header.size()) +
                         " columns of the header");
    const auto field = [&](int entry) -> std::string {
      const int c = column[static_cast<std::size_t>(entry)];
      return c >= 0 && static_cast<std::size_t>(c) < fields.size()
                 ? Trim(fields[static_cast<std::size_t>(c)])
                 : std::string();
    };
    WeekLine w;
    w.lineNumber = number;
    w.player = field(0);
    w.team = field(kWeekColumns + 1);
    for (int e = 1; e <= kWeekColumns; ++e) {
      const std::string value = field(e);
      if (value.empty()) continue;
      // A space left inside after trimming, as in "1 2", makes the value bad whatever IsNumberText
      // says.
      if (value.find(' ') != std::string::npos || !IsNumberText(value))
        w.bad.push_back(WeekColumnNames()[static_cast<std::size_t>(e)] + " \"" + value + "\"");
      else
        w.values[static_cast<std::size_t>(e)] = ParseNumber(value);
      // Kept for good and bad values alike.
      w.texts[static_cast<std::size_t>(e)] = value;
    }
    lines.push_back(std::move(w));
  }
  return lines;
}

}  // namespace gv

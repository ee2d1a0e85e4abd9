// SPDX-License-Identifier: MIT
#include "shell/fatal_error.h"

#include "platform/settings.h"
#include "session/session.h"
#include "ui/keyboard.h"
#include "ui/numtext.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace gv {
namespace {

// The header is centred in 60 columns; no line may be wider, so the window keeps its place
// and width whatever the installation's contact texts say.
constexpr std::size_t kLineWidth = 60;

// The four-space indent counts towards the limit, so 56 characters of the contact text remain and
// a longer one loses its end.
std::string ContactLine(const Settings& settings, std::string_view key, std::string_view text) {
  return ("    " + settings.Get(key, text)).substr(0, kLineWidth);
}

}  // namespace

// Only the numbers listed here get advice of their own. Any other number, including one added to
// the program later, falls to Report.
ErrorCategory CategoryOf(int number) {
  switch (number) {
    case 7:
    case 14:
    case 25:
    case 27:
    case 57:
    case 61:
    case 67:
    case 68:
    case 70:
    case 71:
    case 72:
    case 76: return ErrorCategory::Equipment;
    case 75: return ErrorCategory::Handles;
    default: return ErrorCategory::Report;
  }
}

std::vector<std::string> FatalErrorLines(int number, const std::string& contextName,
                                         const Settings& settings) {
  std::string header =
      "ERROR" + NumberText(static_cast<double>(number)) + " IN MODULE " + contextName;
  // Each category continues from the header and one blank line. Equipment and Report add a second
  // blank, while Handles starts its text at once, so its window and the Equipment one both have
  // six lines and the Report one has nine.
  std::vector<std::string> lines{CenterText(header, static_cast<int>(kLineWidth)), ""};
  switch (CategoryOf(number)) {
    case ErrorCategory::Handles:
      lines.insert(lines.end(), {"This Error Is Caused By A An Insufficient Number",
                                 "of Handles. You must specify at least 10 files ",
                                 "and 25 buffers in the CONFIG.SYS on your boot disk",
                                 "see README.gvn for more information."});
      break;
    case ErrorCategory::Equipment:
      lines.insert(lines.end(), {"", "This Error Is Caused By A Fault In Your Equipment",
                                 "Please Refer To The ERROR MESSAGE Section In The",
                                 "Appendix Of The Documentation For Correction"});
      break;
    case ErrorCategory::Report:
      lines.insert(lines.end(), {"", " Please Report This Error And The Circumstances",
                                 " Under Which It Occurred To:"});
      // The three contact lines can each be replaced through the settings. The texts given here
      // serve as their defaults.
      lines.push_back(ContactLine(settings, "report.line1", "The Gridvane project, through its"));
      lines.push_back(ContactLine(settings, "report.line2", "issue tracker (see README.md);"));
      lines.push_back(ContactLine(settings, "report.line3", "please quote the error number."));
      lines.push_back(" A corrected version will be rushed to you free of charge");
      break;
  }
  return lines;
}

// The operation named in the header is whatever s.ui.errorContextName holds at this moment. The
// window stays open after the key, since the program is about to end.
void ShowFatalError(Session& s, int number) {
  Screen& screen = s.ui.screen;
  screen.Clear();
  std::vector<std::string> lines = FatalErrorLines(number, s.ui.errorContextName, s.settings);
  WindowSpec& alert = s.ui.styles.alert;
  // The alert style is shared by other windows, so the position is set right before use instead of
  // relying on what the last one left there.
  alert.top = 5;
  alert.left = 15;
  Windows(s.ui, alert, lines, "", "");
  WaitKey(screen);
}

}  // namespace gv

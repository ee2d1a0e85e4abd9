#pragma once
// The first printer port ("lpt1"): a line-oriented text output with form feeds and a ready
// check. Where the output goes is a local setting (platform/settings.h):
//   printer.command  a program and its arguments, split on blanks and started WITHOUT a shell
//                    (no quoting, no variables, no redirection: every word is passed as it
//                    stands); the output goes to its standard input, its own output is
//                    discarded. Started at the first line of a printout; Close ends its input,
//                    so a spooler such as "lpr" prints the job then.
//   printer.device   a device or file that the output is appended to (a relative name is taken
//                    from the data directory)
//   neither          the print file lpt1.prn in the data directory; the ready check passes.
// The command wins when both are set.
//
// Text is written as it is given (cp437 bytes); each line ends with CR LF, a form feed is the
// byte 12. A write that fails throws FatalError: 25 (device fault) when the command is gone or
// its output pipe breaks, otherwise the number mapped from errno (61 disk full, 70 permission
// denied, ...).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace gv {

class Printer {
 public:
  virtual ~Printer() = default;
  // The status check before a printout: false when the printer cannot take output.
  virtual bool Ready() = 0;
  // One line of text followed by CR LF.
  virtual void Line(std::string_view text) = 0;
  virtual void FormFeed() = 0;
  // Ends the printout: a command's input is closed and the command waited for. The next Line
  // starts a new printout. Closing a closed printer does nothing.
  virtual void Close() = 0;
};

// The printer that the settings name; `dataDirectory` is the host path of the league's data
// directory, where the print file goes.
std::unique_ptr<Printer> MakePrinter(const Settings& settings,
                                     const std::filesystem::path& dataDirectory);

}  // namespace gv

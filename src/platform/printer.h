// SPDX-License-Identifier: MIT
#pragma once
// The first printer port ("lpt1"): a line-oriented text output with form feeds and a ready
// check. Where the output goes is a local setting (platform/settings.h):
//   printer.command  a program and its arguments, split into words like a shell would split
//                    them (platform/command_words.h) and started WITHOUT a shell; it gets each
//                    printout on its standard input when the printout is complete (a spooler
//                    such as "lp" prints one job per printout), its standard output is
//                    discarded, the first line of its standard error kept for the message.
//   printer.device   a device or file that the output is appended to line by line (a relative
//                    name is taken from the data directory)
//   neither          the print file lpt1.prn in the data directory; the ready check passes.
// The command wins when both are set.
//
// Text is given in code page 437; each line ends with CR LF, a form feed is the byte 12. It is
// sent as `printer.encoding` says: utf-8 (code page 437's characters as UTF-8, what CUPS reads
// text in; control bytes such as the form feed stay as they are) or cp437 (the bytes as given).
// The default is utf-8 for a command and cp437 for a device and the print file. A command gets
// nothing after the printout's last form feed but its text: the line end of that form feed's line
// would be one more, blank page to a spooler.
//
// A printout that does not go out (the command cannot be started, stops reading, ends with a
// status other than 0 or by a signal; the device cannot be opened or written) is no error of
// the program: Close reports it and keeps the printout, so the commissioner can have it sent
// again or saved elsewhere.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace gv {

// Why a printout did not go out.
struct PrintFailure {
  std::string destination;  // the command line as a shell would show it, or the device's path
  std::string message;      // the command's first line of standard error, or the system's reason
  int exitStatus = -1;      // the command's exit status; -1 when it did not end with one
  int signal = 0;           // the signal that ended the command, 0 for none
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The status check before a printout: false when the printer cannot take output.
  virtual bool Ready() = 0;
  // One line of text followed by CR LF.
  virtual void Line(std::string_view text) = 0;
  virtual void FormFeed() = 0;
  // Ends the printout: a command gets it now and is waited for, a device is closed. Returns
  // why it did not go out, and then keeps it until Resend or Discard; the next Line starts a new
  // printout otherwise. Closing a printer that holds no printout does nothing.
  virtual std::optional<PrintFailure> Close() = 0;
  // Sends the kept printout once more, whole; nothing when it went out this time.
  virtual std::optional<PrintFailure> Resend() = 0;
  // Forgets the kept printout.
  virtual void Discard() = 0;
};

// The printer that the settings name; `dataDirectory` is the host path of the league's data
// directory, where the print file goes.
std::unique_ptr<Printer> MakePrinter(const Settings& settings,
                                     const std::filesystem::path& dataDirectory);

}  // namespace gv

// SPDX-License-Identifier: MIT
#pragma once
// Failures that end the program. FatalError carries one of the system's error numbers and ends
// in the fatal-error window; ProgrammingError is a screen's misuse of the window engine and
// carries its own message.
#include <stdexcept>
#include <string>
#include <utility>

namespace gv {

struct FatalError : std::runtime_error {
  explicit FatalError(int errorNumber, const std::string& what = {})
      : std::runtime_error(what.empty() ? "error " + std::to_string(errorNumber) : what),
        number(errorNumber) {}
  int number;
};

struct ProgrammingError : std::runtime_error {
  explicit ProgrammingError(const std::string& message, bool waitsForKey = false, int askedTop = 0,
                            int askedLeft = 0)
      : std::runtime_error(message), waitForKey(waitsForKey), top(askedTop), left(askedLeft) {}
  bool waitForKey;  // the off-screen message waits for a key before the program ends
  // The off-screen message also shows the top row and left column that were asked for.
  int top;
  int left;
};

// The program ends normally from deep inside an operation (the exit command, Esc at the disk
// prompt, a fatal start-up message after its key). main catches it and restores the terminal.
struct ProgramExit {
  explicit ProgramExit(int exitStatus = 0, std::string message = {})
      : status(exitStatus), consoleMessage(std::move(message)) {}
  int status;
  // Said on the console once the terminal is restored (for a message that ends the program
  // without waiting for a key, which would vanish with the screen); empty for none.
  std::string consoleMessage;
};

// Error numbers the platform layer maps failures to.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

// A league file that is refused before anything of it is used or applied: a journal that names
// what no journal may, a lock file that is no plain file, a league file that is a link leading
// out of the league. `file` is the host path, `fault` what is wrong. Error 57 where it is not
// caught on its own (the league manager shows it as a damaged league).
struct RefusedLeagueFile : FatalError {
  RefusedLeagueFile(std::string refusedFile, std::string why)
      : FatalError(err::kDeviceIo, refusedFile + ": " + why),
        file(std::move(refusedFile)),
        fault(std::move(why)) {}
  std::string file;
  std::string fault;
};

// Maps an errno value to the system's error number.
int ErrorNumberFromErrno(int e);

}  // namespace gv

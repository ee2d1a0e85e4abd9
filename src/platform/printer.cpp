// SPDX-License-Identifier: MIT
#include "platform/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/command_words.h"
#include "platform/cp437.h"

extern char** environ;

namespace gv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

enum class Encoding { kCp437, kUtf8 };

// The bytes that go to the printer: code page 437 as it is, or its characters in UTF-8. Control
// bytes (line ends, the form feed) are printer controls either way and stay as they are.
std::string Encoded(std::string_view cp437, Encoding encoding) {
  if (encoding == Encoding::kCp437) return std::string(cp437);
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20)
      out.push_back(c);
    else
      AppendUtf8(out, Cp437ToUnicode(byte));
  }
  return out;
}

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failed write. A broken pipe (the
// reader has gone) does not kill the program with SIGPIPE: the signal is blocked for the write
// and a pending one taken back.
int WriteAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  int failure = 0;
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (failure == EPIPE) {
    const timespec noWait{};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

// A printer that collects the current printout (in code page 437) so that it can be sent again.
class JobPrinter : public Printer {
 public:
  explicit JobPrinter(Encoding encoding) : encoding_(encoding) {}
  void Line(std::string_view text) override {
    Take(text);
    Take(kLineEnd);
  }
  void FormFeed() override { Take(kFormFeed); }
  void Discard() override {
    job_.clear();
    held_ = false;
  }

 protected:
  // A new piece of the printout, already in the job.
  virtual void Arrived(std::string_view piece) = 0;
  std::string EncodedJob() const { return Encoded(job_, encoding_); }
  std::string EncodedPiece(std::string_view piece) const { return Encoded(piece, encoding_); }
  // The end of a printout: kept when it failed, forgotten when it went out.
  std::optional<PrintFailure> Ended(std::optional<PrintFailure> failure) {
    if (failure)
      held_ = true;
    else
      Discard();
    return failure;
  }
  bool Empty() const { return job_.empty(); }

 private:
  void Take(std::string_view piece) {
    if (held_) Discard();  // a kept printout that was not sent again gives way to a new one
    job_.append(piece);
    Arrived(piece);
  }

  Encoding encoding_;
  std::string job_;
  bool held_ = false;
};

// A device or a file, appended to page by page, so a printer on a port prints as the printout
// goes (and the pauses between pages mean something), with one write for each page rather than
// for each line.
class FilePrinter : public JobPrinter {
 public:
  FilePrinter(std::filesystem::path path, bool alwaysReady, Encoding encoding)
      : JobPrinter(encoding), path_(std::move(path)), alwaysReady_(alwaysReady) {}
  ~FilePrinter() override {
    SendPage();
    CloseFile();
  }

  bool Ready() override {
    if (alwaysReady_ || fd_ >= 0) return true;
    if (access(path_.c_str(), F_OK) == 0) return access(path_.c_str(), W_OK) == 0;
    const auto parent = path_.has_parent_path() ? path_.parent_path() : ".";
    return access(parent.c_str(), W_OK) == 0;
  }

  std::optional<PrintFailure> Close() override {
    if (Empty()) return std::nullopt;
    SendPage();
    const int closed = CloseFile();
    if (!failure_ && closed != 0) Fail(closed);
    std::optional<PrintFailure> failure = std::move(failure_);
    failure_.reset();
    return Ended(std::move(failure));
  }

  std::optional<PrintFailure> Resend() override {
    failure_.reset();
    page_.clear();
    Send(EncodedJob());
    return Close();
  }

 private:
  void Arrived(std::string_view piece) override {
    if (failure_) return;
    page_ += EncodedPiece(piece);
    if (piece == kFormFeed) SendPage();
  }
  void SendPage() {
    if (page_.empty() || failure_) return;
    Send(page_);
    page_.clear();
  }
  void Send(const std::string& bytes) {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return Fail(errno);
    if (const int e = WriteAll(fd_, bytes)) Fail(e);
  }
  void Fail(int e) {
    failure_ = PrintFailure{path_.string(), std::strerror(e)};
    CloseFile();
  }
  int CloseFile() {
    if (fd_ < 0) return 0;
    const int status = close(fd_);
    fd_ = -1;
    return status == 0 ? 0 : errno;
  }

  std::filesystem::path path_;
  bool alwaysReady_;
  std::string page_;  // the page under way, not yet sent
  int fd_ = -1;
  std::optional<PrintFailure> failure_;  // the first failure of the printout under way
};

bool IsExecutableFile(const std::filesystem::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's file as posix_spawnp would find it: a name with a "/" as it stands, any other
// through PATH.
bool CommandExists(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (IsExecutableFile(std::filesystem::path(dir.empty() ? "." : dir) / program)) return true;
  return false;
}

// The first line of what a command wrote to its standard error (a file), blanks trimmed.
std::string FirstLineOf(int fd) {
  std::string text(512, '\0');
  const ssize_t n = pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  text = text.substr(0, text.find('\n'));
  const auto first = text.find_first_not_of(" \t\r");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A program started without a shell that reads each whole printout on its standard input.
class CommandPrinter : public JobPrinter {
 public:
  CommandPrinter(std::vector<std::string> argv, Encoding encoding)
      : JobPrinter(encoding), argv_(std::move(argv)) {}

  bool Ready() override { return CommandExists(argv_.front()); }

  std::optional<PrintFailure> Close() override {
    if (Empty()) return std::nullopt;
    return Ended(Run(WithoutTailAfterLastPage(EncodedJob())));
  }
  std::optional<PrintFailure> Resend() override { return Close(); }

 private:
  void Arrived(std::string_view) override {}

  // A page break is a form feed on a line of its own, so a printout ends with a form feed and a
  // line end. A spooler's text filter makes a page of whatever follows the last form feed: that
  // line end alone would come out as one more, blank sheet. Text after the last form feed is a
  // page and stays.
  static std::string WithoutTailAfterLastPage(std::string bytes) {
    const auto lastPage = bytes.rfind('\f');
    if (lastPage != std::string::npos &&
        bytes.find_first_not_of("\r\n", lastPage + 1) == std::string::npos)
      bytes.resize(lastPage + 1);
    return bytes;
  }

  std::optional<PrintFailure> Run(const std::string& bytes) {
    PrintFailure failure{JoinCommandWords(argv_), ""};
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
      failure.message = std::strerror(errno);
      return failure;
    }
    const int errors = memfd_create("printer-stderr", MFD_CLOEXEC);
    pid_t child = -1;
    const int spawned = Spawn(input[0], errors, child);
    close(input[0]);
    if (spawned != 0) {
      close(input[1]);
      if (errors >= 0) close(errors);
      failure.message = std::string("cannot be started: ") + std::strerror(spawned);
      return failure;
    }
    const int written = WriteAll(input[1], bytes);
    close(input[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    failure.message = errors >= 0 ? FirstLineOf(errors) : std::string();
    if (errors >= 0) close(errors);
    if (WIFEXITED(status)) failure.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) failure.signal = WTERMSIG(status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      if (written == 0) return std::nullopt;
      // It ended well without reading the whole printout: not everything was printed.
      if (failure.message.empty()) failure.message = "it stopped reading the printout";
    }
    return failure;
  }

  // Starts the command with `input` as its standard input, its output discarded, its errors
  // into `errors` (discarded too when that could not be made), no other descriptor of ours
  // open, default signal handling and no blocked signals. Returns 0 or the errno.
  int Spawn(int input, int errors, pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors >= 0)
      posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    else
      posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (auto& word : argv_) args.push_back(word.data());
    args.push_back(nullptr);
    const int result = posix_spawnp(&child, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }

  std::vector<std::string> argv_;
};

// A printer setting that cannot be used: every printout fails with what is wrong with it.
class MisconfiguredPrinter : public JobPrinter {
 public:
  explicit MisconfiguredPrinter(std::string problem)
      : JobPrinter(Encoding::kCp437), problem_(std::move(problem)) {}
  bool Ready() override { return false; }
  std::optional<PrintFailure> Close() override {
    if (Empty()) return std::nullopt;
    return Ended(PrintFailure{"gridvane.ini", problem_});
  }
  std::optional<PrintFailure> Resend() override { return Close(); }

 private:
  void Arrived(std::string_view) override {}
  std::string problem_;
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::unique_ptr<Printer> MakePrinter(const Settings& settings,
                                     const std::filesystem::path& dataDirectory) {
  const std::string command = settings.Get("printer.command");
  const std::string device = settings.Get("printer.device");
  const std::string encoding = LowerCase(settings.Get("printer.encoding"));
  Encoding chosen = command.empty() ? Encoding::kCp437 : Encoding::kUtf8;
  if (encoding == "utf-8" || encoding == "utf8")
    chosen = Encoding::kUtf8;
  else if (encoding == "cp437" || encoding == "ibm437")
    chosen = Encoding::kCp437;
  else if (!encoding.empty())
    return std::make_unique<MisconfiguredPrinter>("printer.encoding = " + encoding +
                                                  " is neither utf-8 nor cp437");
  if (!command.empty()) {
    CommandWords words = SplitCommandWords(command);
    if (!words.error.empty() || words.words.empty())
      return std::make_unique<MisconfiguredPrinter>(
          "printer.command: " + (words.error.empty() ? std::string("no program") : words.error));
    return std::make_unique<CommandPrinter>(std::move(words.words), chosen);
  }
  if (!device.empty()) return std::make_unique<FilePrinter>(dataDirectory / device, false, chosen);
  return std::make_unique<FilePrinter>(dataDirectory / "lpt1.prn", true, chosen);
}

}  // namespace gv

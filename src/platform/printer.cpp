#include "platform/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/errors.h"

extern char** environ;

namespace gv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// Writes all of `bytes` to `fd`. A broken pipe (the reader has gone) is a device fault and
// does not kill the program with SIGPIPE: the signal is blocked for the write and a pending one
// taken back.
void WriteAll(int fd, std::string_view bytes) {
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
  if (failure == EPIPE) throw FatalError(err::kDeviceFault, "printer command stopped reading");
  if (failure != 0) throw FatalError(ErrorNumberFromErrno(failure), "printer write failed");
}

// A printer that sends its bytes through one file descriptor, opened at the first output.
class StreamPrinter : public Printer {
 public:
  ~StreamPrinter() override = default;
  void Line(std::string_view text) override {
    Send(text);
    Send(kLineEnd);
  }
  void FormFeed() override { Send(kFormFeed); }

 protected:
  virtual int Open() = 0;
  int fd_ = -1;

 private:
  void Send(std::string_view bytes) {
    if (fd_ < 0) fd_ = Open();
    WriteAll(fd_, bytes);
  }
};

// A device or a file, appended to.
class FilePrinter : public StreamPrinter {
 public:
  FilePrinter(std::filesystem::path path, bool alwaysReady)
      : path_(std::move(path)), alwaysReady_(alwaysReady) {}
  ~FilePrinter() override { CloseFile(); }

  bool Ready() override {
    if (alwaysReady_ || fd_ >= 0) return true;
    if (access(path_.c_str(), F_OK) == 0) return access(path_.c_str(), W_OK) == 0;
    const auto parent = path_.has_parent_path() ? path_.parent_path() : ".";
    return access(parent.c_str(), W_OK) == 0;
  }
  void Close() override {
    if (fd_ >= 0 && CloseFile() != 0) throw FatalError(ErrorNumberFromErrno(errno));
  }

 private:
  int Open() override {
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw FatalError(ErrorNumberFromErrno(errno), "cannot open " + path_.string());
    return fd;
  }
  int CloseFile() {
    if (fd_ < 0) return 0;
    const int status = close(fd_);
    fd_ = -1;
    return status;
  }

  std::filesystem::path path_;
  bool alwaysReady_;
};

std::vector<std::string> SplitOnBlanks(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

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

// A program started without a shell that reads the printout on its standard input.
class CommandPrinter : public StreamPrinter {
 public:
  explicit CommandPrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandPrinter() override {
    try {
      Close();
    } catch (const FatalError&) {
      // The program is ending anyway; a failed last printout cannot be reported any more.
    }
  }

  bool Ready() override { return fd_ >= 0 || CommandExists(argv_.front()); }

  // Ends the command's input and waits for it; a command that fails is a device fault.
  void Close() override {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw FatalError(err::kDeviceFault, "printer command " + argv_.front() + " failed");
  }

 private:
  int Open() override {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw FatalError(ErrorNumberFromErrno(errno));
    const int spawned = Spawn(ends[0]);
    close(ends[0]);
    if (spawned != 0) {
      close(ends[1]);
      throw FatalError(err::kDeviceFault, "cannot start printer command " + argv_.front());
    }
    return ends[1];
  }

  // Starts the command with `input` as its standard input, its output discarded, no other
  // descriptor of ours open, default signal handling and no blocked signals.
  int Spawn(int input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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
    const int result = posix_spawnp(&child_, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }

  std::vector<std::string> argv_;
  pid_t child_ = -1;
};

}  // namespace

std::unique_ptr<Printer> MakePrinter(const Settings& settings,
                                     const std::filesystem::path& dataDirectory) {
  auto argv = SplitOnBlanks(settings.Get("printer.command"));
  if (!argv.empty()) return std::make_unique<CommandPrinter>(std::move(argv));
  const std::string device = settings.Get("printer.device");
  if (!device.empty())
    return std::make_unique<FilePrinter>(dataDirectory / device, false);
  return std::make_unique<FilePrinter>(dataDirectory / "lpt1.prn", true);
}

}  // namespace gv

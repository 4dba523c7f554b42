// Files on disk through POSIX calls, which take names as bytes and report errno.
#include "DiskFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace Platform {
namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
  throw EInOutError(std::string("Cannot ") + verb + " " + path + ": " + reason);
}

// A file descriptor, closed on every way out.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;

  int Get() const { return fd_; }
  // Closes it now; errno's value when that fails, else 0.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes every byte, going on after interruptions and short writes; errno's value
// when a write fails, else 0.
int WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

// Reads the whole file, refusing it as soon as it is seen to hold more than limit
// bytes: by its size before reading, or while reading one that reports no size
// (a pipe, a file of /proc) or grew.
std::string ReadWhole(const std::string& path, std::uint64_t limit) {
  const TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("read", path, std::strerror(errno));
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) Fail("read", path, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) Fail("read", path, std::strerror(EISDIR));
  const auto refuseAbove = [&](std::uint64_t size) {
    if (size > limit) throw EFileTooLarge("Cannot read " + path + ": " + std::strerror(EFBIG), size);
  };
  const bool sized = S_ISREG(status.st_mode);
  if (sized) refuseAbove(static_cast<std::uint64_t>(status.st_size));
  // One read of the whole size for a regular file.
  std::string bytes(sized ? static_cast<std::size_t>(status.st_size) : 0, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", path, std::strerror(errno));
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  char chunk[65536];
  for (;;) {
    const ssize_t count = ::read(fd.Get(), chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", path, std::strerror(errno));
    if (count == 0) break;
    refuseAbove(bytes.size() + static_cast<std::size_t>(count));
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

// The file that a write to path changes: a symbolic link's target, so that the link
// is written through, as an editor does, rather than replaced.
std::string WrittenFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// Keeps SIGPIPE from ending the program while it writes to a pipe whose reader has
// gone; the write then fails with EPIPE ("Broken pipe") instead.
class TSigPipeHeld {
 public:
  TSigPipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  ~TSigPipeHeld() {
    if (!wasPending_) {
      const timespec none{};
      while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  TSigPipeHeld(const TSigPipeHeld&) = delete;
  TSigPipeHeld& operator=(const TSigPipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
  bool wasPending_ = false;
};

// An existing target that is not a regular file stays what it is: a character
// device or a pipe takes the bytes in place, and anything else is refused. Nothing
// is created and nothing renamed.
void WriteInPlace(const std::string& path, const std::string& target, mode_t kind, const std::string& bytes) {
  if (S_ISDIR(kind)) Fail("write", path, std::strerror(EISDIR));
  if (S_ISBLK(kind)) Fail("write", path, "it is a block device, not a file");
  if (!S_ISCHR(kind) && !S_ISFIFO(kind)) Fail("write", path, "it is not a file, a device or a pipe");
  const bool pipe = S_ISFIFO(kind);
  // Opening a pipe that nobody reads would wait for a reader; without blocking it
  // fails at once instead.
  TFd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (pipe ? O_NONBLOCK : 0)));
  if (fd.Get() < 0 && pipe && errno == ENXIO) Fail("write", path, "no program is reading from this pipe");
  if (fd.Get() < 0) Fail("write", path, std::strerror(errno));
  if (pipe) ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  const TSigPipeHeld held;
  if (const int error = WriteAll(fd.Get(), bytes)) Fail("write", path, std::strerror(error));
  if (const int error = fd.Close()) Fail("write", path, std::strerror(error));
}

// A short name for a new temporary file beside name: hidden, at most 1 + 32 + 7
// bytes, whatever the length of name, so that every name the file system takes can
// be written through it.
std::string TemporaryName(const std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto mix = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(std::rand());
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(mix >> (i * 5));
  }
  std::string temporary = "." + name.substr(0, 32) + ".";
  for (const unsigned char r : random) temporary += kLetters[r % (sizeof kLetters - 1)];
  return temporary;
}

// A temporary file being written in a directory; it is removed on every way out
// unless it has been renamed into place.
class TTemporaryFile {
 public:
  // Creates a new file beside name in directory; Fd() is negative when that failed,
  // with errno set.
  TTemporaryFile(int directory, const std::string& name) : directory_(directory) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = TemporaryName(name);
      fd_ = ::openat(directory_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EEXIST) break;
    }
  }
  ~TTemporaryFile() {
    const int error = errno;
    if (fd_ >= 0) ::close(fd_);
    if (fd_ != kRenamed && fd_ != kNone) ::unlinkat(directory_, name_.c_str(), 0);
    errno = error;
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Fd() const { return fd_; }
  // Closes the file; errno's value when that fails, else 0.
  int Close() {
    const int result = ::close(fd_);
    fd_ = kClosed;
    return result == 0 ? 0 : errno;
  }
  // Renames the closed file to name; errno's value when that fails, else 0.
  int RenameTo(const std::string& name) {
    if (::renameat(directory_, name_.c_str(), directory_, name.c_str()) != 0) return errno;
    fd_ = kRenamed;
    return 0;
  }

 private:
  static constexpr int kNone = -1, kClosed = -2, kRenamed = -3;
  int directory_;
  std::string name_;
  int fd_ = kNone;
};

// A regular file, or a new one, is replaced by a temporary file in its directory
// once everything is written and on disk. Names are taken relative to the directory,
// so the temporary file's path is never longer than the target's allows.
void ReplaceThroughTemporary(const std::string& path, const std::string& target,
                             std::optional<mode_t> oldMode, const std::string& bytes) {
  const std::size_t slash = target.find_last_of('/');
  const std::string directoryPath = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const TFd directory(::open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) Fail("write", path, std::strerror(errno));
  TTemporaryFile temporary(directory.Get(), name);
  if (temporary.Fd() < 0) Fail("write", path, std::strerror(errno));
  // The new file takes the old one's permissions, or the usual ones for a new file.
  mode_t mode = 0;
  if (oldMode) {
    mode = *oldMode;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temporary.Fd(), mode) != 0) Fail("write", path, std::strerror(errno));
  if (const int error = WriteAll(temporary.Fd(), bytes)) Fail("write", path, std::strerror(error));
  if (::fsync(temporary.Fd()) != 0) Fail("write", path, std::strerror(errno));
  if (const int error = temporary.Close()) Fail("write", path, std::strerror(error));
  if (const int error = temporary.RenameTo(name)) Fail("write", path, std::strerror(error));
}

}  // namespace

bool TDiskFiles::FileExists(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string TDiskFiles::ReadFile(const std::string& path) {
  return ReadWhole(path, std::numeric_limits<std::uint64_t>::max());
}

std::string TDiskFiles::ReadFileAtMost(const std::string& path, std::uint64_t limit) {
  return ReadWhole(path, limit);
}

void TDiskFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  // POSIX calls take the name as the bytes it is (Qt's names must be valid in the
  // locale's encoding) and give errno's reason.
  const std::string target = WrittenFile(path);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    ReplaceThroughTemporary(path, target, std::nullopt, bytes);  // a new file
  } else if (S_ISREG(status.st_mode)) {
    ReplaceThroughTemporary(path, target, status.st_mode & 07777, bytes);
  } else {
    WriteInPlace(path, target, status.st_mode, bytes);
  }
}

void InstallDiskFiles() {
  static TDiskFiles files;
  TServices& services = Services();
  services.Files = &files;
  services.ProgramFile = ExecutablePath();
  services.ProgramDir = ExtractFilePath(services.ProgramFile);
}

}  // namespace Platform

// Files on disk through POSIX calls, which take names as bytes and report errno.
#include "DiskFiles.h"

#include "Memory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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
template <class String>
String ReadWhole(const std::string& path, std::uint64_t limit) {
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
  // One read of the whole size for a regular file, into pages brought in at once.
  String bytes;
  if (sized) {
    const auto size = static_cast<std::size_t>(status.st_size);
    bytes.reserve(size);
    MakeResident(bytes.data(), size);
    bytes.resize(size);
  }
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

// The parent folder of a path, without its trailing separator ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// What a write to a path changes: the path itself, or a symbolic link's target, so
// that the link is written through, as an editor does, rather than replaced.
struct TWriteTarget {
  std::string Path;
  std::optional<struct stat> Status;  // nothing when the file is still to be made
};

// A symbolic link's text as a path: a relative one is taken from the link's folder.
std::string LinkTarget(const std::string& link) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
  if (length < 0) return {};
  text.resize(static_cast<std::size_t>(length));
  if (!text.empty() && text.front() != '/') text = FolderOf(link) + "/" + text;
  return text;
}

// The name at the end of a chain of links that names nothing yet, which a write
// through the chain creates; refused when its folder does not exist.
std::string DanglingTarget(const std::string& path) {
  std::string name = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
      if (!IsFolder(FolderOf(name)))
        Fail("write", path, "it is a symbolic link to " + name + ", whose folder does not exist");
      return name;
    }
    if (!S_ISLNK(status.st_mode)) break;
    name = LinkTarget(name);
    if (name.empty()) break;
  }
  Fail("write", path, "its symbolic link cannot be followed");
}

TWriteTarget ResolveWriteTarget(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return {path, std::nullopt};  // new, or failing later
  if (!S_ISLNK(status.st_mode)) return {path, status};
  if (::stat(path.c_str(), &status) == 0) {
    // A link that the system resolves by itself (/proc/self/fd/N) may have no path
    // to resolve to; it is then written through its own name.
    char* resolved = ::realpath(path.c_str(), nullptr);
    std::string target = resolved ? resolved : path;
    std::free(resolved);
    return {target, status};
  }
  const int error = errno;
  if (error == ENOENT) return {DanglingTarget(path), std::nullopt};
  if (error == ELOOP) Fail("write", path, "its symbolic links lead round in a loop");
  Fail("write", path, "the symbolic link's target " + LinkTarget(path) + " cannot be reached (" +
                          std::strerror(error) + ")");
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

// Flushes a folder's entries to disk, so that a name just given survives a crash. A
// folder that cannot be opened for it (one the user may write but not list) or a
// file system that keeps no folder to flush is passed over.
int FlushFolder(const std::string& folder) {
  const TFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return 0;
  if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF) return errno;
  return 0;
}

// The mode of a saved file: the old file's permissions without its setuid, setgid
// and sticky bits, or the usual ones for a new file.
mode_t SavedMode(const std::optional<struct stat>& old) {
  if (old) return old->st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

enum class TReplaced { Done, NotHere };

// A regular file, or a new one, is replaced by a temporary file in its folder once
// everything is written and on disk, and the folder is flushed after the rename.
// Names are taken relative to the folder, so the temporary file's path is never
// longer than the target's allows. NotHere, with nothing changed, when the folder
// takes no new file or the new file could not keep the old one's owner and group.
TReplaced ReplaceThroughTemporary(const std::string& path, const std::string& target,
                                  const std::optional<struct stat>& old, const std::string& bytes) {
  const std::string folder = FolderOf(target);
  const std::size_t slash = target.find_last_of('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const TFd directory(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) Fail("write", path, std::strerror(errno));
  TTemporaryFile temporary(directory.Get(), name);
  if (temporary.Fd() < 0 && old && (errno == EACCES || errno == EPERM)) return TReplaced::NotHere;
  if (temporary.Fd() < 0) Fail("write", path, std::strerror(errno));
  if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
      ::fchown(temporary.Fd(), old->st_uid, old->st_gid) != 0)
    return TReplaced::NotHere;
  if (::fchmod(temporary.Fd(), SavedMode(old)) != 0) Fail("write", path, std::strerror(errno));
  if (const int error = WriteAll(temporary.Fd(), bytes)) Fail("write", path, std::strerror(error));
  if (::fsync(temporary.Fd()) != 0) Fail("write", path, std::strerror(errno));
  if (const int error = temporary.Close()) Fail("write", path, std::strerror(error));
  if (const int error = temporary.RenameTo(name)) Fail("write", path, std::strerror(error));
  if (const int error = FlushFolder(folder)) Fail("write", path, std::strerror(error));
  return TReplaced::Done;
}

// Reads the whole of an open file from its start; nothing when it cannot be read.
std::optional<std::string> ReadOpenFile(int fd, off_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(count);
  }
  return bytes;
}

// Puts bytes at the start of an open file and cuts it to their length, flushed to
// disk; errno's value when a step fails, else 0.
int OverwriteOpenFile(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    written += static_cast<std::size_t>(count);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// A regular file written over in place, so that every name it has, its owner, its
// group and its permissions stay. The room for a longer file is taken before the
// first byte is written, so that a full disk or a size limit refuses it unchanged;
// when a write fails all the same, the old contents are put back.
void WriteOver(const std::string& path, const std::string& target, const struct stat& old, const std::string& bytes) {
  TFd fd(::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("write", path, std::strerror(errno));
  const std::optional<std::string> previous = ReadOpenFile(fd.Get(), old.st_size);
  if (!previous) Fail("write", path, "its present contents cannot be read to be kept");
  if (bytes.size() > previous->size()) {
    const int error = ::posix_fallocate(fd.Get(), 0, static_cast<off_t>(bytes.size()));
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
      [[maybe_unused]] const int cut = ::ftruncate(fd.Get(), old.st_size);
      Fail("write", path, std::strerror(error));
    }
  }
  if (const int error = OverwriteOpenFile(fd.Get(), bytes)) {
    OverwriteOpenFile(fd.Get(), *previous);
    Fail("write", path, std::strerror(error));
  }
  if (old.st_mode & (S_ISUID | S_ISGID)) {
    [[maybe_unused]] const int cleared = ::fchmod(fd.Get(), old.st_mode & 0777);
  }
  if (const int error = fd.Close()) Fail("write", path, std::strerror(error));
}

// A regular file that nobody may write, or that this user may not, is refused
// rather than replaced behind the user's back.
void RefuseReadOnly(const std::string& path, const std::string& target, const struct stat& old) {
  if ((old.st_mode & 0222) == 0) throw EInOutError(path + " is read-only");
  if (::access(target.c_str(), W_OK) != 0) {
    if (errno == EACCES) throw EInOutError(path + " is read-only");
    Fail("write", path, std::strerror(errno));
  }
}

void WriteRegularFile(const std::string& path, const TWriteTarget& target, const std::string& bytes) {
  if (!target.Status) {
    ReplaceThroughTemporary(path, target.Path, std::nullopt, bytes);
    return;
  }
  const struct stat& old = *target.Status;
  RefuseReadOnly(path, target.Path, old);
  // Another name of the same file would keep the old contents after a rename.
  if (old.st_nlink > 1 || ReplaceThroughTemporary(path, target.Path, old, bytes) == TReplaced::NotHere)
    WriteOver(path, target.Path, old, bytes);
}

}  // namespace

bool TDiskFiles::FileExists(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string TDiskFiles::ReadFile(const std::string& path) {
  return ReadWhole<std::string>(path, std::numeric_limits<std::uint64_t>::max());
}

std::string TDiskFiles::ReadFileAtMost(const std::string& path, std::uint64_t limit) {
  return ReadWhole<std::string>(path, limit);
}

TLargeString TDiskFiles::ReadLargeFileAtMost(const std::string& path, std::uint64_t limit) {
  return ReadWhole<TLargeString>(path, limit);
}

bool TDiskFiles::IsSpecialFile(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
         !S_ISDIR(status.st_mode);
}

void TDiskFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  // POSIX calls take the name as the bytes it is (Qt's names must be valid in the
  // locale's encoding) and give errno's reason.
  const TWriteTarget target = ResolveWriteTarget(path);
  if (!target.Status || S_ISREG(target.Status->st_mode)) {
    WriteRegularFile(path, target, bytes);
  } else {
    WriteInPlace(path, target.Path, target.Status->st_mode, bytes);
  }
}

void TDiskFiles::CreateFolders(const std::string& folder) {
  std::string made;
  std::size_t start = 0;
  while (start <= folder.size()) {
    const std::size_t slash = folder.find('/', start);
    made = folder.substr(0, slash == std::string::npos ? folder.size() : slash);
    if (!made.empty() && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
      Fail("create the folder", made, std::strerror(errno));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!IsFolder(folder)) Fail("create the folder", folder, std::strerror(ENOTDIR));
}

void InstallDiskFiles() {
  static TDiskFiles files;
  TServices& services = Services();
  services.Files = &files;
  services.ProgramFile = ExecutablePath();
  services.ProgramDir = ExtractFilePath(services.ProgramFile);
  services.UserConfigDir = UserConfigDirectory();
}

}  // namespace Platform

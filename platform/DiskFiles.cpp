// Files on disk through POSIX calls, which take names as bytes and report errno.
#include "DiskFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
  throw EInOutError(std::string("Cannot ") + verb + " " + path + ": " + reason);
}

}  // namespace

bool TDiskFiles::FileExists(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string TDiskFiles::ReadFile(const std::string& path) {
  // POSIX calls, so that the system's own reason (errno) reaches the text, and one
  // read of the whole size for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("read", path, std::strerror(errno));
  const auto failAndClose = [&](int error) {
    ::close(fd);
    Fail("read", path, std::strerror(error));
  };
  struct stat status {};
  if (::fstat(fd, &status) != 0) failAndClose(errno);
  if (S_ISDIR(status.st_mode)) failAndClose(EISDIR);
  std::string bytes(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failAndClose(errno);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  // Whatever lies beyond the size seen: a file that grew, or one that reports no
  // size (a pipe, a file of /proc).
  char chunk[65536];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failAndClose(errno);
    if (count == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return bytes;
}

void TDiskFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  // The bytes go to a new file beside the target, which replaces the target only
  // once everything is written and on disk. POSIX calls take the name as the bytes
  // it is (Qt's names must be valid in the locale's encoding) and give errno's reason.
  std::string target = path;
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    // Write through a symbolic link, as an editor would, rather than replace it.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail("write", path, std::strerror(errno));
  const auto failAndRemove = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail("write", path, std::strerror(error));
  };
  // The new file takes the old one's permissions, or the usual ones for a new file.
  mode_t mode = 0;
  if (exists && ::stat(target.c_str(), &status) == 0) {
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) failAndRemove(errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failAndRemove(errno);
    written += static_cast<std::size_t>(count);
  }
  if (::fsync(fd) != 0) failAndRemove(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("write", path, std::strerror(error));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("write", path, std::strerror(error));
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

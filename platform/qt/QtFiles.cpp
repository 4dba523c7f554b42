/*
 * Reads files with POSIX calls and writes them through Qt's QSaveFile, turning failures of either
 * into EInOutError with the path and the reason. InstallQtFiles makes one such object the
 * program's file service and records where the executable lies. It must run before anything uses
 * Services().Files.
 */
#include "QtFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

QString ToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
  throw EInOutError(std::string("Cannot ") + verb + " " + path + ": " + reason);
}

}  // namespace

bool TQtFiles::FileExists(const std::string& path) {
  if (path.empty()) return false;
  const QFileInfo info(ToQt(path));
  return info.exists() && info.isFile();
}

std::string TQtFiles::ReadFile(const std::string& path) {
  // POSIX calls, so that the system's own reason (errno) reaches the text, and one
  // read of the whole size for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("read", path, std::strerror(errno));
  // Takes the error number by value, because close may overwrite errno before the text is made.
  const auto failAndClose = [&](int error) {
    ::close(fd);
    Fail("read", path, std::strerror(error));
  };
  struct stat status {};
  if (::fstat(fd, &status) != 0) failAndClose(errno);
  if (S_ISDIR(status.st_mode)) failAndClose(EISDIR);
  // Anything but a regular file starts with an empty buffer, skips the first loop and is read
  // wholly in chunks below.
  std::string bytes(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failAndClose(errno);
    // The file became shorter after fstat; the resize below then cuts off the zeros never filled.
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  // Whatever lies beyond the size seen: a file that grew, or one that reports no
  // size (a pipe, a file of /proc).
  char chunk[65536];
  // Runs until read returns 0. If fstat saw 10 bytes and the file has grown to 15, the first loop
  // takes 10 and this one appends 5.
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

void TQtFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  QSaveFile file(ToQt(path));
  if (!file.open(QIODevice::WriteOnly))
    Fail("write", path, file.errorString().toStdString());
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    Fail("write", path, file.errorString().toStdString());
  // Only commit puts the new contents in place; a throw before it destroys the QSaveFile
  // uncommitted, which leaves the old file as it was.
  if (!file.commit()) Fail("write", path, file.errorString().toStdString());
}

void InstallQtFiles() {
  // Static, because Services() keeps a bare pointer to it after this function returns.
  static TQtFiles files;
  TServices& services = Services();
  services.Files = &files;
  services.ProgramFile = ExecutablePath();
  services.ProgramDir = ExtractFilePath(services.ProgramFile);
}

}  // namespace Platform

#include "QtFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fstream>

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
  // Read with the C++ library so that the system's own reason (errno) reaches the text.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("read", path, std::strerror(errno ? errno : ENOENT));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("read", path, std::strerror(errno ? errno : EIO));
  return bytes;
}

void TQtFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  QSaveFile file(ToQt(path));
  if (!file.open(QIODevice::WriteOnly))
    Fail("write", path, file.errorString().toStdString());
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    Fail("write", path, file.errorString().toStdString());
  if (!file.commit()) Fail("write", path, file.errorString().toStdString());
}

void InstallQtFiles() {
  static TQtFiles files;
  TServices& services = Services();
  services.Files = &files;
  services.ProgramFile = ExecutablePath();
  services.ProgramDir = ExtractFilePath(services.ProgramFile);
}

}  // namespace Platform

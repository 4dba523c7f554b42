// Files on disk through Qt Core: whole-file reads and atomic writes (QSaveFile).
#pragma once

#include "Platform.h"

namespace Platform {

class TQtFiles final : public IFiles {
 public:
  bool FileExists(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override;
};

// Installs TQtFiles and the executable's paths into Services().
void InstallQtFiles();

}  // namespace Platform

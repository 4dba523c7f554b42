// Files on disk for the program: whole-file reads in one go, and atomic writes (a
// temporary file beside the target, flushed to disk, then renamed over it). File
// names are byte strings and failures carry the system's reason.
#pragma once

#include "Platform.h"

namespace Platform {

class TDiskFiles final : public IFiles {
 public:
  bool FileExists(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override;
};

// Installs TDiskFiles and the executable's paths into Services().
void InstallDiskFiles();

}  // namespace Platform

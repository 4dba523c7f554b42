// Files on disk for the program: whole-file reads in one go, with a size limit
// checked before reading, and safe writes. A regular file is replaced atomically
// (a temporary file in the same directory, flushed to disk, then renamed over it);
// a device or a pipe is written in place, so that it stays what it is. File names
// are byte strings and failures carry the system's reason.
#pragma once

#include "Platform.h"

namespace Platform {

class TDiskFiles final : public IFiles {
 public:
  bool FileExists(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  std::string ReadFileAtMost(const std::string& path, std::uint64_t limit) override;
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override;
};

// Installs TDiskFiles and the executable's paths into Services().
void InstallDiskFiles();

}  // namespace Platform

// Files on disk for the program: whole-file reads in one go, with a size limit
// checked before reading, and safe writes. A regular file is replaced atomically
// (a temporary file in the same directory, flushed to disk, renamed over it, and
// the directory flushed), unless it has other names, sits in a folder that takes
// no new files, or has an owner or group the new file could not keep: then it is
// written in place and put back on a failure. A device or a pipe is written in
// place, so that it stays what it is; symbolic links are written through. File
// names are byte strings and failures carry the system's reason.
#pragma once

#include "Platform.h"

namespace Platform {

class TDiskFiles final : public IFiles {
 public:
  bool FileExists(const std::string& path) override;
  bool IsSpecialFile(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  std::string ReadFileAtMost(const std::string& path, std::uint64_t limit) override;
  TLargeString ReadLargeFileAtMost(const std::string& path, std::uint64_t limit) override;
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  void CreateFolders(const std::string& folder) override;
};

// Installs TDiskFiles, the executable's paths and the user's settings folder into
// Services().
void InstallDiskFiles();

}  // namespace Platform

// Files kept in memory for tests: existing files, files that exist but cannot be
// read, files too large to hold in a test, files whose reading runs out of
// memory, pipes and devices, and paths whose writes fail. Installing one replaces
// Services().Files and ProgramDir, and clears UserConfigDir, for the lifetime of the
// object.
#pragma once

#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "Platform.h"

namespace Testing {

class TMemoryFiles final : public Platform::IFiles {
 public:
  explicit TMemoryFiles(std::string programDir = "/prog/") : saved_(Platform::Services()) {
    Platform::Services().Files = this;
    Platform::Services().ProgramDir = std::move(programDir);
    Platform::Services().UserConfigDir.clear();
  }
  ~TMemoryFiles() override {
    Platform::Services().Files = saved_.Files;
    Platform::Services().ProgramDir = saved_.ProgramDir;
    Platform::Services().UserConfigDir = saved_.UserConfigDir;
  }
  TMemoryFiles(const TMemoryFiles&) = delete;
  TMemoryFiles& operator=(const TMemoryFiles&) = delete;

  std::map<std::string, std::string> Contents;
  std::set<std::string> Unreadable;   // exist, but reading fails
  std::set<std::string> Unwritable;   // writing fails, the old contents stay
  std::set<std::string> OutOfMemory;  // exist, but reading them fails for want of memory
  // Exist with this size; only their size may be looked at, reading them is an error.
  std::map<std::string, std::uint64_t> Oversized;
  std::set<std::string> Special;      // exist as pipes or devices, not as files
  std::vector<std::string> Written;   // paths written, in order
  std::vector<std::string> Folders;   // folders created, in order

  bool FileExists(const std::string& path) override {
    return Contents.count(path) > 0 || Unreadable.count(path) > 0 || OutOfMemory.count(path) > 0 ||
           Oversized.count(path) > 0;
  }
  bool IsSpecialFile(const std::string& path) override { return Special.count(path) > 0; }
  void CreateFolders(const std::string& folder) override { Folders.push_back(folder); }
  std::string ReadFileAtMost(const std::string& path, std::uint64_t limit) override {
    const auto oversized = Oversized.find(path);
    if (oversized != Oversized.end() && oversized->second > limit)
      throw Platform::EFileTooLarge("Cannot read " + path + ": File too large", oversized->second);
    return IFiles::ReadFileAtMost(path, limit);
  }
  std::string ReadFile(const std::string& path) override {
    if (Oversized.count(path)) throw Platform::EInOutError("Test error: " + path + " was read whole");
    if (OutOfMemory.count(path)) throw std::bad_alloc();
    if (Unreadable.count(path)) throw Platform::EInOutError("Cannot read " + path + ": Permission denied");
    const auto found = Contents.find(path);
    if (found == Contents.end()) throw Platform::EInOutError("Cannot read " + path + ": No such file or directory");
    return found->second;
  }
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    if (Unwritable.count(path)) throw Platform::EInOutError("Cannot write " + path + ": Permission denied");
    Contents[path] = bytes;
    Written.push_back(path);
  }

 private:
  Platform::TServices saved_;
};

}  // namespace Testing

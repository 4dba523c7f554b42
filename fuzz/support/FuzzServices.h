// Platform services for the fuzz targets: files kept in memory, notices dropped,
// every question answered Yes, no dialog, no cursor. Installed once per process.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "Platform.h"

namespace Fuzzing {

class TFuzzServices final : public Platform::IMessages, public Platform::IFileDialogs,
                            public Platform::ICursor, public Platform::IFiles {
 public:
  std::map<std::string, std::string> Contents;
  void ShowMessage(const std::string&) override {}
  Platform::TModalResult Confirm(const std::string&, Platform::TButtons) override { return Platform::TModalResult::Yes; }
  bool RunOpenDialog(Platform::TOpenDialogSettings&) override { return false; }
  Platform::TCursor GetCursor() override { return Platform::TCursor::Default; }
  void SetCursor(Platform::TCursor) override {}
  bool FileExists(const std::string& path) override { return Contents.count(path) > 0; }
  std::string ReadFile(const std::string& path) override { return Contents.at(path); }
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override { Contents[path] = bytes; }
};

inline TFuzzServices& Services() {
  static TFuzzServices services;
  static const bool installed = [] {
    Platform::TServices& s = Platform::Services();
    s.Messages = &services;
    s.FileDialogs = &services;
    s.Cursor = &services;
    s.Files = &services;
    s.ProgramDir = "/fuzz/";
    return true;
  }();
  (void)installed;
  return services;
}

// A failed check ends the run as a crash, which libFuzzer records with its input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace Fuzzing

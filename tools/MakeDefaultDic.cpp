// Builds the default dictionary: imports a plain-text word list with the
// dictionary's own import and writes it as a compressed dictionary file.
// Usage: MakeDefaultDic <word list> <output .Dic>
#include <cstdio>
#include <exception>

#include "DiskFiles.h"
#include "UDict.h"

namespace {

// Services for a run without a window: notices go to the error stream, the only
// question (whether to overwrite the output) is answered Yes, and there is no
// dialog or cursor to show.
class TConsoleServices final : public Platform::IMessages,
                               public Platform::IFileDialogs,
                               public Platform::ICursor {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  Platform::TModalResult Confirm(const std::string&, Platform::TButtons) override {
    return Platform::TModalResult::Yes;
  }
  bool RunOpenDialog(Platform::TOpenDialogSettings&) override { return false; }
  Platform::TCursor GetCursor() override { return Platform::TCursor::Default; }
  void SetCursor(Platform::TCursor) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <word list> <output .Dic>\n", argv[0]);
    return 2;
  }
  Platform::InstallDiskFiles();
  TConsoleServices console;
  Platform::TServices& services = Platform::Services();
  services.Messages = &console;
  services.FileDialogs = &console;
  services.Cursor = &console;
  try {
    TDic dic(false);
    dic.LoadDictionary(argv[1]);
    if (!dic.Loaded) return 1;
    dic.SaveDictionary(argv[2]);
    std::printf("%s: %d words\n", argv[2], dic.WordCount);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

// Builds the default dictionary: imports the lines of a plain-text word list that are
// wholly small letters a to z with the dictionary's own import, and writes them as a
// compressed dictionary file. Proper nouns, possessives and accented or hyphenated
// entries are left out whole, so that no "bogot" or "isn" passes for a word.
// Usage: MakeDefaultDic <word list> <output .Dic>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "DiskFiles.h"
#include "LowerCaseLines.h"
#include "UDict.h"

namespace {

// The disk's files, except that the word list reads as its lower-case lines only.
class TLowerCaseWordList final : public Platform::IFiles {
 public:
  TLowerCaseWordList(Platform::IFiles& disk, std::string wordList) : disk_(disk), wordList_(std::move(wordList)) {}
  bool FileExists(const std::string& path) override { return disk_.FileExists(path); }
  std::string ReadFile(const std::string& path) override {
    std::string bytes = disk_.ReadFile(path);
    return path == wordList_ ? JoinLines(LowerCaseLines(bytes)) : bytes;
  }
  void WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    disk_.WriteFileAtomically(path, bytes);
  }

 private:
  Platform::IFiles& disk_;
  std::string wordList_;
};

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
  TLowerCaseWordList files(*services.Files, argv[1]);
  services.Files = &files;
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

// Builds the list of answer words for new puzzles: the words of the given plain-text
// lists that are wholly small letters a to z, sorted and unique, one a line.
// Usage: MakeAnswerWords <output> <word list>...
#include <algorithm>
#include <cstdio>
#include <exception>

#include "DiskFiles.h"
#include "LowerCaseLines.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output> <word list>...\n", argv[0]);
    return 2;
  }
  Platform::InstallDiskFiles();
  Platform::IFiles& files = *Platform::Services().Files;
  try {
    std::vector<std::string> words;
    for (int list = 2; list < argc; ++list)
      for (std::string& word : LowerCaseLines(files.ReadFile(argv[list]))) words.push_back(std::move(word));
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    files.WriteFileAtomically(argv[1], JoinLines(words));
    std::printf("%s: %zu words\n", argv[1], words.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

// Placeholder: the generator is being written; it makes no puzzle yet.
#include "PuzzleGenerator.h"

#include <sstream>

#include "Platform.h"

std::optional<TGeneratedPuzzle> GeneratePuzzle(const std::vector<std::string>&, const TIsWord&,
                                               std::uint64_t) {
  return std::nullopt;
}

std::uint64_t DailySeed(int year, int month, int day) {
  return static_cast<std::uint64_t>(year) * 10000u + static_cast<std::uint64_t>(month) * 100u +
         static_cast<std::uint64_t>(day);
}

std::vector<std::string> ReadAnswerWords(const std::string& path) {
  std::istringstream lines(Platform::Services().Files->ReadFile(path));
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) words.push_back(line);
  return words;
}

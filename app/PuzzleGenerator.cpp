// Makes new puzzles from a list of answer words and the dictionary's lookup, counts
// the solutions of a board, and reads the answer-word file.
#include "PuzzleGenerator.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "Platform.h"

namespace {

// A puzzle's solution is at least this many clicks from its start.
constexpr int kMinClicks = 3;
// Stacks tried before giving up. With the bundled lists nearly every stack makes a
// puzzle; a try costs at most one lookup per rotation of the columns and a few more.
constexpr int kMaxTries = 64;

// A number from 0 to bound - 1, every one equally likely: the lowest 2^64 mod bound
// outputs of the generator, which would favour the smallest results, are drawn again.
// The standard fixes mt19937_64's outputs, so this is the same on every build.
std::uint64_t DrawBelow(std::mt19937_64& random, std::uint64_t bound) {
  const std::uint64_t refused = (0 - bound) % bound;
  std::uint64_t value;
  do value = random();
  while (value < refused);
  return value % bound;
}

bool IsLowerCaseWord(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Capitals(std::string word) {
  for (char& letter : word) letter = static_cast<char>(letter - 'a' + 'A');
  return word;
}

std::vector<std::string> Capitals(const std::vector<std::string>& rows) {
  std::vector<std::string> capitals;
  for (const std::string& row : rows) capitals.push_back(Capitals(row));
  return capitals;
}

// The answer words of one length, sorted and unique, drawn without repeats in a
// random order. The dictionary is asked about a word only when the draw reaches it,
// and at most once, so a puzzle costs a few lookups here instead of one per word.
class TAnswerPool {
 public:
  TAnswerPool(const std::vector<std::string>& answerWords, std::size_t length, const TIsWord& isWord)
      : isWord_(isWord) {
    for (const std::string& word : answerWords)
      if (word.size() == length && IsLowerCaseWord(word)) words_.push_back(&word);
    const auto less = [](const std::string* a, const std::string* b) { return *a < *b; };
    const auto same = [](const std::string* a, const std::string* b) { return *a == *b; };
    // The bundled list is sorted and unique already: seeing that is much cheaper.
    if (std::adjacent_find(words_.begin(), words_.end(), std::not_fn(less)) != words_.end()) {
      std::sort(words_.begin(), words_.end(), less);
      words_.erase(std::unique(words_.begin(), words_.end(), same), words_.end());
    }
    known_.assign(words_.size(), kNotAsked);
    order_.resize(words_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  }

  // count different words that are also words of the dictionary: the first such of a
  // fresh random order of the pool (Fisher and Yates, stopped as soon as it has them).
  // Empty when the whole pool holds fewer.
  std::vector<std::string> Draw(std::mt19937_64& random, std::size_t count) {
    std::vector<std::string> drawn;
    const std::size_t size = order_.size();
    for (std::size_t i = 0; i < size && drawn.size() < count; ++i) {
      std::swap(order_[i], order_[i + DrawBelow(random, size - i)]);
      if (InDictionary(order_[i])) drawn.push_back(*words_[order_[i]]);
    }
    if (drawn.size() < count) drawn.clear();
    return drawn;
  }

 private:
  static constexpr signed char kNotAsked = -1;

  bool InDictionary(std::size_t index) {
    if (known_[index] == kNotAsked) known_[index] = isWord_(*words_[index]) ? 1 : 0;
    return known_[index] == 1;
  }

  const TIsWord& isWord_;
  std::vector<const std::string*> words_;  // into the caller's list
  std::vector<signed char> known_;
  std::vector<std::size_t> order_;
};

int ClicksToUndo(int steps, int rows) { return std::min(steps, rows - steps); }

// Upward steps for every column but the first, which stays: random, drawn again
// until the columns are at least kMinClicks clicks from where they started.
std::vector<int> DrawSteps(std::mt19937_64& random, int rows, int cols) {
  std::vector<int> steps(static_cast<std::size_t>(cols), 0);
  for (;;) {
    int clicks = 0;
    for (int col = 1; col < cols; ++col) {
      steps[static_cast<std::size_t>(col)] = static_cast<int>(DrawBelow(random, static_cast<std::uint64_t>(rows)));
      clicks += ClicksToUndo(steps[static_cast<std::size_t>(col)], rows);
    }
    if (clicks >= kMinClicks) return steps;
  }
}

// The stack with every column revolved down by its steps, so that revolving it up by
// as many steps (the search's key) brings the answer back.
std::vector<std::string> RevolvedDown(const std::vector<std::string>& answer, const std::vector<int>& steps) {
  const std::size_t rows = answer.size();
  std::vector<std::string> start = answer;
  for (std::size_t col = 0; col < steps.size(); ++col)
    for (std::size_t row = 0; row < rows; ++row)
      start[row][col] = answer[(row + rows - static_cast<std::size_t>(steps[col])) % rows][col];
  return start;
}

// A column that looks the same after fewer than a full turn (ABAB, AAAA) would be
// solved by two rotations.
bool AnyColumnRepeats(const std::vector<std::string>& stack) {
  for (std::size_t col = 1; col < stack[0].size(); ++col) {
    std::string letters;
    for (const std::string& row : stack) letters += row[col];
    if ((letters + letters).find(letters, 1) < letters.size()) return true;
  }
  return false;
}

bool AnyRowIsWord(const std::vector<std::string>& rows, const TIsWord& isWord) {
  return std::any_of(rows.begin(), rows.end(), [&isWord](const std::string& row) { return isWord(row); });
}

}  // namespace

std::optional<TGeneratedPuzzle> GeneratePuzzle(const std::vector<std::string>& answerWords,
                                               const TIsWord& isWord, std::uint64_t seed) {
  return GeneratePuzzle(answerWords, isWord, seed, 4, 5);
}

std::optional<TGeneratedPuzzle> GeneratePuzzle(const std::vector<std::string>& answerWords,
                                               const TIsWord& isWord, std::uint64_t seed,
                                               int rows, int cols) {
  if (rows < 2 || cols < 2 || (cols - 1) * (rows / 2) < kMinClicks) return std::nullopt;
  std::mt19937_64 random(seed);
  TAnswerPool pool(answerWords, static_cast<std::size_t>(cols), isWord);
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    const std::vector<std::string> answer = pool.Draw(random, static_cast<std::size_t>(rows));
    if (answer.empty()) return std::nullopt;  // the dictionary knows too few of them
    if (AnyColumnRepeats(answer)) continue;
    const std::vector<std::string> start = RevolvedDown(answer, DrawSteps(random, rows, cols));
    if (AnyRowIsWord(start, isWord) || CountSolutions(start, isWord, 2) != 1) continue;
    return TGeneratedPuzzle{Capitals(start), Capitals(answer)};
  }
  return std::nullopt;
}

int CountSolutions(const std::vector<std::string>& rows, const TIsWord& isWord, int limit) {
  if (rows.empty() || rows[0].empty() || limit <= 0) return 0;
  const std::size_t rowCount = rows.size(), cols = rows[0].size();
  std::vector<std::string> lower = rows;
  for (std::string& row : lower) {
    if (row.size() != cols) return 0;
    for (char& letter : row)
      if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  std::vector<std::size_t> steps(cols, 0);  // steps[0] stays 0: the first column never revolves
  std::string trial(cols, ' ');
  int found = 0;
  for (;;) {
    bool allWords = true;
    for (std::size_t row = 0; row < rowCount && allWords; ++row) {
      for (std::size_t col = 0; col < cols; ++col) trial[col] = lower[(steps[col] + row) % rowCount][col];
      allWords = isWord(trial);
    }
    if (allWords && ++found >= limit) return found;
    std::size_t col = cols - 1;  // the last column turns fastest
    while (col > 0 && ++steps[col] == rowCount) steps[col--] = 0;
    if (col == 0) return found;
  }
}

std::uint64_t DailySeed(int year, int month, int day) {
  return static_cast<std::uint64_t>(year) * 10000u + static_cast<std::uint64_t>(month) * 100u +
         static_cast<std::uint64_t>(day);
}

std::vector<std::string> ReadAnswerWords(const std::string& path) {
  std::istringstream lines(Platform::Services().Files->ReadFile(path));
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

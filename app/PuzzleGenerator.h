// Makes new puzzles: different answer words stacked, every column but the first
// revolved by a random amount, kept only when exactly one rotation of the columns
// makes every row a word, no row is a word at the start and the solution is at
// least three clicks away. The same seed gives the same puzzle on every build.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whether a lower-case string is a word of the dictionary in use.
using TIsWord = std::function<bool(const std::string&)>;

struct TGeneratedPuzzle {
  std::vector<std::string> Start;   // capitals, one string per row
  std::vector<std::string> Answer;  // capitals: the one solution
};

// The 4 x 5 puzzle that seed makes from answerWords (lower case, a to z only), every
// answer also a word by isWord; nothing when none is found within a bounded number
// of tries (a dictionary too small for it).
std::optional<TGeneratedPuzzle> GeneratePuzzle(const std::vector<std::string>& answerWords,
                                               const TIsWord& isWord, std::uint64_t seed);

// The same for a board of rows x cols (answer words of cols letters). Boards on
// which no column can be three clicks from its place give nothing.
std::optional<TGeneratedPuzzle> GeneratePuzzle(const std::vector<std::string>& answerWords,
                                               const TIsWord& isWord, std::uint64_t seed,
                                               int rows, int cols);

// The number of upward rotations of columns 1 to C - 1 (column 0 stays) that make
// every row of the board a word, counting no further than limit. The rows are of
// equal length, in either case; they are looked up in lower case.
int CountSolutions(const std::vector<std::string>& rows, const TIsWord& isWord, int limit);

// The seed of the puzzle of the day for a local date (month 1 to 12, day 1 to 31).
std::uint64_t DailySeed(int year, int month, int day);

// The list of answer words, built with the program and placed beside Full.Dic.
inline constexpr const char* kAnswerWordsFile = "Common.txt";
// The words of an answer-word file, one per line, through the file service.
// Throws Platform::EInOutError.
std::vector<std::string> ReadAnswerWords(const std::string& path);

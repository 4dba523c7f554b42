// The puzzle generator's promises, checked by a solution count of its own over every
// rotation of the columns: one solution, made of different answer words that the
// dictionary knows; no start row a word; the solution at least three clicks away;
// no column that repeats under rotation. Puzzles of a few dates are pinned with a
// small word list, so that they stay the same on every build; the bundled Full.Dic
// and Common.txt, whose contents follow the Debian release, must make valid ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DiskFiles.h"
#include "FakePlatform.h"
#include "MemoryFiles.h"
#include "PuzzleGenerator.h"
#include "UDict.h"

namespace {

using TRows = std::vector<std::string>;

// A small answer list; its dictionary is these words and a few more.
const TRows kFixtureAnswers = {
    "apple", "badge", "cabin", "dance", "eagle", "fable", "giant", "habit", "ideal", "jolly",
    "kneel", "lemon", "magic", "noble", "ocean", "piano", "quiet", "raven", "sugar", "table",
    "ulcer", "vivid", "wagon", "yacht", "zebra", "brick", "crown", "dwarf", "flock", "grape",
    "honey", "lunar", "mango", "nerve", "olive", "pearl", "river", "storm", "tiger", "urban"};
// These words are in the dictionary but not in the answer list, so a row that spells one counts as
// a word for the solution count and the start-row check, yet may not stand in an answer.
const TRows kFixtureExtras = {"cable", "dense", "melon", "pilot", "stork", "eager", "tabby"};

std::set<std::string> FixtureDictionary() {
  std::set<std::string> words(kFixtureAnswers.begin(), kFixtureAnswers.end());
  words.insert(kFixtureExtras.begin(), kFixtureExtras.end());
  return words;
}

// The returned lookup holds a reference to the set, not a copy, so the set must outlive it. It
// compares exactly, without folding case, so rows in capitals must be lowered before they are
// looked up.
TIsWord InSet(const std::set<std::string>& words) {
  return [&words](const std::string& word) { return words.count(word) != 0; };
}

// Folds only A to Z and leaves other bytes alone, whatever the locale.
std::string Lower(std::string word) {
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return word;
}

// Column col of the rows, top to bottom.
std::string Column(const TRows& rows, std::size_t col) {
  // The index is not checked, so each row must be longer than col; ExpectValidPuzzle asserts the
  // row lengths before it comes here.
  std::string letters;
  for (const std::string& row : rows) letters += row[col];
  return letters;
}

// Every rotation of the start board, one key digit per column 1 to C - 1, tried on
// its own: the keys whose rows are all words.
std::vector<std::vector<int>> SolvingKeys(const TRows& start, const std::set<std::string>& words) {
  // The start board must have at least one row, since the width is taken from the first.
  const int rows = static_cast<int>(start.size()), cols = static_cast<int>(start[0].size());
  // Column 0 stays put, because turning all columns together would only reorder the rows. That
  // leaves rows to the power cols - 1 keys: 4 x 5 gives 4^4 = 256, and 5 x 6 gives 5^5 = 3125.
  int keys = 1;
  for (int col = 1; col < cols; ++col) keys *= rows;
  std::vector<std::vector<int>> solving;
  for (int key = 0; key < keys; ++key) {
    std::vector<int> steps(static_cast<std::size_t>(cols), 0);
    TRows board(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), ' '));
    // The key is read as a number in base rows, its lowest digit going to the last column. With 4
    // rows and 5 columns, key 27 is 0123 in base 4, so columns 1 to 4 turn by 0, 1, 2 and 3 steps.
    // Column 0 takes no digit and its step count stays 0.
    for (int col = cols - 1, rest = key; col >= 0; --col) {
      std::string letters = Column(start, static_cast<std::size_t>(col));
      if (col > 0) {
        steps[static_cast<std::size_t>(col)] = rest % rows;
        rest /= rows;
        // Rotating left by n steps brings the letter of row n to the top and wraps the letters
        // above it round to the bottom.
        std::rotate(letters.begin(), letters.begin() + steps[static_cast<std::size_t>(col)], letters.end());
      }
      for (int row = 0; row < rows; ++row) board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = letters[static_cast<std::size_t>(row)];
    }
    // Boards are in capitals and the word set in small letters, hence Lower. The search goes on
    // after a hit, so the caller can tell no solution and several solutions from exactly one.
    if (std::all_of(board.begin(), board.end(), [&](const std::string& row) { return words.count(Lower(row)) != 0; }))
      solving.push_back(steps);
  }
  return solving;
}

// Tries each turn short of a full one, which would give back the same letters for any column. ABAB
// repeats after two turns and AAAA after one, while ABAC does not repeat. Such a column in an
// answer would let two keys make the same board, so the solution could not be unique.
bool RepeatsUnderRotation(std::string letters) {
  const std::string whole = letters;
  for (std::size_t turn = 1; turn < whole.size(); ++turn) {
    std::rotate(letters.begin(), letters.begin() + 1, letters.end());
    if (letters == whole) return true;
  }
  return false;
}

// Every promise of a generated puzzle of rows x cols.
void ExpectValidPuzzle(const TGeneratedPuzzle& puzzle, const std::set<std::string>& answers,
                       const std::set<std::string>& words, int rows, int cols) {
  // The sizes are asserted first because the later steps index rows and columns without checks. A
  // failed ASSERT here leaves only this helper, and the calling test goes on with its next puzzle.
  ASSERT_EQ(puzzle.Start.size(), static_cast<std::size_t>(rows));
  ASSERT_EQ(puzzle.Answer.size(), static_cast<std::size_t>(rows));
  for (const TRows* board : {&puzzle.Start, &puzzle.Answer})
    for (const std::string& row : *board) {
      ASSERT_EQ(row.size(), static_cast<std::size_t>(cols)) << row;
      ASSERT_TRUE(std::all_of(row.begin(), row.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << row;
    }
  // A set drops duplicates, so it is smaller than the answer as soon as a word stands there twice.
  EXPECT_EQ(std::set<std::string>(puzzle.Answer.begin(), puzzle.Answer.end()).size(), puzzle.Answer.size())
      << "answers repeat";
  // Both lists are asked, because an answer list may hold words that the dictionary does not know.
  for (const std::string& row : puzzle.Answer) {
    EXPECT_TRUE(answers.count(Lower(row))) << row << " is not an answer word";
    EXPECT_TRUE(words.count(Lower(row))) << row << " is not in the dictionary";
  }
  for (const std::string& row : puzzle.Start) EXPECT_FALSE(words.count(Lower(row))) << "start row " << row;
  // The first column never turns, so start and answer must agree in it from top to bottom, which
  // also fixes the order of the answer's rows.
  EXPECT_EQ(Column(puzzle.Start, 0), Column(puzzle.Answer, 0));
  // Column 0 is left out: it is not turned, so repeated letters in it cannot add a solution.
  for (std::size_t col = 1; col < static_cast<std::size_t>(cols); ++col)
    EXPECT_FALSE(RepeatsUnderRotation(Column(puzzle.Answer, col))) << "column " << col;

  // The solution is searched from the start board alone; the puzzle's own answer is compared only
  // at the end.
  const std::vector<std::vector<int>> solving = SolvingKeys(puzzle.Start, words);
  ASSERT_EQ(solving.size(), 1u) << puzzle.Start[0] << "...: not exactly one solution";
  int clicks = 0;
  TRows solved = puzzle.Start;
  for (std::size_t col = 1; col < static_cast<std::size_t>(cols); ++col) {
    const int steps = solving[0][col];
    // A column can turn either way, so the shorter way counts: with 4 rows, 3 steps up are the
    // same as 1 click down, and 2 steps cost 2 clicks.
    clicks += std::min(steps, rows - steps);
    std::string letters = Column(puzzle.Start, col);
    std::rotate(letters.begin(), letters.begin() + steps, letters.end());
    for (std::size_t row = 0; row < solved.size(); ++row) solved[row][col] = letters[row];
  }
  EXPECT_GE(clicks, 3);
  // The one key found must lead to the stored answer itself, row for row, not merely to some board
  // of words.
  EXPECT_EQ(solved, puzzle.Answer);
}

TEST(GeneratePuzzle, KeepsEveryPromiseWithTheFixtureList) {
  const std::set<std::string> words = FixtureDictionary();
  const std::set<std::string> answers(kFixtureAnswers.begin(), kFixtureAnswers.end());
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::optional<TGeneratedPuzzle> puzzle = GeneratePuzzle(kFixtureAnswers, InSet(words), seed);
    // The puzzle is optional, so it has to be asserted before it is dereferenced below.
    ASSERT_TRUE(puzzle);
    ExpectValidPuzzle(*puzzle, answers, words, 4, 5);
  }
}

// The same seed gives the same puzzle, whatever the order of the list and however
// often a word stands in it; other seeds give other puzzles.
TEST(GeneratePuzzle, DependsOnlyOnTheSeedAndTheSetOfWords) {
  const std::set<std::string> words = FixtureDictionary();
  TRows shuffled = kFixtureAnswers;
  // Puts the first ten words in a second time, so that a generator which let repeated words weigh
  // more could give another puzzle.
  shuffled.insert(shuffled.end(), kFixtureAnswers.begin(), kFixtureAnswers.begin() + 10);
  // The order that std::shuffle makes from a fixed seed may differ between standard libraries; the
  // test holds for any order.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  shuffled.push_back("Apple");  // not lower case: never an answer
  shuffled.push_back("apples");  // of another length
  std::set<TRows> starts;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    const auto puzzle = GeneratePuzzle(kFixtureAnswers, InSet(words), seed);
    const auto again = GeneratePuzzle(shuffled, InSet(words), seed);
    ASSERT_TRUE(puzzle && again);
    EXPECT_EQ(puzzle->Start, again->Start);
    EXPECT_EQ(puzzle->Answer, again->Answer);
    // Equal start boards would fall together in the set, so five entries at the end mean five
    // different puzzles.
    starts.insert(puzzle->Start);
  }
  EXPECT_EQ(starts.size(), 5u);
}

TEST(GeneratePuzzle, TheDaysPuzzlesArePinned) {
  const std::set<std::string> words = FixtureDictionary();
  struct TCase {
    int Year, Month, Day;
    TRows Start, Answer;
  };
  // The first entry can be followed by hand: columns 1 to 4 turn by 1, 3, 2 and 3 steps, for
  // instance PAAR to AARP, and WAOLN's row becomes WAGON. The shorter ways add up to 1 + 1 + 2 + 1
  // = 5 clicks. A change to the fixture words can change these boards.
  const TCase cases[] = {
      {2026, 12, 23, {"DPGWN", "WAOLN", "CAPCE", "ARNOE"}, {"DANCE", "WAGON", "CROWN", "APPLE"}},
      {2027, 1, 1, {"GCNAM", "SIEAR", "LTANN", "OUORT"}, {"GIANT", "STORM", "LUNAR", "OCEAN"}},
      {2028, 2, 29, {"GAGLT", "FIANK", "OLOCN", "ECEAE"}, {"GIANT", "FLOCK", "OCEAN", "EAGLE"}},
  };
  for (const TCase& day : cases) {
    SCOPED_TRACE(std::to_string(day.Year) + "-" + std::to_string(day.Month) + "-" + std::to_string(day.Day));
    const auto puzzle = GeneratePuzzle(kFixtureAnswers, InSet(words), DailySeed(day.Year, day.Month, day.Day));
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->Start, day.Start);
    EXPECT_EQ(puzzle->Answer, day.Answer);
  }
  // Neighbouring days must get different seeds, also across the turn of a year.
  EXPECT_NE(DailySeed(2026, 12, 23), DailySeed(2026, 12, 24));
  EXPECT_NE(DailySeed(2026, 12, 31), DailySeed(2027, 1, 1));
}

// Lists and dictionaries from which no puzzle can be made.
TEST(GeneratePuzzle, GivesNothingWhenNoPuzzleCanBeMade) {
  const std::set<std::string> fixture = FixtureDictionary();
  const std::set<std::string> none;
  const TIsWord everything = [](const std::string&) { return true; };
  // All these words end in s, so the last column of any four is SSSS. Each of its four rotations
  // gives the same board, and no stack can have a single solution.
  const TRows sameEnding = {"cakes", "dents", "farms", "girls", "hints", "lamps", "minds", "ropes"};
  const std::set<std::string> sameEndingWords(sameEnding.begin(), sameEnding.end());
  struct TCase {
    const char* What;
    TRows Answers;
    TIsWord IsWord;
    int Rows, Cols;
  };
  // In the last case only one column of three letters can turn, and 1 or 2 steps are both a single
  // click away, so three clicks are out of reach.
  const TCase cases[] = {
      {"no answer words", {}, InSet(fixture), 4, 5},
      {"fewer answer words than rows", {"apple", "badge", "cabin"}, InSet(fixture), 4, 5},
      {"answers the dictionary does not know", kFixtureAnswers, InSet(none), 4, 5},
      {"only three answers the dictionary knows", kFixtureAnswers,
       [](const std::string& w) { return w == "apple" || w == "badge" || w == "cabin"; }, 4, 5},
      {"every stack has a column of one letter", sameEnding, InSet(sameEndingWords), 4, 5},
      {"every row is a word from the start", kFixtureAnswers, everything, 4, 5},
      {"no answer words of the board's length", kFixtureAnswers, InSet(fixture), 4, 6},
      {"a board too small to be three clicks from its solution", {"ab", "cd", "ef"}, everything, 3, 2},
  };
  for (const TCase& test : cases)
    EXPECT_FALSE(GeneratePuzzle(test.Answers, test.IsWord, 9, test.Rows, test.Cols)) << test.What;
}

TEST(CountSolutions, CountsTheRotationsThatMakeEveryRowAWord) {
  const std::set<std::string> solved = {"algae", "carom", "drown", "fiend"};
  // With two rows AB the second column is BB, so both of its rotations spell the word and the
  // count is 2.
  const std::set<std::string> twice = {"ab"};
  const TRows builtIn = {"AREWD", "CIGNE", "DLRAM", "FAOON"};
  struct TCase {
    const char* What;
    TRows Rows;
    // A reference, as InSet needs: the lookup made from it in the loop refers to the sets declared
    // above.
    const std::set<std::string>& Words;
    int Limit, Expected;
  };
  // A limit of 2 is enough to prove a puzzle unique, since a count of 1 then means that no second
  // solution was met. With a limit of 1 the two solutions of AB, AB still count as 1. A solved
  // board counts itself, and boards without rows or with uneven rows give 0.
  const TCase cases[] = {
      {"the built-in puzzle", builtIn, solved, 2, 1},
      {"the built-in puzzle in lower case", {"arewd", "cigne", "dlram", "faoon"}, solved, 2, 1},
      {"its solution, already solved", {"ALGAE", "CAROM", "DROWN", "FIEND"}, solved, 5, 1},
      {"a column the same both ways up", {"AB", "AB"}, twice, 5, 2},
      {"counting stops at the limit", {"AB", "AB"}, twice, 1, 1},
      {"no limit, no count", builtIn, solved, 0, 0},
      {"rows of different lengths", {"ALGAE", "CARO"}, solved, 2, 0},
      {"no rows", {}, solved, 2, 0},
  };
  for (const TCase& test : cases)
    EXPECT_EQ(CountSolutions(test.Rows, InSet(test.Words), test.Limit), test.Expected) << test.What;
}

// One word a line, whatever the line ends; empty lines are no words.
TEST(ReadAnswerWords, TakesOneWordALine) {
  Testing::TMemoryFiles files;
  // Mixes a CR LF pair, a single line feed, an empty line and a last line without an end.
  files.Contents["/prog/Common.txt"] = "apple\r\nbadge\n\ncabin";
  files.Unreadable.insert("/prog/Broken.txt");
  EXPECT_EQ(ReadAnswerWords("/prog/Common.txt"), (TRows{"apple", "badge", "cabin"}));
  // Unreadable and missing files must both throw, so that neither passes for an empty list.
  EXPECT_THROW(ReadAnswerWords("/prog/Broken.txt"), Platform::EInOutError);
  EXPECT_THROW(ReadAnswerWords("/prog/Missing.txt"), Platform::EInOutError);
}

// The bundled lists, as the program gets them.
class BundledLists : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, as loading the lists for each test would be
  // repeated work. The platform object is local and ends with this function; the tests then use
  // what the three statics hold.
  static void SetUpTestSuite() {
    Testing::TFakePlatform platform;
    Platform::InstallDiskFiles();
    dictionary = new TDic(false);
    dictionary->LoadDictionary(CYLINDRA_BIN_DIR "/Full.Dic");
    answers = new TRows(ReadAnswerWords(std::string(CYLINDRA_BIN_DIR "/") + kAnswerWordsFile));
    words = new std::set<std::string>;
    // Copies the words of this range into a set, which gives SolvingKeys a lookup that does not go
    // through TDic::IsWord.
    dictionary->SetRange('a', 1, 'z', 255);
    std::string word;
    bool a, b, c;
    while (dictionary->GetNextWord(word, a, b, c)) words->insert(word);
  }
  static void TearDownTestSuite() {
    delete dictionary;
    delete answers;
    delete words;
  }
  // Static because the test framework builds a new fixture object for each test, while these are
  // loaded once and shared.
  static TDic* dictionary;
  static TRows* answers;
  static std::set<std::string>* words;
};
TDic* BundledLists::dictionary = nullptr;
TRows* BundledLists::answers = nullptr;
std::set<std::string>* BundledLists::words = nullptr;

TEST_F(BundledLists, TheAnswerWordsAreSortedUniqueAndLowerCase) {
  ASSERT_GT(answers->size(), 5000u);
  // Looks for a neighbour pair whose left word is greater than or equal to the right one. Finding
  // none proves strictly rising order, so sorting and uniqueness are checked in one pass.
  EXPECT_TRUE(std::adjacent_find(answers->begin(), answers->end(), std::greater_equal<>()) == answers->end());
  for (const std::string& word : *answers)
    ASSERT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << word;
  // The binary search relies on the order checked above.
  for (const char* common : {"about", "water", "house", "table"})
    EXPECT_TRUE(std::binary_search(answers->begin(), answers->end(), common)) << common;
}

TEST_F(BundledLists, MakeValidPuzzlesOfTheDayWithTheDictionarysOwnLookup) {
  const std::set<std::string> answerSet(answers->begin(), answers->end());
  // The generator asks TDic::IsWord here, while ExpectValidPuzzle checks with the set filled by
  // GetNextWord, so the two ways into the dictionary have to agree on these boards.
  const TIsWord isWord = [](const std::string& word) { return dictionary->IsWord(word); };
  const std::tuple<int, int, int> dates[] = {{2026, 12, 23}, {2027, 1, 1}, {2027, 6, 16}, {2028, 2, 29}};
  for (const auto& [year, month, day] : dates) {
    SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
    const auto puzzle = GeneratePuzzle(*answers, isWord, DailySeed(year, month, day));
    ASSERT_TRUE(puzzle);
    ExpectValidPuzzle(*puzzle, answerSet, *words, 4, 5);
  }
}

TEST_F(BundledLists, MakeValidPuzzlesForManySeeds) {
  const std::set<std::string> answerSet(answers->begin(), answers->end());
  for (std::uint64_t seed = 1000; seed < 1300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto puzzle = GeneratePuzzle(*answers, InSet(*words), seed);
    ASSERT_TRUE(puzzle);
    ExpectValidPuzzle(*puzzle, answerSet, *words, 4, 5);
  }
}

TEST_F(BundledLists, MakeValidPuzzlesOfOtherSizes) {
  const std::set<std::string> answerSet(answers->begin(), answers->end());
  // Rows first, then columns. In 3 x 4 each of the three turning columns is at most one click
  // away, so all three must be turned to reach three clicks; in 2 x 6 at least three of five must
  // be.
  const std::pair<int, int> sizes[] = {{5, 6}, {3, 4}, {2, 6}};
  for (const auto& [rows, cols] : sizes) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
      SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + ", seed " + std::to_string(seed));
      const auto puzzle = GeneratePuzzle(*answers, InSet(*words), seed, rows, cols);
      ASSERT_TRUE(puzzle);
      ExpectValidPuzzle(*puzzle, answerSet, *words, rows, cols);
    }
  }
}

}  // namespace

// The board's rules, free of any toolkit: the built-in puzzle, loading a puzzle
// into a grid, revolving a column, reading the rows back as strings, counting the
// rows that are words, and the exhaustive search for a solution.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "VornicUtils.h"

// The built-in puzzle, one capitalised string per grid row.
extern const std::array<std::string, 4> DefaultPuzzle;
inline constexpr int kDefaultPuzzleRows = 4;
inline constexpr int kDefaultPuzzleCols = 5;

// Sets the grid to rows x cols, fits it, sets its letters to (default column
// width - 4) pixels and puts character c of rows[r] into cell (c, r). The caller
// guarantees rows.size() >= rowCount and every row at least colCount characters.
void LoadPuzzleIntoGrid(IStringGrid& grid, std::span<const std::string> rows, int rowCount,
                        int colCount);

// Revolves column col up by steps cells: each step wraps the top letter to the bottom.
void RevolveColumnUp(IStringGrid& grid, int col, int steps);

// The revolve of a click on the grid's current cell: a top cell revolves its column
// up, a bottom cell down, anything in the first column or a middle row nothing.
// Returns whether a column was revolved.
bool RevolveAtCurrentCell(IStringGrid& grid);

// The texts of each row's cells joined in column order, row 0 first.
std::vector<std::string> GridRowStrings(const IStringGrid& grid);
// Puts character c of rows[r] into cell (c, r) of a grid of that size.
void WriteGridRows(IStringGrid& grid, const std::vector<std::string>& rows);

// The number of strings that are words of MainDic, each looked up in lower case
// (only the bytes A to Z change). The strings are taken as a copy.
int CountWords(std::vector<std::string> rows);
// The number of the grid's rows that are words.
int CountGridWords(const IStringGrid& grid);

// The congratulation after a revolve that leaves every row a word.
inline constexpr const char* kWinnerMessage = "We have a winner!\r   Congratulations!";
// Shows kWinnerMessage when every row of the grid is a word.
void CheckForWinner(const IStringGrid& grid);

// The search's rotation key: element k is the number of upward steps of column k + 1.
using TArray = std::vector<int32_t>;

// Writes value's digits in base into digits, the least significant into the last
// element; digits that do not fit are dropped and an empty array stays as it is.
// A base of 0 has no digits and leaves the array unchanged.
void ToBaseDigits(int32_t value, int32_t base, TArray& digits);

// The number of trials of a search over a board of rows x cols: rows to the power
// cols - 1 (IntPower), exact wherever it fits in 64 bits and the largest 64-bit
// value beyond, so that it never wraps to a small or negative count. 0 for a board
// with no rows or no columns.
int64_t SearchTrialCount(int32_t rows, int32_t cols);

// What the search needs of the window besides the board.
class ISearchView {
 public:
  virtual ~ISearchView() = default;
  virtual bool DebugTicked() = 0;
  virtual void SetDebugPanelVisible(bool visible) = 0;
  virtual void ClearLog() = 0;
  // The log may hold lines back and show them in batches; ShowLog shows every line
  // added so far.
  virtual void AddLogLine(const std::string& line) = 0;
  virtual void ShowLog() = 0;
  // A solution has just been written into the board, before its "Solved!" box.
  virtual void SolutionWritten() {}
};

// The search button: tries every combination of upward revolves of columns 1 to C - 1
// from the present board, logs each trial when the debug box is ticked, writes a
// solution into the board and says "Solved!"; stops at the first solution unless the
// box is ticked. The log shows every trial up to a solution before its "Solved!" box.
// A board whose rows are not one letter per cell has no solution.
void SearchForSolution(IStringGrid& grid, ISearchView& view);

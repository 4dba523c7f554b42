// The board's rules: puzzle loading, column revolves, row strings, the word count and
// the exhaustive search.
#include "Board.h"

#include <cstdio>
#include <limits>

#include "MathsLib.h"
#include "Platform.h"
#include "UDict.h"

const std::array<std::string, 4> DefaultPuzzle = {"AREWD", "CIGNE", "DLRAM", "FAOON"};

void LoadPuzzleIntoGrid(IStringGrid& grid, std::span<const std::string> rows, int rowCount,
                        int colCount) {
  grid.SetRowCount(rowCount);
  grid.SetColCount(colCount);
  FitGrid(grid);
  grid.SetFontHeight(grid.DefaultColWidth() - 4);
  for (int row = 0; row < rowCount; ++row)
    for (int col = 0; col < colCount; ++col)
      grid.SetCell(col, row, std::string(1, rows[static_cast<size_t>(row)][static_cast<size_t>(col)]));
}

void RevolveColumnUp(IStringGrid& grid, int col, int steps) {
  const int rowCount = grid.RowCount();
  for (int step = 0; step < steps; ++step) {
    const std::string top = grid.Cell(col, 0);
    for (int row = 0; row + 1 < rowCount; ++row) grid.SetCell(col, row, grid.Cell(col, row + 1));
    grid.SetCell(col, rowCount - 1, top);
  }
}

bool RevolveAtCurrentCell(IStringGrid& grid) {
  const int col = grid.Col();
  const int row = grid.Row();
  const int rowCount = grid.RowCount();
  if (col <= 0 || col >= grid.ColCount() || rowCount <= 0) return false;
  if (row == 0) {
    RevolveColumnUp(grid, col, 1);
  } else if (row == rowCount - 1) {
    RevolveColumnUp(grid, col, rowCount - 1);  // one step down
  } else {
    return false;
  }
  return true;
}

void WriteGridRows(IStringGrid& grid, const std::vector<std::string>& rows) {
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t col = 0; col < rows[row].size(); ++col)
      grid.SetCell(static_cast<int>(col), static_cast<int>(row), std::string(1, rows[row][col]));
}

std::vector<std::string> GridRowStrings(const IStringGrid& grid) {
  std::vector<std::string> rows(static_cast<size_t>(grid.RowCount()));
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) rows[static_cast<size_t>(row)] += grid.Cell(col, row);
  return rows;
}

int CountWords(std::vector<std::string> rows) {
  if (!MainDic) return 0;  // a build without the units' start-up work has no dictionary
  int count = 0;
  for (std::string& row : rows) {
    for (char& letter : row)
      if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (MainDic->IsWord(row)) ++count;
  }
  return count;
}

int CountGridWords(const IStringGrid& grid) { return CountWords(GridRowStrings(grid)); }

void CheckForWinner(const IStringGrid& grid) {
  if (CountGridWords(grid) == grid.RowCount()) Platform::ShowMessage(kWinnerMessage);
}

namespace {

// The digits of value in base into digits, the last element the least significant.
// The lowest 64-bit value divided by -1 would overflow; it is the only quotient that
// does, and its digits in base -1 are all 0.
void ToBaseDigits64(int64_t value, int32_t base, TArray& digits) {
  if (base == 0) return;
  if (base == -1) value = 0;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    *digit = static_cast<int32_t>(value % base);
    value /= base;
  }
}

}  // namespace

void ToBaseDigits(int32_t value, int32_t base, TArray& digits) {
  ToBaseDigits64(value, base, digits);
}

int64_t SearchTrialCount(int32_t rows, int32_t cols) {
  if (rows <= 0 || cols <= 0) return 0;
  // IntPower wraps silently; its value is taken only when no step of the product
  // left 64 bits.
  int64_t bound = 1;
  for (int32_t step = 1; step < cols; ++step)
    if (__builtin_mul_overflow(bound, static_cast<int64_t>(rows), &bound)) return std::numeric_limits<int64_t>::max();
  return IntPower(rows, cols - 1);
}

namespace {

// The rows as read at the start of a search, and the trial being built from them.
struct TSearchBoard {
  int Rows;
  int Cols;
  std::vector<std::string> Source;
  std::vector<std::string> Trial;
};

bool OneLetterPerCell(const TSearchBoard& board) {
  for (const std::string& row : board.Source)
    if (static_cast<int>(row.size()) != board.Cols) return false;
  return true;
}

// Builds trial rows from the key; returns the key text.
std::string ApplyKey(TSearchBoard& board, const TArray& key) {
  std::string keyText;
  for (int col = 1; col < board.Cols; ++col) {
    const int steps = key[static_cast<size_t>(col - 1)];
    keyText += std::to_string(steps);
    for (int row = 0; row < board.Rows; ++row)
      board.Trial[static_cast<size_t>(row)][static_cast<size_t>(col)] =
          board.Source[static_cast<size_t>((steps + row) % board.Rows)][static_cast<size_t>(col)];
  }
  return keyText;
}

void LogTrial(ISearchView& view, int64_t trial, const std::string& keyText, int count,
              const std::vector<std::string>& rows) {
  char heading[64];
  std::snprintf(heading, sizeof heading, "Trial:%lld: Key=", static_cast<long long>(trial));
  view.AddLogLine(heading + keyText);
  view.AddLogLine(std::to_string(count) + " valid words");
  for (const std::string& row : rows) view.AddLogLine(row);
  view.AddLogLine("");
}

}  // namespace

void SearchForSolution(IStringGrid& grid, ISearchView& view) {
  view.SetDebugPanelVisible(view.DebugTicked());
  view.ClearLog();

  TSearchBoard board{grid.RowCount(), grid.ColCount(), GridRowStrings(grid), {}};
  if (board.Rows <= 0 || board.Cols <= 0 || !OneLetterPerCell(board)) return;
  board.Trial = board.Source;

  const int64_t trials = SearchTrialCount(board.Rows, board.Cols);
  TArray key(static_cast<size_t>(board.Cols - 1));
  for (int64_t trial = 0; trial < trials; ++trial) {
    ToBaseDigits64(trial, board.Rows, key);
    const std::string keyText = ApplyKey(board, key);
    const int count = CountWords(board.Trial);
    if (view.DebugTicked()) LogTrial(view, trial, keyText, count, board.Trial);
    if (count == board.Rows) {
      WriteGridRows(grid, board.Trial);
      view.SolutionWritten();
      view.ShowLog();
      Platform::ShowMessage("Solved!");
      if (!view.DebugTicked()) return;
    }
  }
  view.ShowLog();
}

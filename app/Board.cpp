// The board's rules: puzzle loading, column revolves, row strings, the word count and
// the exhaustive search.
#include "Board.h"

#include <cstdio>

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

void ToBaseDigits(int32_t value, int32_t base, TArray& digits) {
  if (base == 0) return;
  // Wide enough that the lowest value divided by -1 cannot overflow.
  int64_t rest = value;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    *digit = static_cast<int32_t>(rest % base);
    rest /= base;
  }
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

void LogTrial(ISearchView& view, int32_t trial, const std::string& keyText, int count,
              const std::vector<std::string>& rows) {
  char heading[64];
  std::snprintf(heading, sizeof heading, "Trial:%d: Key=", trial);
  view.AddLogLine(heading + keyText);
  view.AddLogLine(std::to_string(count) + " valid words");
  for (const std::string& row : rows) view.AddLogLine(row);
  view.AddLogLine("");
}

// R to the power C - 1, the number of rotations of the revolvable columns, low 32 bits.
int32_t TrialCount(const TSearchBoard& board) {
  return static_cast<int32_t>(static_cast<uint64_t>(IntPower(board.Rows, board.Cols - 1)));
}

}  // namespace

void SearchForSolution(IStringGrid& grid, ISearchView& view) {
  view.SetDebugPanelVisible(view.DebugTicked());
  view.ClearLog();

  TSearchBoard board{grid.RowCount(), grid.ColCount(), GridRowStrings(grid), {}};
  if (board.Rows <= 0 || board.Cols <= 0 || !OneLetterPerCell(board)) return;
  board.Trial = board.Source;

  const int32_t trials = TrialCount(board);
  TArray key(static_cast<size_t>(board.Cols - 1));
  for (int32_t trial = 0; trial < trials; ++trial) {
    ToBaseDigits(trial, board.Rows, key);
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

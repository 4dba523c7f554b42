// The board's rules: puzzle loading, column revolves and row strings.
#include "Board.h"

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

std::vector<std::string> GridRowStrings(const IStringGrid& grid) {
  std::vector<std::string> rows(static_cast<size_t>(grid.RowCount()));
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) rows[static_cast<size_t>(row)] += grid.Cell(col, row);
  return rows;
}

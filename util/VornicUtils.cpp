// The grid sizing routine and the utility unit's (empty) start-up steps.
#include "VornicUtils.h"

namespace {

int SumOfColumnWidths(const IStringGrid& grid) {
  int sum = 0;
  for (int col = 0; col < grid.ColCount(); ++col) sum += grid.ColWidth(col);
  return sum;
}

int SumOfRowHeights(const IStringGrid& grid) {
  int sum = 0;
  for (int row = 0; row < grid.RowCount(); ++row) sum += grid.RowHeight(row);
  return sum;
}

// VisibleColCount leaves out the fixed columns, so they are added before comparing with the total.
bool AllColumnsVisible(const IStringGrid& grid) {
  return grid.VisibleColCount() + grid.FixedCols() == grid.ColCount();
}

bool AllRowsVisible(const IStringGrid& grid) {
  return grid.VisibleRowCount() + grid.FixedRows() == grid.RowCount();
}

}  // namespace

void FitGrid(IStringGrid& grid) {
  const int bareWidth = SumOfColumnWidths(grid);
  grid.SetWidth(bareWidth);
  // Widens before testing, so five columns of 36 try 181 first, not 180; the bound ends the loop
  // when some column can never show.
  do {
    grid.SetWidth(grid.Width() + 1);
  } while (!AllColumnsVisible(grid) && grid.Width() < bareWidth + kFitGridMaxGrowth);

  // The height comes after the width because a horizontal scroll bar would take room from the
  // rows.
  const int bareHeight = SumOfRowHeights(grid);
  grid.SetHeight(bareHeight);
  do {
    grid.SetHeight(grid.Height() + 1);
  } while (!AllRowsVisible(grid) && grid.Height() < bareHeight + kFitGridMaxGrowth);

  grid.Repaint();
}

namespace VornicUtils {
void Initialization() {}
void Finalization() {}
}  // namespace VornicUtils

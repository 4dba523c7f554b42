// The utility unit: the toolkit-free view of a string grid that the board's rules
// use, and the grid sizing routine FitGrid.
#pragma once

#include <string>

// A grid of one text per cell, addressed as (column, row) from 0, with the sizes and
// the current cell that the board's rules and FitGrid need. The Qt board implements
// it; tests may implement it without any window.
class IStringGrid {
 public:
  virtual ~IStringGrid() = default;

  virtual int RowCount() const = 0;
  virtual void SetRowCount(int rows) = 0;
  virtual int ColCount() const = 0;
  virtual void SetColCount(int cols) = 0;

  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const std::string& text) = 0;

  // The current cell, which the user moves with the mouse or the keyboard.
  virtual int Col() const = 0;
  virtual int Row() const = 0;

  virtual int ColWidth(int col) const = 0;
  virtual int RowHeight(int row) const = 0;
  virtual int DefaultColWidth() const = 0;
  virtual int FixedCols() const = 0;
  virtual int FixedRows() const = 0;
  // Scrollable columns and rows that are fully visible at the control's present
  // size, after its borders, grid lines and scroll bars.
  virtual int VisibleColCount() const = 0;
  virtual int VisibleRowCount() const = 0;

  // The control's outer size in pixels.
  virtual int Width() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual int Height() const = 0;
  virtual void SetHeight(int height) = 0;

  virtual void SetFontHeight(int pixels) = 0;
  virtual void Repaint() = 0;
};

// FitGrid never grows a side more than this many pixels beyond the bare sum of its
// cells: a grid that cannot be shown whole stops there instead of growing forever.
inline constexpr int kFitGridMaxGrowth = 1024;

// Sizes the grid so that every cell is fully visible and no scroll bar shows: from
// the bare sum of the column widths, one pixel wider at a time until all columns are
// visible; then the same for the height and the rows. Each call starts again from
// the bare sums, so fitting twice gives the same size.
void FitGrid(IStringGrid& grid);

namespace VornicUtils {
void Initialization();  // nothing to do
void Finalization();    // nothing to do
}  // namespace VornicUtils

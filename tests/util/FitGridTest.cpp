// FitGrid against a grid model whose border, grid lines and scroll bars take room
// the way a real grid's do, so that the fitting loop has something to grow past.
#include <gtest/gtest.h>

#include <vector>

#include "VornicUtils.h"

namespace {

// A grid with a border on each side and scroll bars that appear when the cells do
// not fit; a scroll bar takes room from the other direction.
class TModelGrid final : public IStringGrid {
 public:
  TModelGrid(int rows, int cols, int cell, int border, int scrollBar)
      : rows_(rows), cols_(cols), cell_(cell), border_(border), scrollBar_(scrollBar) {}

  int RowCount() const override { return rows_; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int ColCount() const override { return cols_; }
  void SetColCount(int cols) override { cols_ = cols; }
  std::string Cell(int, int) const override { return {}; }
  void SetCell(int, int, const std::string&) override {}
  int Col() const override { return 0; }
  int Row() const override { return 0; }
  int ColWidth(int) const override { return cell_; }
  int RowHeight(int) const override { return cell_; }
  int DefaultColWidth() const override { return cell_; }
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return 0; }
  int VisibleColCount() const override { return ViewWidth() / cell_; }
  int VisibleRowCount() const override { return ViewHeight() / cell_; }
  int Width() const override { return width_; }
  void SetWidth(int width) override { width_ = width; ++resizes; }
  int Height() const override { return height_; }
  void SetHeight(int height) override { height_ = height; ++resizes; }
  void SetFontHeight(int) override {}
  void Repaint() override { ++repaints; }

  bool HorizontalBar() const { return cols_ * cell_ > width_ - 2 * border_ - (VerticalNeeded() ? scrollBar_ : 0); }
  bool VerticalBar() const { return VerticalNeeded(); }

  int resizes = 0;
  int repaints = 0;

 private:
  bool VerticalNeeded() const { return rows_ * cell_ > height_ - 2 * border_; }
  int ViewWidth() const { return width_ - 2 * border_ - (VerticalBar() ? scrollBar_ : 0); }
  int ViewHeight() const { return height_ - 2 * border_ - (HorizontalBar() ? scrollBar_ : 0); }

  int rows_, cols_, cell_, border_, scrollBar_;
  int width_ = 209, height_ = 177;
};

TEST(FitGrid, GrowsPastBordersAndScrollBarsUntilEveryCellShows) {
  TModelGrid grid(4, 5, 36, 2, 17);
  FitGrid(grid);
  EXPECT_EQ(grid.Width(), 5 * 36 + 4);
  EXPECT_EQ(grid.Height(), 4 * 36 + 4);
  EXPECT_EQ(grid.VisibleColCount(), 5);
  EXPECT_EQ(grid.VisibleRowCount(), 4);
  EXPECT_FALSE(grid.HorizontalBar());
  EXPECT_FALSE(grid.VerticalBar());
  EXPECT_EQ(grid.repaints, 1);
}

TEST(FitGrid, TriesTheBareSumPlusOneFirstAndRefitsToTheSameSize) {
  // Without borders the bare sums already fit; the first width tried is one more.
  TModelGrid bare(4, 5, 36, 0, 17);
  FitGrid(bare);
  EXPECT_EQ(bare.Width(), 181);
  EXPECT_EQ(bare.Height(), 145);

  TModelGrid grid(4, 5, 36, 1, 17);
  FitGrid(grid);
  const int width = grid.Width(), height = grid.Height();
  FitGrid(grid);  // starts again from the bare sums, not from the present size
  EXPECT_EQ(grid.Width(), width);
  EXPECT_EQ(grid.Height(), height);
}

TEST(FitGrid, StopsGrowingAtTheBoundWhenTheCellsCanNeverAllShow) {
  // A border wider than the growth bound: the grid can never show a cell whole.
  TModelGrid grid(2, 3, 10, kFitGridMaxGrowth, 0);
  FitGrid(grid);
  EXPECT_EQ(grid.Width(), 3 * 10 + kFitGridMaxGrowth);
  EXPECT_EQ(grid.Height(), 2 * 10 + kFitGridMaxGrowth);
}

}  // namespace
